// The reply handlers of the families that download one raw stream under
// 'X': VR295-B (3), VR6291 (4), K247 (5, 6), K468 T2 (16) and VR263 (18).
// Their acknowledgements are told in ReplyDecisions.

#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "replies/ReplyDecisions.h"

namespace {

int StreamFamilyReply(CMainFrame* frame, int nBytes, const ReplyMessage& propertyFailure) {
    if (!frame->TakeReplyBlock(nBytes)) return 0;
    if (gInfo.m_rxFrame[FRAME_CODE_OFFSET] == REPLY_CONFIG)
        frame->OnPropertyReply(propertyFailure);
    else
        frame->RunAcknowledgement(nBytes);
    return 1;
}

} // namespace

int CMainFrame::RS232_PROC_T3(int nBytes) {
    return StreamFamilyReply(this, nBytes, {ReplyShow::AppBox, {"51420", "COMM error!"}});
}

int CMainFrame::RS232_PROC_T4(int nBytes) {
    return StreamFamilyReply(
        this, nBytes,
        {ReplyShow::AppBox,
         {"51429", "An error occured when reading configuration from the logger. Please try again."}});
}

int CMainFrame::RS232_PROC_T16(int nBytes) {
    // Every length is read.
    return StreamFamilyReply(this, nBytes, {});
}

int CMainFrame::RS232_PROC_T18(int nBytes) {
    return StreamFamilyReply(this, nBytes, {ReplyShow::AppBox, {"51420", "COMM error, code 05."}});
}

int CMainFrame::RS232_PROC_K247(int nBytes) {
    const ReplyMessage failure = {ReplyShow::AppBox, {"51420", "COMM error,code 05."}};
    if (!TakeReplyBlock(nBytes)) return 0;
    if (gInfo.m_rxFrame[FRAME_CODE_OFFSET] != REPLY_CONFIG) {
        RunAcknowledgement(nBytes);
        return 1;
    }
    // The layout variant is the one this reply names: a variant of a K247
    // connected before would pick the wrong end of the next download.
    const int32_t held = gInfo.m_nK247SubType;
    gInfo.m_nK247SubType = 0;
    if (!OnPropertyReply(failure)) gInfo.m_nK247SubType = held;
    return 1;
}
