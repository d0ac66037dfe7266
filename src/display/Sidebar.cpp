/*
 * Builds a pane's column of navigation buttons from one table and carries out their clicks. Build
 * creates, wires and colours the buttons and starts a timer; handlers then either call the
 * application or frame directly or post a view message. Opening a pop-up switches the data buttons
 * off, and the timer switches them on again once SidebarShouldRestore agrees. Pop-ups, realtime
 * state and pane flags are shared through Popups() and gInfo, so the sidebars of different panes
 * affect one another.
 */
#include "display/Sidebar.h"

#include "app/CommandTable.h"
#include "app/FrameServices.h"
#include "app/LoggerApp.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/PaneResources.h"
#include "display/SidebarRules.h"
#include "display/ViewMessages.h"

#include <QColor>
#include <QIcon>
#include <QPushButton>

namespace {

// Build tests only for Button, to indent the caption by six spaces. Headings are disabled because
// of their place, position 0 of groups 0 to 3, not because of this role.
enum class Role { Heading, Button, PopupButton };

// One row of the sidebar. Group and position are the indexes into m_btnSidebar, and the same pair
// is used by kEnableSet, the signal connections and CommandHandled, so renumbering a row means
// changing those too.
struct Control {
    int group;
    int position;
    int id;
    Role role;
    const char* key;
    const char* text;
    int left, top, right, bottom;
    const char* icon; // nullptr: none
    bool bottomAligned;
    int command = 0;          // the frame command whose effect the button posts; 0: its own
    bool commandRule = false; // on only while the command's own update rule allows it
};

// In building order; rectangles in pane pixels (left, top, right, bottom).
const Control kControls[] = {
    {0, 0, ID_SIDEBAR_GROUP_FILE, Role::Heading, "32914", "File operation", 1, 0, 250, 25, "heading-file",
     true},
    {0, 1, ID_SIDEBAR_OPEN_FILE, Role::Button, "32915", "Open file", 1, 25, 250, 53, nullptr, true},
    {0, 2, ID_SIDEBAR_FILE_LIST, Role::Button, "32916", "File list", 1, 53, 250, 78, nullptr, false},
    {1, 0, ID_SIDEBAR_GROUP_DATA, Role::Heading, "32919", "Data center", 1, 78, 250, 103, "heading-data",
     true},
    {1, 1, ID_SIDEBAR_DATA_LIST, Role::Button, "32920", "Data list", 1, 103, 250, 128, nullptr, false},
    {1, 2, ID_SIDEBAR_DATA_QUERY, Role::Button, "32921", "Data query", 1, 128, 250, 153, nullptr, false},
    {2, 0, ID_SIDEBAR_GROUP_EXPORT, Role::Heading, "32922", "Data export", 1, 153, 250, 178, "heading-export",
     false},
    {2, 1, ID_SIDEBAR_EXPORT_EXCEL, Role::Button, "32923", "Export Excel", 1, 178, 250, 203, nullptr, false,
     ID_EXPORT_EXCEL},
    {2, 2, ID_SIDEBAR_EXPORT_BMP, Role::Button, "32924", "Export BMP", 1, 203, 250, 228, nullptr, false,
     ID_EXPORT_BMP},
    {2, 3, ID_SIDEBAR_EXPORT_PDF, Role::Button, "329241", "Export PDF", 1, 228, 250, 253, nullptr, false,
     ID_EXPORT_TEXT},
    {2, 4, ID_SIDEBAR_EXPORT_DATABASE, Role::Button, "59247", "Export database", 1, 253, 250, 278, nullptr,
     false, ID_WRITE_DATABASE, true},
    {3, 0, ID_SIDEBAR_GROUP_BUSINESS, Role::Heading, "32925", "Business operation", 1, 278, 250, 303,
     "heading-business", false},
    {3, 1, ID_SIDEBAR_CURVE_RESET, Role::Button, "32926", "Curve reset", 1, 303, 250, 328, nullptr, false},
    {3, 2, ID_SIDEBAR_PRINT, Role::Button, "329271", "Print", 1, 328, 250, 353, nullptr, false,
     ID_FILE_PRINT},
    {3, 3, ID_SIDEBAR_PRINT_PREVIEW, Role::Button, "329281", "Print preview", 1, 353, 250, 378, nullptr,
     false, ID_FILE_PRINT_PREVIEW},
    {4, 0, ID_SIDEBAR_OPTIONS, Role::PopupButton, "32930", "Options", 1, 378, 250, 405, "options", false},
    {5, 0, ID_SIDEBAR_RECORD_OPERATION, Role::PopupButton, "32931", "Record operation", 1, 403, 250, 430,
     "record", false},
};

// The data buttons; [0][3] is named too but never has a window.
const int kEnableSet[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {0, 3}};

// Pads to six hex digits, so a colour with little or no red stays valid: 0x001a77 gives "#001a77",
// not "#1a77".
QString Css(uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Left-aligned captions; "Open file" and the first two headings sit at the bottom.
QString AlignmentCss(bool bottomAligned) {
    return bottomAligned ? QStringLiteral("text-align: left; padding: 4px 4px 0px 4px;")
                         : QStringLiteral("text-align: left; padding: 0px 4px;");
}

} // namespace

// The timer is only prepared here; it starts at the end of Build.
CNavigationSidebar::CNavigationSidebar(QWidget* pane, int paneIndex)
    : QObject(pane), m_pane(pane), m_paneIndex(paneIndex) {
    m_timer.setObjectName(QStringLiteral("PaneRefreshTimer"));
    m_timer.setInterval(PANE_REFRESH_MS);
    connect(&m_timer, &QTimer::timeout, this, &CNavigationSidebar::OnTimer);
}

void CNavigationSidebar::Build() {
    // With a UI style below 1 no buttons are made, and a repeated call does not make them twice.
    // The timer is started in either case.
    if (gInfo.m_nUIStyle >= 1 && !Built()) {
        for (const Control& c : kControls) {
            QString caption = GetMsgBoxText(c.key, QString::fromUtf8(c.text));
            if (c.role == Role::Button) caption.prepend(QStringLiteral("      "));
            auto* button = new QPushButton(caption, m_pane);
            button->setObjectName(QStringLiteral("sidebar_%1").arg(c.id));
            SetControlId(button, c.id);
            button->setGeometry(c.left, c.top, c.right - c.left, c.bottom - c.top);
            button->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(AlignmentCss(c.bottomAligned)));
            button->setFocusPolicy(Qt::NoFocus);
            button->show();
            m_btnSidebar[c.group][c.position] = button;
        }
        // Groups 4 and 5 are left out: their position 0 is a pop-up button that must stay
        // clickable, not a heading.
        for (int g = 0; g < 4; ++g)
            m_btnSidebar[g][0]->setEnabled(false);
        // The pop-up code gets pointers to this pane's Options and Record operation buttons, so it
        // can reach them without the sidebar.
        if (PopupMenus* popups = Popups()) {
            popups->SidebarButton(m_paneIndex, 0) = m_btnSidebar[4][0];
            popups->SidebarButton(m_paneIndex, 1) = m_btnSidebar[5][0];
        }

        // The file list pane starts with its data buttons off, and OnTimer may turn them on later.
        // Other panes start with them on, as far as CommandHandled allows.
        if (m_paneIndex == PANE_FILE_LIST) {
            EnableSidebar(false);
            EnablePanePopupButtons(m_paneIndex);
        } else {
            EnableSidebar(true);
        }

        m_btnSidebarPanel = new QPushButton(QString(), m_pane);
        m_btnSidebarPanel->setObjectName(QStringLiteral("sidebar_%1").arg(ID_SIDEBAR_PANEL));
        SetControlId(m_btnSidebarPanel, ID_SIDEBAR_PANEL);
        // Fills the pane to the right of the buttons: they end at x = 250, and a width of 2750
        // takes the panel to 3000.
        m_btnSidebarPanel->setGeometry(250, 0, 3000 - 250, SIDEBAR_HEIGHT);
        m_btnSidebarPanel->setEnabled(false);
        m_btnSidebarPanel->setFocusPolicy(Qt::NoFocus);
        m_btnSidebarPanel->show();
        // Comes after the loop that creates the buttons, because the look is applied to every
        // table entry without a null check.
        ApplySidebarLook();

        auto connectButton = [this](int g, int p, void (CNavigationSidebar::*handler)()) {
            // The clicked signal carries a bool; Qt drops it for handlers that take no argument.
            connect(m_btnSidebar[g][p], &QPushButton::clicked, this, handler);
        };
        connectButton(0, 1, &CNavigationSidebar::OnSidebarOpenFile);
        connectButton(0, 2, &CNavigationSidebar::OnSidebarFileList);
        connectButton(1, 1, &CNavigationSidebar::OnSidebarDataList);
        connectButton(1, 2, &CNavigationSidebar::OnSidebarDataQuery);
        connectButton(2, 1, &CNavigationSidebar::OnSidebarExportExcel);
        connectButton(2, 2, &CNavigationSidebar::OnSidebarExportBmp);
        connectButton(2, 3, &CNavigationSidebar::OnSidebarExportPdf);
        connectButton(2, 4, &CNavigationSidebar::OnSidebarExportDatabase);
        connectButton(3, 1, &CNavigationSidebar::OnSidebarCurveReset);
        connectButton(3, 2, &CNavigationSidebar::OnSidebarPrint);
        connectButton(3, 3, &CNavigationSidebar::OnSidebarPrintPreview);
        connectButton(4, 0, &CNavigationSidebar::OnSidebarOptions);
        connectButton(5, 0, &CNavigationSidebar::OnSidebarRecordOperation);
    }
    m_timer.start();
}

QPushButton* CNavigationSidebar::Button(int group, int position) const {
    if (group < 0 || group > 7 || position < 0 || position > 7) return nullptr;
    return m_btnSidebar[group][position];
}

// Covers only the places in kEnableSet. Open file, File list and the two pop-up buttons keep their
// state, so the user can still move on while the data buttons are off. Places without a button are
// skipped.
void CNavigationSidebar::EnableSidebar(bool enable) {
    for (const auto& gp : kEnableSet)
        if (QPushButton* b = m_btnSidebar[gp[0]][gp[1]])
            b->setEnabled(enable && CommandHandled(gp[0], gp[1]));
}

// Tells whether a button has something to act on. A button with no command in the table always
// passes; one with a command needs a frame that handles it. The answer is taken when EnableSidebar
// runs, so a later change shows only at the next call.
bool CNavigationSidebar::CommandHandled(int group, int position) {
    for (const Control& c : kControls) {
        if (c.group != group || c.position != position || !c.command) continue;
        FrameServices* frame = Frame();
        if (!frame || !frame->Commands().Handled(c.command)) return false;
        // Export BMP stops here: being handled is enough, whatever the command's own rule says.
        // Export database goes on and asks that rule.
        if (!c.commandRule) return true;
        const CommandTable::Entry* entry = frame->Commands().Find(c.command);
        // An entry without an update rule counts as enabled.
        return entry && (!entry->enabled || entry->enabled());
    }
    return true;
}

// Can be called again after a change of scheme, language or scale, since it sets colours, icons
// and font from the current gInfo. It does nothing before the buttons are built.
void CNavigationSidebar::ApplySidebarLook() {
    if (!Built()) return;
    const SidebarScheme scheme = SidebarColours(gInfo.m_clrLeftMenuBack);
    // Passes the scheme's two colours on to whoever registered for them, at every call and before
    // the sidebar's own buttons are styled.
    if (m_onSchemeChosen) m_onSchemeChosen(QColor::fromRgb(scheme.face), QColor::fromRgb(scheme.text));

    for (int g = 0; g < 2; ++g) {
        // Entries 0 and 3 of kControls are the headings of groups 0 and 1. Adding or moving a row
        // before them changes which alignment is picked up here.
        const Control& c = kControls[g == 0 ? 0 : 3];
        // Scheme 0 frames the first heading in its dark blue.
        const QString border =
            (g == 0 && gInfo.m_clrLeftMenuBack == 0) ? QStringLiteral("#171a77") : Css(scheme.face);
        const QString colours = QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
                                    .arg(Css(scheme.face), Css(scheme.text), border);
        // Headings are disabled buttons, so the colours are repeated for the disabled state;
        // otherwise Qt could draw the caption greyed.
        m_btnSidebar[g][0]->setStyleSheet(QStringLiteral("QPushButton { %1 %2 } QPushButton:disabled { %1 }")
                                              .arg(colours, AlignmentCss(c.bottomAligned)));
    }
    for (const Control& c : kControls) {
        if (!c.icon) continue;
        // Headings are disabled buttons; their pictures still show in colour.
        QIcon icon = PaneIcon(c.icon);
        icon.addPixmap(icon.pixmap(QSize(24, 24)), QIcon::Disabled);
        m_btnSidebar[c.group][c.position]->setIcon(icon);
        m_btnSidebar[c.group][c.position]->setIconSize(QSize(24, 24));
    }

    m_fontSidebar = QFont();
    // Qt tries the families in this order and takes a later one where an earlier one is not
    // installed.
    m_fontSidebar.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("WenQuanYi Zen Hei")});
    m_fontSidebar.setPointSizeF(SidebarFontPoints(m_paneIndex, gInfo.m_nLanguage, gInfo.m_fScale));
    for (const Control& c : kControls)
        m_btnSidebar[c.group][c.position]->setFont(m_fontSidebar);
}

// Checks at each tick whether the data buttons may come back on. EnableSidebar still asks
// CommandHandled for each button, so one whose command is refused stays off.
void CNavigationSidebar::OnTimer() {
    if (!SidebarShouldRestore(m_paneIndex)) return;
    // Marks this pane's sidebar as restored, a flag kept per pane in gInfo.
    gInfo.m_bSidebarRestored[m_paneIndex] = 1;
    EnableSidebar(true);
}

// Called by every handler that runs a command, but not by the two that open pop-ups. It re-enables
// the pane's pop-up buttons and, on the file list pane only, hides the open pop-ups. With
// hideOnlyOptions, as File list and Print preview pass it, the record pop-up stays.
void CNavigationSidebar::BeforeCommand(bool hideOnlyOptions) {
    EnablePanePopupButtons(m_paneIndex);
    if (m_paneIndex != PANE_FILE_LIST) return;
    if (PopupMenus* popups = Popups()) {
        if (popups->Options(PANE_FILE_LIST)) popups->Options(PANE_FILE_LIST)->hide();
        if (!hideOnlyOptions && popups->Record(PANE_FILE_LIST)) popups->Record(PANE_FILE_LIST)->hide();
    }
}

// Returns true after telling the user, and the caller must then stop. Data query and Curve reset
// ask this before BeforeCommand, so a refused click leaves the pop-ups as they were.
bool CNavigationSidebar::RefusedDuringRealtime() {
    if (!gInfo.m_bRealtime) return false;
    GetPrompts().Message(
        m_pane, GetMsgBoxText("51479", "Real time data is being transmitted, this operation is not allowed!"),
        QString(), Prompts::Icon::None);
    return true;
}

void CNavigationSidebar::Post(int message) {
    PostViewMessage(message, 0, 0);
}

void CNavigationSidebar::OnSidebarOpenFile() {
    BeforeCommand();
    theApp.OnFileOpen();
}

void CNavigationSidebar::OnSidebarFileList() {
    // Tested before BeforeCommand, so a click ignored while the chart is busy changes nothing on
    // the data list pane.
    if (m_paneIndex == PANE_DATA_LIST && gInfo.m_bChartBusy) return;
    BeforeCommand(true);
    if (FrameServices* frame = Frame()) frame->ShowFileList();
}

void CNavigationSidebar::OnSidebarDataList() {
    BeforeCommand();
    if (FrameServices* frame = Frame()) frame->ShowDataList();
}

void CNavigationSidebar::OnSidebarDataQuery() {
    if (RefusedDuringRealtime()) return;
    BeforeCommand();
    if (FrameServices* frame = Frame()) frame->ShowQuery();
}

void CNavigationSidebar::OnSidebarExportExcel() {
    BeforeCommand();
    Post(WM_VIEW_EXPORT_EXCEL);
}

void CNavigationSidebar::OnSidebarExportBmp() {
    BeforeCommand();
    // Here the test follows BeforeCommand: on the file list pane the pop-ups are already hidden
    // when a busy chart stops the export.
    if (m_paneIndex == PANE_FILE_LIST && gInfo.m_bChartBusy) return;
    Post(WM_VIEW_EXPORT_BMP);
}

void CNavigationSidebar::OnSidebarExportPdf() {
    BeforeCommand();
    Post(WM_VIEW_EXPORT_PDF);
}

void CNavigationSidebar::OnSidebarExportDatabase() {
    BeforeCommand();
    // Through the command, so its rule is asked afresh.
    if (FrameServices* frame = Frame()) frame->RunCommand(ID_WRITE_DATABASE);
}

void CNavigationSidebar::OnSidebarCurveReset() {
    if (RefusedDuringRealtime()) return;
    BeforeCommand();
    // Reading the data file again undoes a zoom or a query cut.
    if (FrameServices* frame = Frame()) frame->ShowActualSize();
}

void CNavigationSidebar::OnSidebarPrint() {
    BeforeCommand();
    Post(WM_VIEW_PRINT);
}

void CNavigationSidebar::OnSidebarPrintPreview() {
    BeforeCommand(true);
    Post(WM_VIEW_PRINT_PREVIEW);
}

// Opens this pane's Options pop-up. The object is made at the first click and kept in the shared
// PopupMenus, so later clicks show the same one again.
void CNavigationSidebar::OnSidebarOptions() {
    const int i = m_paneIndex;
    EnableSidebar(false);
    gInfo.m_bOptionsPopupClosed[i] = 0;
    PopupMenus* popups = Popups();
    if (!popups) return;
    if (!popups->Options(i)) {
        popups->Options(i) = new CPopUpMenuDlg1();
        // A new object has no window yet; clearing the flag makes the block below call Create
        // exactly once for it.
        m_bOptionsPopupCreated = 0;
    }
    CPopUpMenuDlg1* popup = popups->Options(i);
    if (!m_bOptionsPopupCreated) {
        popup->Create(m_pane);
        m_bOptionsPopupCreated = 1;
    }
    // When only building is asked for, the pop-up is created but not shown.
    if (!gInfo.m_bPopupBuildOnly) {
        popup->show();
        popup->raise();
    }
    // Done at every click, since the pop-up is reused and its buttons may still show the state of
    // an earlier opening.
    if (i == PANE_FILE_LIST) popup->UpdateButtonStates();
}

// Opens this pane's Record operation pop-up and works out which of its four buttons are on.
// Options pop-ups are hidden first, so the two kinds are not open together.
void CNavigationSidebar::OnSidebarRecordOperation() {
    const int i = m_paneIndex;
    HideOptionsPopups();
    // Clears the closed flags of panes 0 to 2, where the Options handler clears only its own
    // pane's flag.
    for (int p = 0; p < 3; ++p) {
        gInfo.m_bOptionsPopupClosed[p] = 0;
        gInfo.m_bRecordPopupClosed[p] = 0;
    }
    EnableSidebar(false);
    // EnableSidebar does not cover group 4, so the Options button is switched off separately.
    // BeforeCommand turns the pane's pop-up buttons on again.
    if (m_btnSidebar[4][0]) m_btnSidebar[4][0]->setEnabled(false);
    PopupMenus* popups = Popups();
    if (!popups) return;
    if (!popups->Record(i)) {
        popups->Record(i) = new CPopupMenuDlg2();
        m_bRecordPopupCreated = 0;
    }
    CPopupMenuDlg2* popup = popups->Record(i);
    if (!m_bRecordPopupCreated) {
        popup->Create(m_pane);
        m_bRecordPopupCreated = 1;
    }

    FrameServices* frame = Frame();
    // Without a frame the logger counts as not connected.
    const bool connected = frame && frame->Connected();
    // RecordPopupStates works from the present states as well as from the connection and device,
    // so they are read first. The buttons are used without a null check, which is why Create has
    // to come earlier.
    RecordButtonStates current;
    current.start = popup->Button(RECORD_BTN_START)->isEnabled();
    current.standby = popup->Button(RECORD_BTN_STANDBY)->isEnabled();
    current.stop = popup->Button(RECORD_BTN_STOP)->isEnabled();
    current.reset = popup->Button(RECORD_BTN_RESET)->isEnabled();
    const RecordPopupResult result =
        RecordPopupStates(current, connected, gInfo.PROP_PANE_TYPE, DeviceSerialText(),
                          gInfo.m_nRecordCommand, i == PANE_FILE_LIST, gInfo.m_deviceType);
    // The record command goes into the rule and comes back from it, so the rule may change it;
    // storing it lets the next opening, on whichever pane, start from the new value.
    gInfo.m_nRecordCommand = result.recordCommand;
    popup->Button(RECORD_BTN_START)->setEnabled(result.states.start);
    popup->Button(RECORD_BTN_STANDBY)->setEnabled(result.states.standby);
    popup->Button(RECORD_BTN_STOP)->setEnabled(result.states.stop);
    popup->Button(RECORD_BTN_RESET)->setEnabled(result.states.reset);

    // Shown only after the states are set, so the pop-up appears with the right buttons on.
    if (!gInfo.m_bPopupBuildOnly) {
        popup->show();
        popup->raise();
    }
}
