#pragma once
// The data list pane: the record table as a list, one row per record with
// its number, date, time and one column per channel. The list shows the
// table as it was at the last fill; in the new user interface the
// navigation sidebar sits above it.

#include <QWidget>

class CNavigationSidebar;
class CRecordListModel;
class QTableView;

class CDataListPane : public QWidget {
    Q_OBJECT
  public:
    explicit CDataListPane(QWidget* parent = nullptr);

    // Rebuilds the columns and rows from the record table.
    void FillRecordList();
    // Removes every row; the columns stay.
    void ClearRecordList();

    void EnableSidebar(bool enable);

    QTableView* List() const { return m_listRecords; }
    CRecordListModel* Model() const { return m_model; }
    CNavigationSidebar* Sidebar() const { return m_sidebar; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateRecordList();
    void ApplyColumnWidths();

    QTableView* m_listRecords;
    CRecordListModel* m_model;
    CNavigationSidebar* m_sidebar;
};
