/*
 * Sets up and tears down the main window and offers the rest of the program ways to reach it, run
 * its commands and set its message text.
 */
#include "app/MainFrame.h"

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "app/LoggerApp.h"
#include "app/MainFrameServices.h"
#include "app/Resources.h"
#include "app/StatusBar.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "setup/CommProgressDlg.h"

#include <QCloseEvent>

// Null until InitInstance has stored the frame, so also while the constructor runs, and again once
// the window is destroyed.
CMainFrame* MainFrame() {
    return qobject_cast<CMainFrame*>(theApp.m_pMainWnd.data());
}

CMainFrame::CMainFrame()
    : m_paneManager(this), m_commands(gInfo.m_cmdEnabledMap, this),
      m_strCommProgressTitle(GetMsgBoxText("51005", "COMM!")) {
    InitQuendaResources();
    setObjectName(QStringLiteral("CMainFrame"));
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    gInfo.m_nUIStyle = 0;
    gInfo.m_bSkipNextSheetRead = 0;
    gInfo.m_nRecordCommand = 0;
    InitLink();
}

FrameServices& CMainFrame::Services() {
    if (!m_services) m_services = std::make_unique<MainFrameServices>(*this);
    return *m_services;
}

CMainFrame::~CMainFrame() {
    StopVoiceControl();
    m_commands.StopRefreshTimer();
    theApp.SaveSettingsFile();
}

void CMainFrame::SetMessageText(const QString& text) {
    if (m_wndStatusBar) m_wndStatusBar->SetPaneText(STATUS_PANE_MESSAGE, text);
}

void CMainFrame::SetCentralView(QWidget* view) {
    // QMainWindow takes ownership of the view and deletes the one it replaces.
    setCentralWidget(view);
}

// Queued, so the command runs after the caller has returned to the event loop; with this as
// context, Qt drops it if the frame is destroyed first.
void CMainFrame::PostCommand(int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { m_commands.Run(id); }, Qt::QueuedConnection);
}
