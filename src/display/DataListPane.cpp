/*
 * Shows the records in a table view fed by a model, with the navigation sidebar as a sibling. A
 * fill hands the model a fresh snapshot with its column titles, and the widths are set again after
 * each change of the model made here. The pane has no layout object: resizeEvent places the list
 * by hand.
 */
#include "display/DataListPane.h"

#include "base/GlobalInfo.h"
#include "app/TranslateDialog.h"
#include "display/RecordListModel.h"
#include "display/Sidebar.h"
#include "display/SidebarRules.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kListId = 255;

} // namespace

// View, model and sidebar are given this pane as parent. CreateRecordList uses the first two, so
// they are made in the initializer list.
CDataListPane::CDataListPane(QWidget* parent)
    : QWidget(parent), m_listRecords(new QTableView(this)), m_model(new CRecordListModel(this)) {
    setObjectName(QStringLiteral("CDataListPane"));
    CreateRecordList();
    m_sidebar = new CNavigationSidebar(this, PANE_DATA_LIST);
    m_sidebar->Build();
}

void CDataListPane::CreateRecordList() {
    m_listRecords->setObjectName(QStringLiteral("recordList"));
    SetControlId(m_listRecords, kListId);
    m_listRecords->setModel(m_model);
    m_listRecords->setShowGrid(true);
    m_listRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listRecords->setSortingEnabled(false);
    m_listRecords->setWordWrap(false);
    m_listRecords->verticalHeader()->hide();
    // Rows of one height: the view never measures 140,000 of them.
    m_listRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_listRecords->verticalHeader()->setDefaultSectionSize(m_listRecords->fontMetrics().height() + 4);
    m_listRecords->horizontalHeader()->setSectionsClickable(false);
    m_listRecords->horizontalHeader()->setSortIndicatorShown(false);
    m_listRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_listRecords->horizontalHeader()->setHighlightSections(false);
    // The titles go in before the widths, because ApplyColumnWidths loops over the model's columns
    // and would find none to size.
    m_model->SetColumns(InitialRecordColumnTitles());
    ApplyColumnWidths();
}

void CDataListPane::ApplyColumnWidths() {
    // Columns from RECORD_LIST_COLUMNS - 1 onwards share that one width entry, so extra channels
    // never index past it.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_listRecords->setColumnWidth(c, g_nColumnWidth[std::min(c, RECORD_LIST_COLUMNS - 1)]);
}

void CDataListPane::FillRecordList() {
    m_model->SetSnapshot(TakeRecordListSnapshot(FillRecordColumnTitles()));
    ApplyColumnWidths();
}

void CDataListPane::ClearRecordList() {
    // An already empty list is left alone, which spares a model reset and the widths.
    if (m_model->rowCount() == 0) return;
    m_model->ClearRows();
    ApplyColumnWidths();
}

void CDataListPane::EnableSidebar(bool enable) {
    m_sidebar->EnableSidebar(enable);
}

void CDataListPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Styles above 0 leave SIDEBAR_HEIGHT free at the top. In a pane lower than that the list gets
    // height 0 instead of a negative one.
    if (gInfo.m_nUIStyle > 0)
        m_listRecords->setGeometry(0, SIDEBAR_HEIGHT, width(), std::max(0, height() - SIDEBAR_HEIGHT));
    else
        m_listRecords->setGeometry(0, 0, width(), height());
}
