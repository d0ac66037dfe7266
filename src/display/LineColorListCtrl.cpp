#include "display/LineColorListCtrl.h"

#include <QBrush>

CLineColorListCtrl::CLineColorListCtrl(QWidget* parent) : QTableWidget(parent) {}

void CLineColorListCtrl::SetRowColor(int row, const TEXT_BK& colors) {
    m_mapRowColor[row] = colors;
    if (row < 0 || row >= rowCount()) return;
    QRect area;
    for (int c = 0; c < columnCount(); ++c)
        area = area.united(visualRect(model()->index(row, c)));
    viewport()->update(area);
}

const TEXT_BK* CLineColorListCtrl::RowColor(int row) const {
    auto it = m_mapRowColor.find(row);
    return it == m_mapRowColor.end() ? nullptr : &it->second;
}

QTableWidgetItem* CLineColorListCtrl::SetItemText(int row, int column, const QString& text) {
    auto* item = new CLineColorItem(text);
    setItem(row, column, item);
    return item;
}

void CLineColorListCtrl::DeleteAllItems() {
    setRowCount(0);
    m_mapRowColor.clear();
}

QVariant CLineColorItem::data(int role) const {
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        if (const auto* list = qobject_cast<const CLineColorListCtrl*>(tableWidget())) {
            if (const TEXT_BK* colors = list->RowColor(row()))
                return QBrush(role == Qt::ForegroundRole ? colors->clrText : colors->clrBk);
        }
    }
    return QTableWidgetItem::data(role);
}
