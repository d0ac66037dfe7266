// The reply handlers of the families that download package by package:
// VR536 (1), VR536-B (9), K468 VA (12), K617 (13) and K468 T8 (17). One
// handler serves them all; each family's shape says where they differ.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "replies/ReplyDecisions.h"
#include "replies/VaConfigReply.h"

#include <cstring>

// What a clock-code reply ('\') is besides an acknowledgement.
enum class PackageClockReply {
    None,
    ManualLogs, // the one package of manual records (family 1)
    Packages,   // the download packages (family 13)
};

// The family tables below fill this by position, so the order of the fields matters: a new field
// belongs at the end with a default, or the existing tables change meaning.
struct PackageReplyShape {
    ReplyMessage propertyFailed;
    // The first good property reply also reads the analog inputs.
    bool (*readsVaConfig)(int nBytes) = nullptr;
    bool statePackages = true; // 'X' carries the download packages
    PackageClockReply clock = PackageClockReply::None;
    bool vaReplies = false; // 0xA5 and 0xA7 are taken
    bool traced = false;    // the real-time blocks go to the diagnostics
};

namespace {

const ReplyMessage kFailed003 = {ReplyShow::MsgDlg, {"51392", "ERROR003:Failed, please try again."}};
const ReplyMessage kFailedPlain = {ReplyShow::MsgDlg, {"51396", "Failed, please try again."}};

// RunPackageFamilyReply asks this after OnPropertyReply, so m_deviceType is the code as that call
// left it. A 101-byte reply with code 51 passes; a 99-byte one does not.
bool VaCapableFirstRead(int nBytes) {
    return (nBytes == 101 || nBytes == 121) && (gInfo.m_deviceType == 51 || gInfo.m_deviceType == 53);
}

bool AlwaysVa(int) {
    return true;
}

const PackageReplyShape kVR536 = {kFailed003, VaCapableFirstRead, true, PackageClockReply::ManualLogs};
const PackageReplyShape kVR536B = {kFailed003};
const PackageReplyShape kK468VA = {kFailed003, AlwaysVa, true, PackageClockReply::None, true};
// With statePackages false, an 'X' reply of this family goes to RunAcknowledgement, and its
// download packages are looked for under the clock code instead.
const PackageReplyShape kK617 = {kFailedPlain, nullptr, false, PackageClockReply::Packages};
const PackageReplyShape kK468T8 = {kFailedPlain, nullptr, true, PackageClockReply::None, false, true};

uint8_t ReplyCode() {
    return gInfo.m_rxFrame[FRAME_CODE_OFFSET];
}

} // namespace

void CMainFrame::OnManualLogsReply(int nBytes) {
    // An ignored reply leaves TIMER_REPLY running, so the wait goes on. The other two results stop
    // the timer first, because each of them ends the request.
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
}

// Called before TakeReplyBlock, so that blocks which are then rejected are traced as well. The
// counter therefore numbers the real-time blocks of at least 10 bytes that arrived, not the
// samples stored.
void CMainFrame::TraceSampleBlock(int nBytes) {
    if (nBytes < 10 &&
        RouteReplyBlock(gInfo.PROP_PANE_TYPE, nBytes, gInfo.m_expectedReply) == BlockRoute::Drop)
        QDIAG << "K468_T8_V1: READBUFF data <10";
    if (nBytes >= 10 && gInfo.m_rxFrame[FRAME_CODE_OFFSET] == REPLY_REALTIME)
        QDIAG << QStringLiteral("K468_T8_V1 Re:%1 : ").arg(++m_nSampleBlocksTraced)
              << FrameHexText(gInfo.m_rxFrame, nBytes);
}

// Returns 0 when TakeReplyBlock does not accept the block and 1 once the reply has been handed on.
// The code picks the handler, and the shape decides whether a code has a special meaning for this
// family.
int CMainFrame::RunPackageFamilyReply(int nBytes, const PackageReplyShape& shape) {
    if (shape.traced) TraceSampleBlock(nBytes);
    if (!TakeReplyBlock(nBytes)) {
        if (shape.traced && nBytes >= 10) QDIAG << "K468_T8_V1:CRC ERROR";
        return 0;
    }
    const uint8_t code = ReplyCode();
    if (code == REPLY_CONFIG) {
        // The tests run left to right: a failed property reply never reaches the shape's check,
        // and the flag is cleared only when the analog inputs are really asked for. A reply whose
        // length does not qualify leaves the flag set for a later one.
        if (OnPropertyReply(shape.propertyFailed) && shape.readsVaConfig && shape.readsVaConfig(nBytes) &&
            gInfo.m_bFirstPropertyRead) {
            ReadVaConfig();
            gInfo.m_bFirstPropertyRead = 0;
        }
    } else if (code == REPLY_STATE && shape.statePackages) {
        OnDownloadPackage(nBytes, 21);
    } else if (code == REPLY_CLOCK && shape.clock != PackageClockReply::None) {
        // The clock code is shared by the acknowledgement and the records, so the acknowledgement
        // is tried first. What it does not take is read as manual logs or as a package, depending
        // on the shape.
        if (RunAcknowledgement(nBytes)) return 1;
        if (shape.clock == PackageClockReply::ManualLogs)
            OnManualLogsReply(nBytes);
        else
            OnDownloadPackage(nBytes, 21);
    } else if (code == REPLY_REALTIME) {
        StoreRealtimeSample(nBytes);
    } else if ((code == REPLY_VA_WRITE || code == REPLY_VA_READ) && shape.vaReplies) {
        OnVaReply(nBytes);
    } else {
        // Codes that the shape switched off also end here, such as a VA code when vaReplies is
        // false or a clock code when clock is None.
        RunAcknowledgement(nBytes);
    }
    return 1;
}

int CMainFrame::RS232_PROC_T1(int nBytes) {
    return RunPackageFamilyReply(nBytes, kVR536);
}

int CMainFrame::RS232_PROC_T9(int nBytes) {
    return RunPackageFamilyReply(nBytes, kVR536B);
}

int CMainFrame::RS232_PROC_T12(int nBytes) {
    return RunPackageFamilyReply(nBytes, kK468VA);
}

int CMainFrame::RS232_PROC_T13(int nBytes) {
    return RunPackageFamilyReply(nBytes, kK617);
}

int CMainFrame::RS232_PROC_K468_T8_V1(int nBytes) {
    return RunPackageFamilyReply(nBytes, kK468T8);
}
