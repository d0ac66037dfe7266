// The frame's command table: every subsystem registers its commands here.

#include "base/GlobalInfo.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"

void CMainFrame::RegisterCommands() {
    RegisterShellCommands();
    RegisterOptionsCommands();
    RegisterRecordsCommands();
    RegisterFrameCommands();
    RegisterLinkCommands();
    RegisterOperationCommands();
    RegisterLeftPanes();
    RegisterExportCommands();
    RegisterPropertyPanes();
    RegisterPageCommands();
    RegisterK247Commands();
    RegisterChartCommands();
    RegisterSetupDialogCommands();
    // Other subsystems: one line each, calling the registration member of
    // your section of MainFrame.h (defined in your own folder).
}

void CMainFrame::RegisterShellCommands() {
    m_commands.Add(ID_APP_EXIT, QStringLiteral("ID_APP_EXIT"), [this] { close(); });
    // No menu, toolbar or key carries it; kept for a command sent by id.
    m_commands.Add(ID_FILE_CLOSE, QStringLiteral("ID_FILE_CLOSE"), [] { theApp.SaveSettingsToCurrentDir(); });
}

void CMainFrame::ShowFileListAfterOperation() {
    gInfo.m_nCurrentPane = 0;
    m_paneManager.CloseAllPanes();
    if (m_bTraceOn) m_paneManager.ShowPane(IDP_SERIAL_TRACE);
    m_paneManager.ShowPane(IDP_MENU_LIST);
    if (m_fillFileList) m_fillFileList();
    gInfo.m_bDataFileOpened = 0;
    gInfo.m_nLoadedMark = gInfo.LOGNUM + 1;
}
