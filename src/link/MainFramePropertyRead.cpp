// The first request to a logger just identified: its family's property
// pane is shown and its settings are read (the K792 loggers are asked for
// their working state instead).

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "families/FamilyTraits.h"
#include "link/Requests.h"

void CMainFrame::OnCommProperty() {
    if (RefuseWhileSampling()) return;
    if (m_bTraceOn) ShowPane(IDP_SERIAL_TRACE);
    const int pane = TraitsOf(gInfo.PROP_PANE_TYPE).propertyPane;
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
    if (RefuseWithoutLogger()) return;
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
