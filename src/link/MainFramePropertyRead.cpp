// The first request to a logger just identified: its family's property
// pane is shown and its settings are read (the K792 loggers are asked for
// their working state instead).

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/TextLookup.h"
#include "link/Requests.h"

namespace {

int PropertyPaneOfFamily(int family) {
    switch (family) {
    case LOGGER_K375:
        return IDP_SETUP_K375;
    case LOGGER_K931:
        return IDP_SETUP_K931;
    case LOGGER_GAS:
        return IDP_SETUP_GAS;
    case LOGGER_DMP_V5:
        return IDP_SETUP_DMP_V5;
    case LOGGER_VR295:
    case LOGGER_VR295_B:
        return IDP_SETUP_VR295;
    case LOGGER_VR6291:
        return IDP_SETUP_VR6291;
    case LOGGER_K792:
    case LOGGER_K792_B:
    case LOGGER_K792_C:
    case LOGGER_K792_D:
        return IDP_SETUP_K792;
    case LOGGER_K247:
    case LOGGER_K247_B:
        return IDP_SETUP_K247;
    case LOGGER_K617:
        return IDP_SETUP_K617;
    case LOGGER_K468T2:
        return IDP_SETUP_K468T2;
    case LOGGER_K468T8:
        return IDP_SETUP_K468T8;
    case LOGGER_VR263:
        return IDP_SETUP_VR263;
    default:
        return IDP_SETUP_VR536;
    }
}

} // namespace

void CMainFrame::OnCommProperty() {
    if (RefuseWhileSampling()) return;
    if (m_bTraceOn) ShowPane(IDP_SERIAL_TRACE);
    const int pane = PropertyPaneOfFamily(gInfo.PROP_PANE_TYPE);
    ShowPane(pane);
    if (pane == IDP_SETUP_K792) {
        if (m_bConnected) SendStateCommand(2);
    } else {
        OnProperty();
    }
}

void CMainFrame::OnProperty() {
    if (RefuseWhileSampling()) return;
    if (gInfo.m_bUsbDiskPresent == 1) {
        if (ReadUsbDiskInfo() == 1)
            GetPrompts().Message(this, GetMsgBoxText(kPropertyReadDone.key, kPropertyReadDone.defaultText),
                                 QString(), Prompts::Icon::None);
        return;
    }
    if (!m_bConnected) return;
    const OperationRequest read = PropertyReadRequest();
    if (!SendRequest(read.request, read.wait)) return;
    QDIAG << "property read:" << FrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
    ShowCommProgress(GetMsgBoxText(kPropertyReadText.key, kPropertyReadText.defaultText));
}

void CMainFrame::SendStateCommand(int subCommand) {
    const OperationRequest state = WorkModeRequest(uint8_t(subCommand));
    if (!SendRequest(state.request, state.wait)) return;
    gInfo.m_workMode = uint8_t(subCommand);
}
