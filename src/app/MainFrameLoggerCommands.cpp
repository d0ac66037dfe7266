// The two logger requests of the frame's own commands: the factory reset
// and the K468 VA configuration read.

#include "app/FrameCommandRules.h"
#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "setup/CommProgressDlg.h"

#include <cstring>

// Other device types return without a message. The request goes out only after the type matches
// and the user has agreed.
void CMainFrame::OnReset() {
    if (gInfo.m_deviceType != FACTORY_RESET_DEVICE_TYPE) return;
    if (!GetPrompts().YesNo(this, GetMsgBoxText("5139401", "Do you want to restore factory setting?"),
                            GetMsgBoxText("51384", "Confirm")))
        return;
    SendRequest({CMD_FACTORY_RESET, SerialRule::Zero, {}}, {TIMER_REPLY, 2600, REPLY_FACTORY_RESET, 2});
}

void CMainFrame::ReadVaConfig() {
    // Cleared before the request is sent, so that bytes of an earlier reply cannot be taken for
    // this one.
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    SendRequest({CMD_VA_READ, SerialRule::Device, {}}, {TIMER_REPLY, 1300, REPLY_VA_READ, 2});
    // The progress window is created in OnCreate, so it may still be null.
    if (m_wndCommProgress) {
        m_wndCommProgress->SetText(GetMsgBoxText("51391", "Read K468-VA configuration..."));
        m_wndCommProgress->show();
    }
}
