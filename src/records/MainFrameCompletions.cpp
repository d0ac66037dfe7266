// The main frame's download completions: the decoded records are saved and
// shown, and the message dialog of the download ends with the result.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/ChannelStatistics.h"
#include "records/Completions.h"
#include "records/LoggerDoc.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"

#include <algorithm>

namespace {

CompletionContext CurrentContext() {
    CompletionContext c;
    c.announcedRecords = uint32_t(std::max(gInfo.m_logCount, 0));
    c.deviceType = gInfo.m_deviceType;
    c.family = gInfo.PROP_PANE_TYPE;
    c.channelCount = gInfo.CHNUM;
    std::copy(std::begin(gInfo.CHTYPES), std::end(gInfo.CHTYPES), c.channelTypes.begin());
    return c;
}

// True when records were lost: no answer of the logger came whole.
bool DecodeCollectedStream(CMainFrame* frame, Completion c) {
    const int n = std::clamp<int>(gInfo.m_downloadLen, 0, DOWNLOAD_BUFFER_SIZE);
    gInfo.LOGNUM = 0;
    const StreamDecodeResult r = DecodeDownloadStream(
        c, std::span<const uint8_t>(gInfo.m_downloadBuf, size_t(n)), CurrentContext(), SharedRecordTable());
    for (const StreamFrame& f : r.dropped)
        QDIAG << "reply" << Qt::hex << f.code << Qt::dec << "of" << f.length << "bytes at" << f.offset
              << "of the download stream dropped: it is no part of the download";
    gInfo.LOGNUM = r.count;
    if (r.lastPackage) gInfo.PGECUL = *r.lastPackage;
    // One message for the whole download, however many blocks had no clock.
    if (r.invalidTimeBlocks > 0)
        GetPrompts().Message(frame, InvalidLogTimeText(c), QString(), Prompts::Icon::None);
    return r.cutShort || r.packageMissing;
}

void ApplyCombinedTHRule(Completion c) {
    switch (CompletionCombinedTHRule(c)) {
    case CombinedTHRule::ByModel:
        SuspendCombinedTHForModel(DeviceSerialText());
        break;
    case CombinedTHRule::SerialVR29:
        if (SuspendsCombinedTHByVR29Rule(gInfo.m_deviceType, DeviceSerialText())) gInfo.m_bShowTHCombined = 0;
        break;
    case CombinedTHRule::None:
        break;
    }
}

// Saves the records and shows the file list; false when no file was
// written. The message dialog of the download is the place of the failure
// text, so no second dialog opens over it.
bool SaveDownloadedRecords(CMainFrame* frame) {
    const SaveResult saved = SaveSharedRecords(false);
    if (saved.status != SaveStatus::Saved) return false;
    if (CCommProgressDlg* progress = frame->CommProgress()) progress->SetText(saved.progressText);
    if (!frame->RunCommandHandler(ID_LOG_FILELIST)) frame->ShowFileListAfterOperation();
    return true;
}

void RunCompletion(CMainFrame* frame, Completion c) {
    bool cutShort = false;
    if (c != Completion::FinishDownload && c != Completion::Incomplete)
        cutShort = DecodeCollectedStream(frame, c);
    ApplyCombinedTHRule(c);

    const uint32_t records = gInfo.LOGNUM;
    // What arrived of a stream cut off is saved, but never called complete.
    DownloadOutcome outcome;
    outcome.lost = cutShort || frame->m_bDownloadLinkLost;
    // Frames of the download came, none whole enough to give a record.
    outcome.refused = frame->m_bDownloadBlockRefused || (cutShort && records == 0);
    QString text = DownloadResultText(c, records, outcome);
    if (records > 0 || c == Completion::FinishDownload) ComputeChannelStatistics();
    if (records > 0 && !SaveDownloadedRecords(frame))
        text =
            GetMsgBoxText("51332", "\r\n Save Failed. File Path no found, Please configuration download path "
                                   "or delete file quenda.ini.");

    MsgDlgUpdate(text, 1);
    if (CompletionSetsStandby(c)) gInfo.m_opState = 2;
    if (CompletionEndsReplyWait(c)) gInfo.m_expectedReply = 0;
    frame->RedrawChart();
    frame->GetActiveDocument()->SetTitle(gInfo.m_strFileName);
}

} // namespace

void CMainFrame::FinishDownload() {
    RunCompletion(this, Completion::FinishDownload);
}

void CMainFrame::FinishIncompleteDownload() {
    RunCompletion(this, Completion::Incomplete);
}

void CMainFrame::EndDownload_T2() {
    RunCompletion(this, Completion::T2);
}

void CMainFrame::FinishPackedDownload() {
    RunCompletion(this, Completion::PackedBlocks);
}

void CMainFrame::CheckPackedDownloadEnd() {
    RunCompletion(this, Completion::PackedFrame);
}

void CMainFrame::EndDownload_T20() {
    RunCompletion(this, Completion::T20);
}

void CMainFrame::EndDownload_T7() {
    RunCompletion(this, Completion::T7);
}

void CMainFrame::EndDownload_T21() {
    RunCompletion(this, Completion::T21);
}

void CMainFrame::EndDownload_T18() {
    RunCompletion(this, Completion::T18);
}

void CMainFrame::EndDownload_K247_10() {
    RunCompletion(this, Completion::K247_10);
}

void CMainFrame::EndDownload_K247_50() {
    RunCompletion(this, Completion::K247_50);
}

void CMainFrame::EndDownload_K247() {
    // Family 6 sends block streams.
    if (gInfo.PROP_PANE_TYPE == LOGGER_K247_B) {
        EndDownload_K247B();
        return;
    }
    RunCompletion(this, Completion::K247);
}

void CMainFrame::EndDownload_K247B() {
    RunCompletion(this, Completion::K247B);
}
