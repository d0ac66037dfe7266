// The reply handlers of the families that download package by package:
// VR536 (1), VR536-B (9), K468 VA (12), K617 (13) and K468 T8 (17).

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "replies/ReplyDecisions.h"
#include "replies/VaConfigReply.h"

#include <cstring>

namespace {

constexpr uint8_t REPLY_REALTIME = 'h';

const ReplyMessage kFailed003 = {ReplyShow::MsgDlg, {"51392", "ERROR003:Failed, please try again."}};
const ReplyMessage kFailedPlain = {ReplyShow::MsgDlg, {"51396", "Failed, please try again."}};

uint8_t ReplyCode() {
    return gInfo.m_rxFrame[FRAME_CODE_OFFSET];
}

} // namespace

int CMainFrame::RS232_PROC_T1(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (ReplyCode()) {
    case REPLY_CONFIG:
        if (!OnPropertyReply(kFailed003)) break;
        // The first read of a VA-capable model also reads its analog inputs.
        if ((nBytes == 101 || nBytes == 121) && (gInfo.m_deviceType == 51 || gInfo.m_deviceType == 53) &&
            gInfo.m_bFirstPropertyRead) {
            ReadVaConfig();
            gInfo.m_bFirstPropertyRead = 0;
        }
        break;
    case REPLY_STATE:
        OnDownloadPackage(nBytes, 21);
        break;
    case REPLY_CLOCK:
        if (RunAcknowledgement(nBytes)) break;
        // The manual records: one package.
        switch (ClassifyPackageReply(nBytes, 26)) {
        case PackageReply::Ignore:
            break;
        case PackageReply::NoLogs:
            KillTimer(TIMER_REPLY);
            MsgDlgUpdate(GetMsgBoxText("51397", "\r\nNo MANU logs."), 1);
            break;
        case PackageReply::Package:
            KillTimer(TIMER_REPLY);
            std::memcpy(gInfo.m_downloadBuf, gInfo.m_rxFrame, size_t(nBytes));
            gInfo.m_downloadLen = nBytes;
            DecodeManualLogs(nBytes);
            FinishDownload();
            break;
        }
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

int CMainFrame::RS232_PROC_T9(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (ReplyCode()) {
    case REPLY_CONFIG:
        OnPropertyReply(kFailed003);
        break;
    case REPLY_STATE:
        OnDownloadPackage(nBytes, 21);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

int CMainFrame::RS232_PROC_T12(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (ReplyCode()) {
    case REPLY_CONFIG:
        if (!OnPropertyReply(kFailed003)) break;
        if (gInfo.m_bFirstPropertyRead) {
            ReadVaConfig();
            gInfo.m_bFirstPropertyRead = 0;
        }
        break;
    case REPLY_STATE:
        OnDownloadPackage(nBytes, 21);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    case REPLY_VA_WRITE:
    case REPLY_VA_READ:
        OnVaReply(nBytes);
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

int CMainFrame::RS232_PROC_T13(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (ReplyCode()) {
    case REPLY_CONFIG:
        OnPropertyReply(kFailedPlain);
        break;
    case REPLY_CLOCK:
        // The packages of this family arrive as clock-code replies.
        if (!RunAcknowledgement(nBytes)) OnDownloadPackage(nBytes, 21);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

int CMainFrame::RS232_PROC_K468_T8_V1(int nBytes) {
    static int receiveCount = 0;
    if (nBytes < 10 &&
        RouteReplyBlock(gInfo.PROP_PANE_TYPE, nBytes, gInfo.m_expectedReply) == BlockRoute::Drop)
        QDIAG << "K468_T8_V1: READBUFF data <10";
    if (nBytes >= 10 && gInfo.m_rxFrame[FRAME_CODE_OFFSET] == REPLY_REALTIME)
        QDIAG << QStringLiteral("K468_T8_V1 Re:%1 : ").arg(++receiveCount)
              << FrameHexText(gInfo.m_rxFrame, nBytes);
    if (!TakeReplyBlock(nBytes)) {
        if (nBytes >= 10) QDIAG << "K468_T8_V1:CRC ERROR";
        return 0;
    }
    switch (ReplyCode()) {
    case REPLY_CONFIG:
        OnPropertyReply(kFailedPlain);
        break;
    case REPLY_STATE:
        OnDownloadPackage(nBytes, 21);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    default:
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}
