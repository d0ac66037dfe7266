// Closing the main frame.

#include "base/GlobalInfo.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/TextLookup.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QSettings>

// Language 1 sends text id 51001 through the lookup together with the English sentence; every
// other language value gets the Chinese sentence directly.
static QString RealtimeCloseText(int language) {
    if (language == 1)
        return GetMsgBoxText("51001",
                             "Quenda is reading data in realtiem mode, please stop it, and then exit the "
                             "program.");
    return QStringLiteral("记录仪正在实时采集数据，请先停止实时数据采集，然后再退出程序！");
}

// The result decides whether closeEvent lets the window go. State 4 is checked before anything is
// written, so a refused close leaves the stored settings as they were.
bool CMainFrame::OnClose() {
    if (gInfo.m_opState == 4) {
        CMsgDlg dlg(this);
        dlg.SetMsgText(RealtimeCloseText(gInfo.m_nLanguage));
        dlg.DoModal();
        return false;
    }
    // Kept for the user's next look at them; start-up does not load them.
    QSettings settings;
    settings.beginGroup(QStringLiteral("CommandBars"));
    // Qt identifies toolbars and docks in this blob by object name, which is why CreateToolBar
    // names its bar.
    settings.setValue(QStringLiteral("State"), saveState());
    settings.setValue(QStringLiteral("Toolbar"), m_nToolbarId);
    settings.setValue(QStringLiteral("MenuBar"), m_pMenuBar != nullptr);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("NormalLayout"));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    QList<QVariant> shown;
    for (int id : m_paneManager.PaneIds())
        if (m_paneManager.IsVisible(id)) shown.append(id);
    settings.setValue(QStringLiteral("VisiblePanes"), shown);
    for (int id : m_paneManager.PaneIds())
        settings.setValue(QStringLiteral("Pane%1/Area").arg(id), int(dockWidgetArea(m_paneManager.Dock(id))));
    settings.endGroup();
    // Writes the values out now instead of leaving it to a later event loop pass, which may not
    // come while closing.
    settings.sync();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!OnClose()) {
        // SwitchUIStyle asks for the restart before the close is queued, so a refused close has to
        // drop that request again.
        theApp.CancelRestart();
        event->ignore();
        return;
    }
    // Reached only by an accepted close; after a refused one the timer must keep menus and
    // toolbars up to date.
    m_commands.StopRefreshTimer();
    QMainWindow::closeEvent(event);
}
