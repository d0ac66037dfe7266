#pragma once
// The navigation sidebar that the three left panes (Menu List, data list,
// query) carry in the new user interface: four headings and thirteen
// buttons that open and list data files, switch panes, post the chart
// view's export and print messages, run the database export, reset the
// chart and open the two popup menus.
// While a popup is open the data buttons are disabled; the pane's 500 ms
// timer gives them back once the popups were closed by the mouse and
// records are loaded.

#include <QFont>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

class QColor;
class QPushButton;
class QWidget;

// Control ids of the sidebar.
inline constexpr int ID_SIDEBAR_PANEL = 32925;
inline constexpr int ID_SIDEBAR_GROUP_FILE = 32930;
inline constexpr int ID_SIDEBAR_OPEN_FILE = 32931;
inline constexpr int ID_SIDEBAR_FILE_LIST = 32932;
inline constexpr int ID_SIDEBAR_GROUP_DATA = 32935;
inline constexpr int ID_SIDEBAR_DATA_LIST = 32936;
inline constexpr int ID_SIDEBAR_DATA_QUERY = 32937;
inline constexpr int ID_SIDEBAR_GROUP_EXPORT = 32938;
inline constexpr int ID_SIDEBAR_EXPORT_EXCEL = 32939;
inline constexpr int ID_SIDEBAR_EXPORT_PDF = 32940;
inline constexpr int ID_SIDEBAR_EXPORT_BMP = 32941;
inline constexpr int ID_SIDEBAR_EXPORT_DATABASE = 32946;
inline constexpr int ID_SIDEBAR_GROUP_BUSINESS = 32942;
inline constexpr int ID_SIDEBAR_CURVE_RESET = 32943;
inline constexpr int ID_SIDEBAR_PRINT = 32949;
inline constexpr int ID_SIDEBAR_PRINT_PREVIEW = 32950;
inline constexpr int ID_SIDEBAR_OPTIONS = 32951;
inline constexpr int ID_SIDEBAR_RECORD_OPERATION = 32952;

// The pane timer.
inline constexpr int TIMER_PANE_REFRESH = 1;
inline constexpr int PANE_REFRESH_MS = 500;

// Below the sidebar the pane's own contents start here (new user interface).
inline constexpr int SIDEBAR_HEIGHT = 430;

class CNavigationSidebar : public QObject {
    Q_OBJECT
  public:
    // pane: the pane window, parent of every sidebar control; paneIndex:
    // 0 Menu List, 1 data list, 2 query.
    CNavigationSidebar(QWidget* pane, int paneIndex);

    // Builds the controls in the new user interface (once) and starts the
    // pane timer in either interface.
    void Build();

    // The data buttons on or off; a button whose frame command has no
    // handler stays off (the one enable rule).
    void EnableSidebar(bool enable);
    // Whether the button at [group][position] reaches a handled command
    // (buttons with their own effect always do); the database button also
    // needs the command's update rule to allow it.
    static bool CommandHandled(int group, int position);
    void ApplySidebarLook();
    void OnTimer();

    void OnSidebarOpenFile();
    void OnSidebarFileList();
    void OnSidebarDataList();
    void OnSidebarDataQuery();
    void OnSidebarExportExcel();
    void OnSidebarExportBmp();
    void OnSidebarExportPdf();
    void OnSidebarExportDatabase();
    void OnSidebarCurveReset();
    void OnSidebarPrint();
    void OnSidebarPrintPreview();
    void OnSidebarOptions();
    void OnSidebarRecordOperation();

    // The control at [group][position] (the two popup buttons at [4][0]
    // and [5][0]), nullptr where none was built.
    QPushButton* Button(int group, int position) const;
    QPushButton* Panel() const { return m_btnSidebarPanel; }
    bool Built() const { return m_btnSidebar[0][0] != nullptr; }
    const QFont& Font() const { return m_fontSidebar; }
    QTimer& Timer() { return m_timer; }

    // The Menu List pane colours its file tree with the chosen scheme.
    std::function<void(const QColor& face, const QColor& text)> m_onSchemeChosen;

  private:
    // What every command but the two popup commands does first.
    void BeforeCommand(bool hideOnlyOptions = false);
    // Shows the real-time refusal; true when the command must not run.
    bool RefusedDuringRealtime();
    void Post(int message);

    QWidget* m_pane;
    int m_paneIndex;
    QPushButton* m_btnSidebar[8][8] = {};
    QPushButton* m_btnSidebarPanel = nullptr;
    QFont m_fontSidebar;
    uint8_t m_bOptionsPopupCreated = 0;
    uint8_t m_bRecordPopupCreated = 0;
    QTimer m_timer;
};
