// The steps every family's reply handler shares: stream collection, the
// frame check, property replies, package downloads, acknowledgements with
// their messages and follow-up requests, and the K468 VA replies.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "panes/PendingEdits.h"
#include "replies/DialogReply.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "replies/SecondChannel.h"
#include "replies/VaConfigReply.h"
#include "setup/CommProgressDlg.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>

bool CMainFrame::TakeReplyBlock(int nBytes) {
    switch (RouteReplyBlock(gInfo.PROP_PANE_TYPE, nBytes, gInfo.m_expectedReply)) {
    case BlockRoute::Stream:
        CollectStreamBlock(nBytes);
        return false;
    case BlockRoute::Drop:
        return false;
    case BlockRoute::CheckAndAct:
        break;
    }
    gInfo.m_rxLen = nBytes;
    if (IsReplyChecksumValid()) return true;
    // A package of a download cut short (the logger broke its answer off)
    // keeps its whole records: the package walk tells it from one that lost
    // bytes.
    if (gInfo.m_bDownloading && IsCutPackage(gInfo.m_rxFrame, nBytes)) return true;
    // A download whose blocks were refused did not find the logger empty.
    if (LinkTimer(TIMER_DOWNLOAD) && LinkTimer(TIMER_DOWNLOAD)->isActive()) m_bDownloadBlockRefused = true;
    return false;
}

void CMainFrame::CollectStreamBlock(int nBytes) {
    m_bDownloadDataSeen = 1;
    const int start = std::clamp(gInfo.m_downloadLen, 0, DOWNLOAD_BUFFER_SIZE);
    const int room = DOWNLOAD_BUFFER_SIZE - start;
    const int take = std::clamp(std::min(nBytes, int(sizeof gInfo.m_rxFrame)), 0, room);
    std::memcpy(gInfo.m_downloadBuf + start, gInfo.m_rxFrame, size_t(take));
    gInfo.m_downloadLen = start + take;
    QString text = StreamProgressText(gInfo.m_downloadLen);
    if (take < nBytes) {
        QDIAG << "download buffer full:" << nBytes - take << "bytes not kept";
        text += QStringLiteral("\r\n") + StreamBufferFullText();
    }
    MsgDlgUpdate(text, 0);
}

bool CMainFrame::OnPropertyReply(const ReplyMessage& failure) {
    const PropertyDispatchResult r = HandlePropertyReply();
    // A length the handler passes over leaves its request waiting.
    if (r.outcome == PropertyOutcome::Ignored || r.outcome == PropertyOutcome::NoHandler) return false;
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    if (r.outcome == PropertyOutcome::Failed) {
        ShowReplyMessage(failure);
        return false;
    }
    if (m_fillProperties) m_fillProperties(r.pane, m_bConnected != 0);
    return true;
}

void CMainFrame::OnDownloadPackage(int nBytes, int emptyLength, int (CMainFrame::*decode)(int),
                                   const char* noLogsKey, const char* noLogsText) {
    // A package after the download has ended (gone quiet) would change the
    // records behind the saved file's back.
    if (gInfo.m_expectedReply == 0) return;
    switch (ClassifyPackageReply(nBytes, emptyLength)) {
    case PackageReply::Ignore:
        return;
    case PackageReply::NoLogs:
        KillTimer(TIMER_DOWNLOAD);
        KillTimer(TIMER_REPLY);
        MsgDlgUpdate(GetMsgBoxText(noLogsKey, noLogsText), 1);
        return;
    case PackageReply::Package:
        break;
    }
    KillTimer(TIMER_REPLY);
    std::memcpy(gInfo.m_downloadBuf, gInfo.m_rxFrame, size_t(nBytes));
    gInfo.m_downloadLen = nBytes;
    const int before = gInfo.PGECUL;
    // A package dropped on the way (a bad check byte, another code) leaves a
    // gap in the numbers, one cut short lacks records: what came is kept,
    // but the download is no success. An answer the logger began again
    // counts alone.
    if (decode)
        (this->*decode)(nBytes);
    else
        DecodeLogRecords(nBytes);
    MsgDlgUpdate(PackageProgressText(gInfo.PROP_PANE_TYPE, gInfo.PGECUL, gInfo.PGETOTAL), 0);
    if (PackageEndsDownload(before, gInfo.PGECUL, gInfo.PGETOTAL)) {
        KillTimer(TIMER_DOWNLOAD);
        if (m_packageProgress.missing)
            FinishIncompleteDownload();
        else
            FinishDownload();
        return;
    }
    // Packages that stop coming end the download with what arrived.
    SetTimer(TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS);
}

bool CMainFrame::ClockRequestPending() const {
    const QTimer* reply = LinkTimer(TIMER_REPLY);
    return reply && reply->isActive() && IsClockRequest(gInfo.m_txFrame, gInfo.m_txLen);
}

bool CMainFrame::RunAcknowledgement(int nBytes) {
    AckInput in;
    in.family = gInfo.PROP_PANE_TYPE;
    in.code = gInfo.m_rxFrame[FRAME_CODE_OFFSET];
    in.n = nBytes;
    in.status = gInfo.m_rxFrame[FRAME_PARAM_OFFSET];
    in.clockSetPending = ClockRequestPending();
    in.deviceType = gInfo.m_deviceType;
    const AckDecision d = DecideAcknowledgement(in);
    if (!d.handled) return false;
    if (d.killReplyTimer) KillTimer(TIMER_REPLY);
    // Before the message and any follow-up request: they address the logger
    // by the serial it now has.
    if (ConfirmsConfigWrite(in)) AdoptAcknowledgedSerial(gInfo, gInfo.m_txFrame, gInfo.m_txLen);
    // The count the logger reported is gone with its logs: a later download
    // is not held against it. A delete refused or unanswered keeps it.
    if (ConfirmsDelete(in)) gInfo.m_logCount = 0;
    if (d.hideProgress) HideCommProgress();
    if (d.clearExpectedReply) gInfo.m_expectedReply = 0;
    if (d.progressText.key && m_wndCommProgress) m_wndCommProgress->SetText(LookUp(d.progressText));
    const int answer = ShowReplyMessage(d.message);
    switch (d.followUp) {
    case ReplyFollowUp::None:
        break;
    case ReplyFollowUp::OfferDelete:
        if (gInfo.m_bShowDeleteDialog) OnLogDelAuto();
        break;
    case ReplyFollowUp::DeleteOnOk:
        if (answer == IDOK) RequestDeleteLogs();
        break;
    case ReplyFollowUp::SendTimeSync:
        SendTimeSync();
        break;
    case ReplyFollowUp::SendSetInterval:
        SendSetConfigAfterTimeSync();
        break;
    }
    return true;
}

int CMainFrame::ShowReplyMessage(const ReplyMessage& message) {
    const QString text = LookUp(message.text);
    const QString appTitle = QCoreApplication::applicationName();
    switch (message.show) {
    case ReplyShow::None:
        return IDOK;
    case ReplyShow::MsgDlg: {
        CMsgDlg dlg(this);
        dlg.SetMsgText(text);
        return dlg.DoModal();
    }
    case ReplyShow::AppBox:
        GetPrompts().Message(this, text, appTitle, Prompts::Icon::None);
        return IDOK;
    case ReplyShow::AppError:
        GetPrompts().Message(this, text, appTitle, Prompts::Icon::Error);
        return IDOK;
    case ReplyShow::AppInfo:
        GetPrompts().Message(this, text, appTitle, Prompts::Icon::Information);
        return IDOK;
    case ReplyShow::FrameBox:
        GetPrompts().Message(this, text, QString(), Prompts::Icon::None);
        return IDOK;
    }
    return IDOK;
}

void CMainFrame::OnVaReply(int nBytes) {
    const uint8_t code = gInfo.m_rxFrame[FRAME_CODE_OFFSET];
    KillTimer(TIMER_REPLY);
    if (code == REPLY_VA_WRITE) {
        // The dialog reports the result itself.
        SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, VA_REPLY_WRITTEN, VA_REPLY_WRITTEN);
        return;
    }
    HideCommProgress();
    ApplyVaConfig(ParseVaConfigReply(gInfo.m_rxFrame, nBytes));
    SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, VA_REPLY_READ, VA_REPLY_READ);
}

void CMainFrame::MarkSecondChannel(uint16_t deviceCode) {
    ::MarkSecondChannel(deviceCode);
}
