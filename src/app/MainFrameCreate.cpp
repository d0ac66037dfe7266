// Creation of the main frame: window style, status bar, command bars,
// progress window and docking panes, in the order the frame builds them.

#include "app/CommandBarLayout.h"
#include "app/Log.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "display/LoggerView.h"
#include "setup/CommProgressDlg.h"

#include <QEvent>

void CMainFrame::PreCreateWindow() {
    gInfo.m_nMaxMinDisplayTags = ParseConfigInt(ReadSysConfig("Quenda", "MaxMinDisplayTags"));
    gInfo.m_nUIStyle = ParseConfigInt(ReadSysConfig("Quenda", "UIStyle"));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (gInfo.m_nMaxMinDisplayTags != 0) flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    resize(1600, 768);
    // The panes are opened by the program's commands; a context menu listing
    // them (untitled until first shown) would only confuse.
    setContextMenuPolicy(Qt::NoContextMenu);
    SetDocumentTitle(QString());
}

bool CMainFrame::OnCreate() {
    // Language, UI style and the other system values; the language file is
    // chosen here, so texts looked up from now on may come from it.
    ReadSystemConfiguration();

    if (!CreateStatusBar()) return false;
    if (!CreateCommandBars()) return false;
    QDIAG << "[CMainFrame::OnCreate] 1-1";
    // The voice prompt box is created and placed here (voice control).
    CreateSpeechDlg();
    QDIAG << "[CMainFrame::OnCreate] 1-2";
    m_logSplash = new CLog(this);

    m_wndCommProgress = new CCommProgressDlg(m_strCommProgressTitle, this);
    m_wndCommProgress->hide();

    SetCentralView(new CLoggerView(this));

    m_paneManager.CreatePanes();

    SetMessageText(ReadyText(gInfo.m_nLanguage));
    if (gInfo.m_nLanguage == 1)
        m_wndStatusBar->SetPaneText(STATUS_PANE_LOGO, BrandText(gInfo.m_strCompanyName, gInfo.m_nLanguage));
    TranslateMenuBar();

    for (int id : m_paneManager.PaneIds())
        if (id != IDP_MENU_LIST) m_paneManager.ClosePane(id);

    gInfo.m_nFileOpenState = FILE_STATE_FRAME;
    QDIAG << "[CMainFrame::OnCreate] 1-3";
    // Voice control starts here: the recogniser, the voice command table
    // reader and the voice-command thread.
    InitVoiceControl();
    StartVoiceConfigReader();
    StartVoiceCommandThread();
    QDIAG << "[CMainFrame::OnCreate] Start_Thread 1-6";

    RegisterCommands();
    m_commands.Refresh();
    // Menus and toolbars follow the program's state without idle-time
    // updates: a short timer, before a menu opens and after each command.
    m_commands.StartRefreshTimer(200);
    return true;
}

bool CMainFrame::CreateStatusBar() {
    m_wndStatusBar = new CFrameStatusBar(this);
    setStatusBar(m_wndStatusBar);
    // Every start shows the brand text; the English one is set again once
    // the language texts are chosen.
    m_wndStatusBar->SetPaneText(STATUS_PANE_LOGO, BrandText(gInfo.m_strCompanyName, gInfo.m_nLanguage));
    return true;
}

bool CMainFrame::CreateCommandBars() {
    m_nToolbarId = ToolbarResourceFor(gInfo.m_nLanguage, gInfo.m_nUIStyle);
    if (MenuResourceFor(gInfo.m_nLanguage, gInfo.m_nUIStyle) != 0) CreateMenuBar();
    CreateToolBar();
    return m_pStandardBar != nullptr;
}

void CMainFrame::SetDocumentTitle(const QString& name) {
    // A file's "[*]" is shown, not taken for the modified mark.
    QString shown = name.isEmpty() ? QStringLiteral("Untitled") : name;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown + QStringLiteral(" - Quenda"));
}

bool CMainFrame::event(QEvent* event) {
    // A double click on the caption neither maximises nor restores.
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) return true;
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Resize && m_logSplash) m_logSplash->UpdatePosition();
    return handled;
}
