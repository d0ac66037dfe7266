/*
 * Keeps coloured table rows in a ring of fixed size and shows them through a QTableView. Row
 * numbers seen by the view count from the oldest row; At turns them into ring slots starting at
 * m_first, and m_count says how many slots are in use. AppendRows, SetRowColor and Clear change
 * the ring and notify the view, and the control passes its calls on to them.
 */
#include "display/LineColorListCtrl.h"

#include <QBrush>
#include <QHeaderView>

#include <algorithm>

// At takes row numbers modulo the capacity, so a capacity of 0 or less is raised to 1.
CLineColorListModel::CLineColorListModel(const QStringList& titles, int capacity, QObject* parent)
    : QAbstractTableModel(parent), m_titles(titles), m_ring(size_t(std::max(capacity, 1))) {}

int CLineColorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int CLineColorListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant CLineColorListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_count) return {};
    const Row& row = At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.value(index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Without colours an empty QVariant leaves the choice to the view's palette.
        return row.colors ? QVariant(QBrush(row.colors->clrText)) : QVariant();
    case Qt::BackgroundRole:
        return row.colors ? QVariant(QBrush(row.colors->clrBk)) : QVariant();
    default:
        return {};
    }
}

QVariant CLineColorListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CLineColorListModel::AppendRows(const std::vector<QStringList>& rows, const TEXT_BK& colors) {
    if (rows.empty()) return;
    const int n = std::min(int(rows.size()), Capacity());
    // Capacity 5, 4 rows held from slot 0, 3 appended: overflow is 2, so m_first becomes 2 and
    // m_count 2, and the new rows take slots 4, 0 and 1.
    const int overflow = m_count + n - Capacity();
    if (overflow > 0) {
        beginRemoveRows({}, 0, overflow - 1);
        m_first = (m_first + overflow) % Capacity();
        m_count -= overflow;
        endRemoveRows();
    }
    beginInsertRows({}, m_count, m_count + n - 1);
    for (int i = 0; i < n; ++i) {
        Row& row = At(m_count + i);
        // A block larger than the ring keeps only its last rows: with 8 rows and capacity 5 the
        // copy starts at rows[3].
        row.cells = rows[rows.size() - size_t(n) + size_t(i)];
        row.colors = colors;
    }
    m_count += n;
    endInsertRows();
}

void CLineColorListModel::SetRowColor(int row, const TEXT_BK& colors) {
    if (row < 0 || row >= m_count) return;
    At(row).colors = colors;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole, Qt::BackgroundRole});
}

// The pointer leads into the ring, so it must not be kept over AppendRows, which can reuse the
// slot for another row.
const TEXT_BK* CLineColorListModel::RowColor(int row) const {
    if (row < 0 || row >= m_count) return nullptr;
    const Row& r = At(row);
    return r.colors ? &*r.colors : nullptr;
}

QString CLineColorListModel::Text(int row, int column) const {
    if (row < 0 || row >= m_count) return {};
    return At(row).cells.value(column);
}

void CLineColorListModel::Clear() {
    beginResetModel();
    // The old texts stay in their slots until overwritten: nothing to free.
    m_first = 0;
    m_count = 0;
    endResetModel();
}

CLineColorListCtrl::CLineColorListCtrl(const QStringList& titles, int capacity, QWidget* parent)
    : QTableView(parent), m_model(new CLineColorListModel(titles, capacity, this)) {
    // setModel does not take ownership; the model is freed as a child of this view.
    setModel(m_model);
}
