#pragma once
// The query pane: a From and a To date (each chosen on a month calendar)
// with their times, and a Query button that keeps only the records between
// them. In the new user interface the navigation sidebar sits above.

#include <QComboBox>
#include <QWidget>

#include <cstdint>

class CNavigationSidebar;
class QLabel;
class QPushButton;
class QTimeEdit;

// A date box whose drop-down is a month calendar; its own list never shows.
class CDatePickerCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit CDatePickerCombo(QWidget* parent = nullptr);

    // Runs the calendar under the box; the box then holds the chosen day as
    // yyyymmdd, or the "Please select date" text when none was chosen.
    void OnDropDown();

    void showPopup() override;
};

class CDatePickerDlg : public QWidget {
    Q_OBJECT
  public:
    explicit CDatePickerDlg(QWidget* parent = nullptr);

    // Checks the two dates and hands the range to the frame's query.
    void OnQuery();

    void EnableSidebar(bool enable);

    CDatePickerCombo* m_cbFrom;
    CDatePickerCombo* m_cbTo;
    QPushButton* m_btnQuery;
    int32_t m_nFromDate = 0;
    int32_t m_nToDate = 0;
    int32_t m_nFromTime = 0;
    int32_t m_nToTime = 0;
    QTimeEdit* m_dtFromTime;
    QTimeEdit* m_dtToTime;

    CNavigationSidebar* Sidebar() const { return m_sidebar; }

  private:
    void OnInitDialog();

    QLabel* m_lblFrom;
    QLabel* m_lblTo;
    CNavigationSidebar* m_sidebar = nullptr;
};

// The number a date box holds: its text as a decimal number when it is
// exactly 8 characters long, else 0.
int32_t DateBoxNumber(const QString& text);
