// The reply handler of the K792 loggers (families 7, 25 and 32): the
// working mode that opens the connection, the property reply with the
// temperature unit some models keep apart, the configuration write, the
// paged download, real-time samples, deletes, and the replies of the GSM,
// GPRS and GPRS-printer dialogs.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/ResourceIds.h"
#include "app/StatusBar.h"
#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "panes/PendingEdits.h"
#include "replies/DialogReply.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions_K792.h"

#include <QTimer>

namespace {

uint8_t Byte(int offset) {
    return gInfo.m_rxFrame[offset];
}

bool TimerRuns(const CMainFrame& frame, int id) {
    const QTimer* t = frame.LinkTimer(id);
    return t && t->isActive();
}

// The delete waits for its answer: 'r' (family 7) or 'Y' (the later series).
bool DeletePending(const CMainFrame& frame) {
    const uint8_t sent = gInfo.m_txFrame[FRAME_CODE_OFFSET];
    return TimerRuns(frame, TIMER_REPLY) && (sent == CMD_DELETE_LOGS || sent == CMD_DOWNLOAD_PAGED);
}

bool PagedDownloadPending(const CMainFrame& frame) {
    return TimerRuns(frame, TIMER_DOWNLOAD) && gInfo.m_expectedReply == REPLY_PAGED;
}

// A request other than the working mode waits for its answer.
bool OtherRequestPending(const CMainFrame& frame) {
    const bool waiting = TimerRuns(frame, TIMER_REPLY) || TimerRuns(frame, TIMER_DOWNLOAD);
    return waiting && gInfo.m_txFrame[FRAME_CODE_OFFSET] != CMD_WORK_MODE;
}

void SetChannelTextsFromKinds() {
    for (uint32_t i = 0; i < gInfo.CHNUM && i < uint32_t(MAX_CHANNELS); ++i)
        SetChannelType(int(i), char(gInfo.CHTYPES[i]));
}

void ShowFailure(CMainFrame* frame, const QString& text) {
    CMsgDlg dlg(frame);
    dlg.SetMsgText(text);
    dlg.DoModal();
}

} // namespace

int CMainFrame::RS232_PROC_K792(int nBytes) {
    if (!TakeReplyBlock(nBytes)) return 0;
    switch (Byte(FRAME_CODE_OFFSET)) {
    case REPLY_CONFIG:
        OnK792PropertyReply(nBytes);
        break;
    case REPLY_TEMP_UNIT_READ:
        OnK792UnitReply(nBytes);
        break;
    case REPLY_WRITE_CONFIG:
        OnK792ConfigWritten(nBytes);
        break;
    case REPLY_STATE:
        OnK792WorkMode(nBytes);
        break;
    case REPLY_PAGED:
        OnK792PagedReply(nBytes);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    case REPLY_GSM_READ:
    case REPLY_NET_READ:
    case REPLY_GPRS_PRINT_READ_1:
    case REPLY_GPRS_PRINT_READ_2:
    case REPLY_GPRS_PRINT_READ_3:
        OnK792DialogReply(nBytes);
        break;
    default:
        if (!RunAcknowledgement(nBytes))
            QDIAG << "K792: reply" << Qt::hex << Byte(FRAME_CODE_OFFSET) << "not taken";
        break;
    }
    return 1;
}

void CMainFrame::OnK792PropertyReply(int nBytes) {
    QDIAG << nBytes;
    const bool setsChannels = K792PropertySetsChannels(nBytes, gInfo.m_deviceType);
    if (!OnPropertyReply(kK792PropertyFailed) || !setsChannels) return;
    MarkSecondChannel(gInfo.m_deviceType);
    for (uint32_t i = 0; i < gInfo.CHNUM && i < uint32_t(MAX_CHANNELS); ++i)
        QDIAG << "channel" << i << "kind" << gInfo.CHTYPES[i] << gInfo.CHTITLE[i];
    SetChannelTextsFromKinds();
    if (K792KeepsUnitApart(gInfo.m_deviceType)) SendK792Request(ReadTempUnitRequest());
}

void CMainFrame::OnK792UnitReply(int nBytes) {
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    uint8_t unit = 0;
    if (!ReadTempUnitReply(gInfo.m_rxFrame, nBytes, unit)) {
        // The channels keep the unit they had; the user is told.
        ShowReplyMessage(kK792PropertyFailed);
        return;
    }
    gInfo.m_tempUnit = unit;
    ApplyChannelKinds(TempUnitKinds(gInfo.m_deviceType, unit));
    SetChannelTextsFromKinds();
    if (m_fillProperties) m_fillProperties(IDP_SETUP_K792, m_bConnected != 0);
}

void CMainFrame::OnK792ConfigWritten(int nBytes) {
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    const K792WriteStep step = K792WriteAck(nBytes, Byte(FRAME_PARAM_OFFSET), gInfo.m_deviceType);
    // Taken: the logger now answers to the serial the write carried, also
    // for the unit request that may follow.
    if (step != K792WriteStep::Refused) AdoptAcknowledgedSerial(gInfo, gInfo.m_txFrame, gInfo.m_txLen);
    switch (step) {
    case K792WriteStep::Refused:
        ShowReplyMessage(kK792SetupFailed);
        return;
    case K792WriteStep::Confirmed:
        ShowReplyMessage(kK792SetupDone);
        return;
    case K792WriteStep::SendUnit:
        // The unit's own confirmation ('c') ends the write.
        SendK792Request(SetTempUnitRequest(gInfo.m_tempUnit));
        return;
    }
}

void CMainFrame::OnK792WorkMode(int nBytes) {
    // A late repeat of an answered mode request must not end the wait of
    // the request sent since.
    if (OtherRequestPending(*this)) {
        QDIAG << "K792: 'X' while another request waits";
        return;
    }
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    // A mode the logger refused is not shown as taken.
    if (!K792WorkModeConfirmed(nBytes, Byte(FRAME_PARAM_OFFSET))) {
        ShowReplyMessage(kK792WorkModeFailed);
        return;
    }
    gInfo.m_opState = gInfo.m_workMode;
    if (CFrameStatusBar* bar = StatusBarPanes())
        bar->SetPaneText(K792_WORK_MODE_STATUS_PANE, LookUp(K792WorkModeText(gInfo.m_workMode)));
    if (gInfo.m_bFirstPropertyRead == 1) {
        ShowPane(IDP_SETUP_K792);
        OnProperty();
        gInfo.m_bFirstPropertyRead = 0;
    }
}

void CMainFrame::OnK792PagedReply(int nBytes) {
    const uint8_t status = Byte(FRAME_PARAM_OFFSET);
    if (DeletePending(*this)) {
        if (nBytes != 21) return;
        const AckDecision d = K792DeleteAck(status);
        KillTimer(TIMER_REPLY);
        HideCommProgress();
        gInfo.m_expectedReply = 0;
        ShowReplyMessage(d.message);
        return;
    }
    // Only a download that waits for it starts the package stream.
    if (!::PagedDownloadPending(*this)) {
        QDIAG << "K792: 'Z' while no download waits";
        return;
    }
    KillTimer(TIMER_DOWNLOAD);
    switch (ClassifyK792PagedReply(nBytes, status)) {
    case K792PagedStart::Failed:
        gInfo.m_expectedReply = 0;
        MsgDlgUpdate(GetMsgBoxText("51401", "\r\nFailed."), 1);
        return;
    case K792PagedStart::NoLogs:
        gInfo.m_expectedReply = 0;
        MsgDlgUpdate(GetMsgBoxText("51324", "No logs."), 1);
        return;
    case K792PagedStart::Packages:
        RequestNextPackage();
        gInfo.m_expectedReply = REPLY_STREAM;
        return;
    }
}

void CMainFrame::OnK792DialogReply(int nBytes) {
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    gInfo.m_expectedReply = 0;
    const uint8_t code = Byte(FRAME_CODE_OFFSET);
    const bool ok = Byte(FRAME_PARAM_OFFSET) == 1;
    if (code == REPLY_GSM_READ) {
        if (!ok)
            return ShowFailure(this,
                               QStringLiteral("\r\nFailed to get GSM setup information. Please try again!"));
        StoreGsmReply(nBytes);
        SendDialogReply(gInfo.m_hGsmDlg, WM_GSM_INFO, 9, 9);
        return;
    }
    if (code == REPLY_NET_READ) {
        if (!ok)
            return ShowFailure(this,
                               QStringLiteral("\r\nFailed to get GPRS setup information. Please try again!"));
        const NetInfoReply net = ParseNetInfoReply(gInfo.m_rxFrame, nBytes, gInfo.m_nGprsPortWidth);
        m_bNetLayout85 = net.layout85 ? 1 : 0;
        gInfo.m_strGprsIp = net.server;
        gInfo.m_strGprsPort = net.port;
        gInfo.m_strGprsApn = net.apn;
        SendDialogReply(gInfo.m_hGprsDlg, WM_GPRS_INFO, 9, 9);
        return;
    }
    if (!ok)
        return ShowFailure(
            this, GetMsgBoxText("51418", "\r\nFailed to get GPRS setup information. Please try again!"));
    // The printer dialog reads the group's settings from the reply itself.
    SendDialogReply(gInfo.m_hGprsPrintDlg, WM_GPRS_PRINT_REPLY, code, GprsPrintGroup(code));
}

void CMainFrame::SendK792Request(const OperationRequest& op) {
    if (!SendRequest(op.request, op.wait)) return;
    QDIAG << "K792 request:" << FrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
}
