// The main frame's own commands: pane switching, help, program mode, UI
// style, the serial trace, date modify and channel setup, and the rules
// that enable every command of the frame.

#include "app/DateModifyDlg.h"
#include "app/FrameCommandRules.h"
#include "app/HelpFile.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/SerialTracePane.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Asks twice. A no to the first question changes nothing; a no to the second leaves the new style
// stored, and PreCreateWindow picks it up at the next start. The running frame keeps its bars
// either way, as gInfo.m_nUIStyle is not touched.
void SwitchUIStyle(CMainFrame* frame, bool newUi) {
    const QString tips = GetMsgBoxText("54507", "Tips");
    if (!GetPrompts().YesNo(frame, GetMsgBoxText("54508", "Are you sure you want to perform UI switching?"),
                            tips))
        return;
    WriteSysConfig("Quenda", "UIStyle", newUi ? "1" : "0");
    const QString restart =
        newUi ? GetMsgBoxText("54505",
                              "Restart the software and switch to the new UI. Do you want to restart now?")
              : GetMsgBoxText("54506",
                              "Restart the software and switch to the classic UI. Do you want to restart "
                              "now ? ");
    if (!GetPrompts().YesNo(frame, restart, tips)) return;
    // The new process starts once this one has closed and saved its
    // settings; a refused close starts none.
    RestartProgram();
    // Queued so that the close runs from the event loop, after the command handler that led here
    // has returned. With the frame as context, the call is dropped if the frame is destroyed
    // first.
    QMetaObject::invokeMethod(
        frame, [frame] { frame->close(); }, Qt::QueuedConnection);
}

} // namespace

// Names every command in the rule table and ties its enabled state to its rule, then attaches the
// handlers for the commands implemented by the frame itself. A command with rule None gets a name
// but no update function.
void CMainFrame::RegisterFrameCommands() {
    for (const FrameCommandRule& r : FrameCommandRules()) {
        m_commands.SetName(r.id, QString::fromLatin1(r.name));
        if (r.rule == CommandRule::None) continue;
        // Copied because the update function is stored and runs long after this loop has ended.
        const int id = r.id;
        const CommandRule rule = r.rule;
        m_commands.SetUpdate(
            id,
            [this, id, rule] {
                // Checked at each update rather than at registration, so handlers added by the
                // later Register calls count too. A command without a handler stays disabled even
                // when its rule would hold.
                if (!m_commands.Handled(id)) return false;
                return RuleHolds(rule, CurrentCommandConditions(m_bConnected != 0));
            },
            r.key ? std::string(r.key) : std::string());
    }
    // The check mark reads the same flag that OnSerialTrace toggles, so the two cannot drift
    // apart.
    m_commands.SetChecked(ID_SERIAL_TRACE, [this] { return m_bTraceOn != 0; });

    m_commands.SetHandler(ID_LOG_DATALIST, [this] { OnLogDataList(); });
    m_commands.SetHandler(ID_LOG_FILELIST, [this] { OnLogFileList(); });
    m_commands.SetHandler(ID_VIEW_ACTUALSIZE, [this] { OnViewActualSize(); });
    m_commands.SetHandler(ID_VIEW_QUERY, [this] { OnViewQuery(); });
    m_commands.SetHandler(ID_HELP_CONTENTS, [this] { OnHelp(); });
    m_commands.SetHandler(ID_HELP_TOOLBAR, [this] { OnHelp(); });
    m_commands.SetHandler(ID_SERIAL_TRACE, [this] { OnSerialTrace(); });
    m_commands.SetHandler(ID_DATE_MODIFY, [this] { OnDateModify(); });
    m_commands.SetHandler(ID_CHANNELS_SETUP, [this] { OnChannelsSetup(); });
    m_commands.SetHandler(ID_RESET, [this] { OnReset(); });
    m_commands.SetHandler(ID_LOGGTYPE_1500, [this] { OnSetLoggType1500(); });
    m_commands.SetHandler(ID_LOGGTYPE_NORMAL, [this] { OnSetLoggTypeNormal(); });
    m_commands.SetHandler(ID_UI_NEW, [this] { OnSwitchNewUI(); });
    m_commands.SetHandler(ID_UI_CLASSIC, [this] { OnSwitchClassicUI(); });
    m_commands.SetHandler(ID_FILE_OPEN, [] { theApp.OnFileOpen(); });
}

// Pane numbers are 0 for the file list, 1 for the data list and 2 for the query, as PaneSidebar
// also expects. Closing all panes takes the serial trace with it, so it is shown again while its
// flag is on.
void CMainFrame::OnLogDataList() {
    gInfo.m_nCurrentPane = 1;
    m_paneManager.CloseAllPanes();
    if (m_bTraceOn) m_paneManager.ShowPane(IDP_SERIAL_TRACE);
    m_paneManager.ShowPane(IDP_DATA_LIST);
    if (m_fillRecordList) m_fillRecordList();
}

// Differs from ShowFileListAfterOperation in leaving m_bDataFileOpened alone. The loaded mark goes
// one past LOGNUM: with 120 it becomes 121.
void CMainFrame::OnLogFileList() {
    gInfo.m_nCurrentPane = 0;
    m_paneManager.CloseAllPanes();
    if (m_bTraceOn) m_paneManager.ShowPane(IDP_SERIAL_TRACE);
    m_paneManager.ShowPane(IDP_MENU_LIST);
    if (m_fillFileList) m_fillFileList();
    gInfo.m_nLoadedMark = gInfo.LOGNUM + 1;
}

void CMainFrame::OnViewActualSize() {
    // Reading the data again undoes a zoom or a date query.
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) {
        // Both values are set before the callback so that the reload already runs with the zoom
        // cleared.
        gInfo.DIAGRAMMODE = 4;
        gInfo.m_bZoomed = 0;
        if (m_openSpreadsheetDataFile) m_openSpreadsheetDataFile();
        return;
    }
    OpenDataFile();
}

void CMainFrame::OnViewQuery() {
    gInfo.m_nCurrentPane = 2;
    m_paneManager.CloseAllPanes();
    if (m_bTraceOn) m_paneManager.ShowPane(IDP_SERIAL_TRACE);
    m_paneManager.ShowPane(IDP_QUERY);
}

// Two cases end in the warning: no help file was found, or the desktop refused to open the one
// found. The message names the found path if there is one, otherwise the expected path.
void CMainFrame::OnHelp() {
    // The user guide opens in the desktop's browser.
    const HelpFileChoice help = FindHelpFile(gInfo.m_nLanguage, HelpFolders());
    if (!help.found.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(help.found))) return;
    const QString path = help.found.isEmpty() ? help.expected : help.found;
    GetPrompts().Warning(this, GetMsgBoxText("59083", "The help file could not be opened:") + ' ' + path);
}

// Toggles the trace. The flag changes before the pane does, and the other pane switches consult it
// to decide whether the trace comes back. Turning the trace on starts it empty.
void CMainFrame::OnSerialTrace() {
    if (m_bTraceOn) {
        m_bTraceOn = 0;
        m_paneManager.ClosePane(IDP_SERIAL_TRACE);
        return;
    }
    m_bTraceOn = 1;
    m_paneManager.ShowPane(IDP_SERIAL_TRACE);
    if (CSerialTracePane* trace = SerialTrace()) trace->ClearTrace();
}

void CMainFrame::OnDateModify() {
    CDateModifyDlg dlg(this);
    dlg.DoModal();
}

// Leaves m_nCurrentPane as it was, so the setup pane does not count as one of the numbered views.
void CMainFrame::OnChannelsSetup() {
    m_paneManager.CloseAllPanes();
    m_paneManager.ShowPane(IDP_CHANNELS_SETUP);
}

// The mode is kept under two values: PROGRAM_MODE_PAGED in memory and the text "1500" in the
// configuration. Going back to the file list also clears m_bDataFileOpened, so data opened in the
// former mode no longer counts as open.
void CMainFrame::OnSetLoggType1500() {
    gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
    WriteSysConfig("Quenda", "LoggType", "1500");
    ShowFileListAfterOperation();
}

// Counterpart of OnSetLoggType1500; the normal mode is stored as "0".
void CMainFrame::OnSetLoggTypeNormal() {
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    WriteSysConfig("Quenda", "LoggType", "0");
    ShowFileListAfterOperation();
}

void CMainFrame::OnSwitchNewUI() {
    SwitchUIStyle(this, true);
}

void CMainFrame::OnSwitchClassicUI() {
    SwitchUIStyle(this, false);
}
