// The frame's part of the K375 and K931 setup: their writers, the WIFI
// dialog and the channel setup pane, and the requests those send.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/RequestsChannelSetup.h"
#include "panes/PropertiesPane.h"
#include "setup/ConfigWriter.h"
#include "setup/DialogRequests.h"
#include "setup/K375CSDlg.h"
#include "setup/K931WIFIDlg.h"

namespace {

// The values a request cannot carry, numbered under the invalid-settings
// heading.
void ShowRefused(QWidget* parent, const std::vector<QString>& refused) {
    QString text = WriterText({"51368", "Configuration is invalid."});
    for (size_t i = 0; i < refused.size(); ++i)
        text += QStringLiteral("\r\n") + QString::number(i + 1) + QStringLiteral(". ") + refused[i];
    CMsgDlg dlg(parent);
    dlg.SetMsgText(text);
    dlg.DoModal();
}

} // namespace

void CMainFrame::SyncConfig_K375() {
    RunConfigWriter(kConfigWriter_K375);
}

void CMainFrame::SyncConfig_K931() {
    RunConfigWriter(kConfigWriter_K931);
}

void CMainFrame::RegisterWifiAndChannelSetup() {
    m_commands.SetHandler(ID_WIFI_SETUP, [this] { OnWifiSetup(); });
    PaneManager().SetFactory(IDP_CHANNELS_SETUP, [](QWidget* parent) { return new CK375_CSDlg(parent); });
    PaneManager().SetFactory(IDP_SETUP_K375,
                             [](QWidget* parent) { return new CPropertiesPane_K375(parent); });
    PaneManager().SetFactory(IDP_SETUP_K931, [this](QWidget* parent) {
        auto* pane = new CPropertiesPane_K931(parent);
        pane->m_onWifi = [this, pane] {
            if (gInfo.m_bRealtime) return;
            CK931WIFIDlg dlg(pane);
            GetPrompts().RunDialog(&dlg);
        };
        return pane;
    });
}

void CMainFrame::OnWifiSetup() {
    if (gInfo.m_bRealtime) return;
    CK931WIFIDlg dlg(this);
    GetPrompts().RunDialog(&dlg);
}

// A setup request with no logger connected would leave its unanswered
// wait to the connect fallback, which scans the ports: it is not sent. The
// WIFI frame carries the network key: it never goes to the diagnostics.
bool CMainFrame::SendConnectedRequest(QWidget* dialog, const DialogRequest& request) {
    if (RefuseWithoutLogger(dialog)) return false;
    if (!request.refused.empty()) {
        ShowRefused(dialog, request.refused);
        return false;
    }
    return SendRequest(request.op.request, request.op.wait);
}

bool CMainFrame::ReadChannelSetup_K375() {
    return SendConnectedRequest(qobject_cast<QWidget*>(gInfo.m_hChannelSetupDlg.data()),
                                {{}, ChannelSetupReadRequest()});
}
