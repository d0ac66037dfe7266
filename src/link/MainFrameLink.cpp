// The main frame's end of the logger link: wiring, the one send path of
// every request, the link timers and the entry points of the comm thread.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "link/ConnectTexts.h"
#include "link/SerialTracePane.h"

#include <QApplication>

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

void CMainFrame::InitLink() {
    connect(&m_serialPort, &CSerialPort::BlockReceived, this, &CMainFrame::OnCommMsgNotify);
    connect(&m_serialPort, &CSerialPort::PortError, this, &CMainFrame::OnCommPortError);
    // Inside a download stream every block counts, even a single byte.
    m_serialPort.SetStreamCollectionTest(
        [] { return IsStreamCollecting(gInfo.PROP_PANE_TYPE, gInfo.m_expectedReply); });

    for (int id : {TIMER_DOWNLOAD, TIMER_REPLY, TIMER_REALTIME}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("LinkTimer%1").arg(id));
        // A coarse timer may end a reply wait up to 5 % early, and its
        // resends add that up: the logger gets the whole time, never less.
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        m_linkTimers[id - 1] = timer;
    }

    m_baudPauseTimer = new QTimer(this);
    m_baudPauseTimer->setSingleShot(true);
    m_baudPauseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_baudPauseTimer, &QTimer::timeout, this, &CMainFrame::ConnectOnTimer);

    m_paneManager.SetFactory(IDP_SERIAL_TRACE, [this](QWidget* parent) {
        auto* pane = new CSerialTracePane(parent);
        m_wndSerialTrace = pane;
        return pane;
    });
}

CSerialTracePane* CMainFrame::SerialTrace() const {
    return m_wndSerialTrace;
}

QTimer* CMainFrame::LinkTimer(int id) const {
    return id >= TIMER_DOWNLOAD && id <= TIMER_REALTIME ? m_linkTimers[id - 1] : nullptr;
}

void CMainFrame::SetTimer(int id, int ms) {
    QTimer* timer = LinkTimer(id);
    if (!timer) return;
    if (id == TIMER_REPLY || id == TIMER_DOWNLOAD) m_replyWaitClock.start();
    timer->start(std::max(1, int(std::lround(ms * m_linkTimeScale))));
}

void CMainFrame::KillTimer(int id) {
    QTimer* timer = LinkTimer(id);
    if (!timer) return;
    // A reply wait that ends (answered, replaced, or a download ended): what
    // still answers its request later comes late. The give-up forgets it
    // again.
    if ((id == TIMER_REPLY || id == TIMER_DOWNLOAD) && timer->isActive())
        m_endedRequests.Ended(gInfo.m_txFrame, gInfo.m_txLen);
    timer->stop();
}

bool CMainFrame::RefuseWithoutLogger(QWidget* parent) {
    if (m_bConnected) return false;
    QDIAG << "request refused: no logger connected";
    if (!parent) parent = QApplication::activeModalWidget();
    GetPrompts().Warning(parent ? parent : this, NoLoggerConnectedText(), QString());
    return true;
}

bool CMainFrame::SendRequest(const LoggerRequest& request, const ReplyWait& wait) {
    // Only the identify request goes out before a logger is connected: any
    // other would wait for nobody, and its give-up would scan the ports.
    if (request.code != CMD_IDENTIFY && RefuseWithoutLogger()) return false;
    uint8_t built[sizeof gInfo.m_txFrame] = {};
    const int n = BuildLoggerFrame(request, gInfo.PROP_PANE_TYPE, DeviceSerialText(), built);
    if (n > FRAME_BUFFER_SIZE) {
        QDIAG << "request" << Qt::hex << request.code << "of" << Qt::dec << n << "bytes refused";
        return false;
    }
    // A new request ends the wait of the one before: its timer must not
    // resend the new frame nor give it up on the old one's count.
    KillTimer(TIMER_REPLY);
    KillTimer(TIMER_DOWNLOAD);
    std::memcpy(gInfo.m_txFrame, built, sizeof built);
    gInfo.m_txLen = n;
    // Sent again, a request waits again; one that waits for no reply (a
    // sample) starts another kind of exchange.
    if (wait.timerId == TIMER_REPLY || wait.timerId == TIMER_DOWNLOAD)
        m_endedRequests.Forget(gInfo.m_txFrame, n);
    else
        m_endedRequests.Clear();
    if (!SendTxFrame()) return false;
    ArmReplyWait(wait);
    return true;
}

bool CMainFrame::SendTxFrame() {
    const int n = gInfo.m_txLen;
    if (n <= 0 || n > SERIAL_SEND_BUFFER_SIZE) {
        QDIAG << "request of" << n << "bytes refused: the port takes at most" << SERIAL_SEND_BUFFER_SIZE;
        return false;
    }
    if (!m_serialPort.Send(gInfo.m_txFrame, n) && !m_bSendWithoutPortForTest) {
        QDIAG << "request not sent: no port is open";
        return false;
    }
    if (m_bTraceOn && m_wndSerialTrace) m_wndSerialTrace->AddTrace(false, 0);
    return true;
}

void CMainFrame::ArmReplyWait(const ReplyWait& wait) {
    if (wait.expectedReply) gInfo.m_expectedReply = *wait.expectedReply;
    if (wait.retries) m_nRetry = *wait.retries;
    if (wait.timerId != 0) SetTimer(wait.timerId, wait.timeoutMs);
}

void CMainFrame::OnCommMsgNotify(const QByteArray& block) {
    DeliverCommEvent({block, false});
}

void CMainFrame::DeliverCommEvent(ReplyDeliveryQueue::Event event) {
    m_replyDelivery.Deliver(std::move(event), [this](const ReplyDeliveryQueue::Event& e) {
        if (e.portError)
            ReceivePortError();
        else
            ReceiveBlock(e.block);
    });
}

void CMainFrame::ReceiveBlock(const QByteArray& block) {
    const int n = std::min<int>(int(block.size()), int(sizeof gInfo.m_rxFrame));
    std::memcpy(gInfo.m_rxFrame, block.constData(), size_t(n));
    // Bytes beyond the block read as zero, never as an older reply.
    std::memset(gInfo.m_rxFrame + n, 0, sizeof gInfo.m_rxFrame - size_t(n));
    gInfo.m_rxLen = n;
    if (m_bTraceOn && m_wndSerialTrace) m_wndSerialTrace->AddTrace(true, n);
    ++m_nReceiveCount;
    QDIAG << "COMM_MSG_NOTIFY" << m_nReceiveCount << "len" << n << ":"
          << MaskedFrameHexText(gInfo.m_rxFrame, n);
    HandleReceivedBlock(n);
    EndConnectionReads(true);
}

void CMainFrame::OnCommPortError() {
    DeliverCommEvent({QByteArray(), true});
}

void CMainFrame::ReceivePortError() {
    QDIAG << "COMM_MSG_NOTIFY port error on" << m_serialPort.DevicePath();
    HandlePortError();
}
