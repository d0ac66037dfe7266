// What a received block means: the identify reply while no logger is
// connected, a reply for the family's handler once one is. A port error
// while connected is a lost cable.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "link/ConnectTexts.h"
#include "link/DeviceTable.h"
#include "link/FamilyDispatch.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

ChannelSet CurrentChannels() {
    ChannelSet c;
    c.count = gInfo.CHNUM;
    std::copy(std::begin(gInfo.CHTYPES), std::end(gInfo.CHTYPES), c.kinds);
    std::copy(std::begin(gInfo.CHDECIMAL), std::end(gInfo.CHDECIMAL), c.decimals);
    return c;
}

IdentifyOptions CurrentOptions() {
    IdentifyOptions o;
    o.showDewPoint = gInfo.m_bShowDewPoint != 0;
    o.controls39 = gInfo.m_n39Controls;
    o.k792DeviceIndex = gInfo.m_nK792DeviceIndex;
    return o;
}

void AdoptSerial(const IdentifyResult& r) {
    std::memcpy(gInfo.m_deviceSN, r.serial, sizeof r.serial);
    gInfo.m_deviceSN[sizeof r.serial] = 0;
}

} // namespace

int CMainFrame::HandleReceivedBlock(int n) {
    return m_bConnected ? DispatchReply(n) : IdentifyReply(n);
}

int CMainFrame::IdentifyReply(int n) {
    const IdentifyResult r = ::IdentifyLogger(gInfo.m_rxFrame, n, CurrentChannels(), CurrentOptions());
    switch (r.outcome) {
    case IdentifyOutcome::TooShort:
        // The reply timer goes on and later tries the next rate.
        m_serialPort.StopCommThread();
        return 0;
    case IdentifyOutcome::NotIdentify:
        // Not an answer to the identify request: waited for as if none came.
        return 0;
    case IdentifyOutcome::BadCheck:
        KillTimer(TIMER_REPLY);
        HideCommProgress();
        m_serialPort.StopCommThread();
        GetPrompts().Error(this, BadCheckText());
        return 0;
    case IdentifyOutcome::WrongLength:
        AdoptSerial(r);
        m_bConnected = 0;
        ++gInfo.m_nConnectFailures;
        KillTimer(TIMER_REPLY);
        HideCommProgress();
        m_serialPort.StopCommThread();
        GetPrompts().Error(this, ConnectFailedText());
        return 0;
    case IdentifyOutcome::Refused:
        AdoptSerial(r);
        gInfo.m_nConnectFailures = 0;
        gInfo.PROP_PANE_TYPE = r.family;
        gInfo.m_nIdentifyLength = n;
        KillTimer(TIMER_REPLY);
        HideCommProgress();
        m_serialPort.StopCommThread();
        return 0;
    case IdentifyOutcome::Identified:
        break;
    }

    gInfo.m_nConnectFailures = 0;
    gInfo.m_nIdentifyLength = n;
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    AdoptSerial(r);
    gInfo.m_deviceType = r.deviceType;
    gInfo.PROP_PANE_TYPE = r.family;
    gInfo.CHNUM = r.channels.count;
    std::copy(std::begin(r.channels.kinds), std::end(r.channels.kinds), gInfo.CHTYPES);
    std::copy(std::begin(r.channels.decimals), std::end(r.channels.decimals), gInfo.CHDECIMAL);
    if (r.hasLimits) {
        gInfo.m_chHigh[0] = r.limits[0];
        gInfo.m_chLow[0] = r.limits[1];
        gInfo.m_chHigh[1] = r.limits[2];
        gInfo.m_chLow[1] = r.limits[3];
    }
    for (uint32_t i = 0; i < gInfo.CHNUM; ++i) {
        SetChannelType(int(i), char(gInfo.CHTYPES[i]));
        gInfo.CHSHOW[i] = 1;
    }
    gInfo.m_bSkipStoredPort = 0;
    m_bConnected = 1;
    // Another logger: nothing it answers is late yet.
    m_endedRequests.Clear();
    std::fill(std::begin(m_bBaudTried), std::end(m_bBaudTried), uint8_t(0));
    QDIAG << "logger identified: device type" << r.deviceType << "family" << r.family << "channels"
          << r.channels.count;
    m_bConnectionReads = true;
    OnCommProperty();
    return 1;
}

void CMainFrame::EndConnectionReads(bool answered) {
    if (!m_bConnectionReads || ReplyWaitRunning()) return;
    m_bConnectionReads = false;
    const auto send = std::exchange(m_heldDownload, nullptr);
    // Given up, the reads end the held download's dialog with their text.
    if (!send || !answered) return;
    QDIAG << "the connection's reads answered: the held download starts";
    if (!(this->*send)()) MsgDlgUpdate(NoReplyText(), 1);
}

void CMainFrame::DropHeldDownload(const QString& text) {
    if (!std::exchange(m_heldDownload, nullptr)) return;
    QDIAG << "held download dropped";
    MsgDlgUpdate(text, 1);
}

namespace {

using ReplyHandler = int (CMainFrame::*)(int nBytes);

// The frame's handler of each handler id, in the order of ReplyHandlerId.
constexpr ReplyHandler kReplyHandlers[] = {
    nullptr,
    &CMainFrame::RS232_PROC_T1,
    &CMainFrame::RS232_PROC_T2,
    &CMainFrame::RS232_PROC_T3,
    &CMainFrame::RS232_PROC_T4,
    &CMainFrame::RS232_PROC_K247,
    &CMainFrame::RS232_PROC_K792,
    &CMainFrame::RS232_PROC_T9,
    &CMainFrame::RS232_PROC_T12,
    &CMainFrame::RS232_PROC_T13,
    &CMainFrame::RS232_PROC_T16,
    &CMainFrame::RS232_PROC_K468_T8_V1,
    &CMainFrame::RS232_PROC_T18,
    &CMainFrame::RS232_PROC_T19,
    &CMainFrame::RS232_PROC_T20,
    &CMainFrame::RS232_PROC_T21,
    &CMainFrame::RS232_PROC_T24,
};
static_assert(std::size(kReplyHandlers) == size_t(ReplyHandlerId::T24) + 1,
              "a handler id without its handler");

ReplyHandler HandlerOf(ReplyHandlerId id) {
    const auto i = size_t(id);
    return i < std::size(kReplyHandlers) ? kReplyHandlers[i] : nullptr;
}

} // namespace

bool CMainFrame::ReplyWaitRunning() const {
    for (int id : {TIMER_REPLY, TIMER_DOWNLOAD})
        if (const QTimer* timer = LinkTimer(id); timer && timer->isActive()) return true;
    return false;
}

bool CMainFrame::AnswersAnotherRequest(int n) const {
    if (n < FRAME_MIN_SIZE || std::memcmp(gInfo.m_rxFrame, FRAME_HEAD, sizeof FRAME_HEAD) != 0) return false;
    const int family = gInfo.PROP_PANE_TYPE;
    const uint8_t code = gInfo.m_rxFrame[FRAME_CODE_OFFSET];
    if (ReplyWaitRunning())
        return gInfo.m_txLen >= FRAME_MIN_SIZE &&
               !ReplyAnswersRequest(family, gInfo.m_txFrame, gInfo.m_txLen, code, n);
    // Nothing waits: an answer to a request already answered comes late,
    // and acting on it would repeat what its answer did: a download
    // answered twice (its request resent) would be downloaded twice. (A
    // request given up is forgotten: its answer may still be taken.)
    return m_endedRequests.Answered(family, code, n);
}

int CMainFrame::DispatchReply(int n) {
    // Inside a download stream every block counts, however short.
    const bool stream = IsStreamCollecting(gInfo.PROP_PANE_TYPE, gInfo.m_expectedReply);
    if (n < 10 && !stream) return 0;
    // A late answer to an earlier request (one resent, one given up) must
    // not end the wait of the request pending now.
    if (!stream && AnswersAnotherRequest(n)) {
        QDIAG << "reply" << Qt::hex << gInfo.m_rxFrame[FRAME_CODE_OFFSET] << Qt::dec << "of" << n
              << "bytes dropped: it answers no pending request (last sent" << Qt::hex
              << gInfo.m_txFrame[FRAME_CODE_OFFSET] << Qt::dec << "of" << gInfo.m_txLen << "bytes,"
              << (ReplyWaitRunning() ? "waiting)" : "answered)");
        return 0;
    }
    if (RouteCalibrationReply(n)) return 1;
    const FamilyDispatch route = DispatchForFamily(gInfo.PROP_PANE_TYPE);
    if (!route.known) {
        GetPrompts().Error(this, UnknownLoggerText());
        return 0;
    }
    if (route.suspendCombinedTH) SuspendCombinedTHForModel(DeviceSerialText());
    if (const ReplyHandler handler = HandlerOf(route.handler)) (this->*handler)(n);
    return 1;
}

void CMainFrame::HandlePortError() {
    if (m_bConnected) {
        OnCableLoss();
        return;
    }
    // While connecting, a failing line is like no answer: the reply timer
    // moves on to the next rate or port.
    m_serialPort.StopCommThread();
}

void CMainFrame::OnCableLoss() {
    m_serialPort.ClosePort();
    m_bConnected = 0;
    // A held download's dialog ends below with the reply it waited for.
    m_bConnectionReads = false;
    m_heldDownload = nullptr;
    // A pending request can never be answered now; waiting on would end in
    // a connection attempt on the lost port.
    const bool replyPending = LinkTimer(TIMER_REPLY) && LinkTimer(TIMER_REPLY)->isActive();
    // A download under way ends by its own timer with what arrived, which
    // is then no complete download.
    if (LinkTimer(TIMER_DOWNLOAD) && LinkTimer(TIMER_DOWNLOAD)->isActive()) m_bDownloadLinkLost = true;
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    if (gInfo.m_bRealtime) EndRealtimeSampling();
    const QString text = CableUnpluggedText();
    // A message dialog waiting for that reply ends with the same text. A
    // download's own timer ends its dialog and keeps what arrived.
    if (replyPending) {
        auto* dlg = qobject_cast<CMsgDlg*>(gInfo.m_hMsgDlg.data());
        if (dlg && !dlg->m_bButtonsEnabled) MsgDlgUpdate(text, 1);
    }
    GetPrompts().Error(this, text);
}

void CMainFrame::EndRealtimeSampling() {
    KillTimer(TIMER_REALTIME);
    gInfo.m_bRealtime = 0;
    gInfo.m_opState = 2;
    SaveLogsToFile();
    ShowFileListAfterOperation();
}
