#pragma once
// Rewrites the time stamps of a segment of the record table at a fixed
// interval and saves the result as a new data file (button 1000). The date
// range and interval are remembered in gInfo for the program's run.

#include "base/DateTimeText.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class CDateModifyDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CDateModifyDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL; the dialog stays open after a modification.
    int DoModal();

    // Button 1000: re-times, saves and reopens; reports in a message box.
    void OnModify();

    CTime m_dateFrom = 0;
    CTime m_dateTo = 0;
    int m_nInterval = 0;
    int m_nFrom = 1;
    int m_nTo = 0;
    CTime m_timeFrom = 0;
    CTime m_timeTo = 0;

    // The controls, for tests.
    QDateEdit* m_ctlDateFrom;
    QDateEdit* m_ctlDateTo;
    QComboBox* m_ctlInterval;
    QLineEdit* m_ctlFrom;
    QLineEdit* m_ctlTo;
    QTimeEdit* m_ctlTimeFrom;
    QTimeEdit* m_ctlTimeTo;
    QPushButton* m_btnModify;

  private:
    void OnInitDialog();
    void ReadControls();
};
