// Family 2 (VR295): its replies and the time-sync chain that follows a
// configuration write: the refresh interval, then the logger clock.

#include "app/MainFrame.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "replies/ReplyDecisions.h"

namespace {

const ReplyMessage kNoFailure{};

} // namespace

int CMainFrame::RS232_PROC_T2(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (gInfo.m_rxFrame[FRAME_CODE_OFFSET]) {
    case REPLY_CONFIG: {
        OnPropertyReply(kNoFailure);
        // The result of OnPropertyReply is not looked at, so the interval is asked for after a
        // failed property reply too.
        const OperationRequest read = ReadIntervalRequest();
        SendRequest(read.request, read.wait);
        break;
    }
    case REPLY_READ_INTERVAL:
        KillTimer(TIMER_REPLY);
        // The wait has already ended here. A reply of another length or parameter leaves
        // m_sampleInterval as it was and the pane unrefreshed.
        if (nBytes == 25 && gInfo.m_rxFrame[FRAME_PARAM_OFFSET] == 1) {
            gInfo.m_sampleInterval = gInfo.m_rxFrame[16];
            if (m_fillProperties) m_fillProperties(IDP_SETUP_VR295, m_bConnected != 0);
        }
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

void CMainFrame::SendSetConfigAfterTimeSync() {
    const OperationRequest set = SetIntervalRequest(gInfo.m_sampleInterval);
    // The progress text appears only when SendRequest reports success, so a refused request shows
    // no operation in progress.
    if (!SendRequest(set.request, set.wait)) return;
    ShowCommProgress(LookUp(kSetIntervalProgress));
}
