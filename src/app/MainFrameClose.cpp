// Closing the main frame.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QSettings>

#include <algorithm>
#include <vector>

static QString RealtimeCloseText(int language) {
    if (language == 1)
        return GetMsgBoxText("51001",
                             "Quenda is reading data in realtiem mode, please stop it, and then exit the "
                             "program.");
    return QStringLiteral("记录仪正在实时采集数据，请先停止实时数据采集，然后再退出程序！");
}

bool CMainFrame::OnClose() {
    if (gInfo.m_opState == 4) {
        CMsgDlg dlg(this);
        dlg.SetMsgText(RealtimeCloseText(gInfo.m_nLanguage));
        dlg.DoModal();
        return false;
    }
    // Restored at the next start (RestoreLayout).
    QSettings settings;
    settings.beginGroup(QStringLiteral("CommandBars"));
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
    settings.sync();
    return true;
}

void CMainFrame::RestoreLayout() {
    QSettings settings;
    const QByteArray state = settings.value(QStringLiteral("CommandBars/State")).toByteArray();
    // A layout saved with other command bars (another language or UI
    // style) would misplace this one's.
    if (state.isEmpty() || settings.value(QStringLiteral("CommandBars/Toolbar")).toInt() != m_nToolbarId)
        return;
    std::vector<int> shown;
    for (int id : m_paneManager.PaneIds())
        if (m_paneManager.IsVisible(id)) shown.push_back(id);
    restoreState(state);
    for (int id : m_paneManager.PaneIds()) {
        if (std::find(shown.begin(), shown.end(), id) != shown.end())
            m_paneManager.ShowPane(id);
        else
            m_paneManager.ClosePane(id);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!OnClose()) {
        theApp.CancelRestart();
        event->ignore();
        return;
    }
    m_commands.StopRefreshTimer();
    QMainWindow::closeEvent(event);
}
