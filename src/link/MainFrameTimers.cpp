// The link timers: the end of a download stream, the reply time-out with
// its resends and the connection fallback, and the real-time request.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "link/ConnectTexts.h"
#include "link/Requests.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A request resent without a limit gives up after this long.
constexpr int kUnlimitedResendMs = 30000;
// The port rests this long before the next baud rate.
constexpr int kBaudPauseMs = 200;

// Ends a message dialog that still waits for its operation; false when
// none waits.
bool EndWaitingDialog(const QString& text) {
    auto* dlg = qobject_cast<CMsgDlg*>(gInfo.m_hMsgDlg.data());
    if (!dlg || dlg->m_bButtonsEnabled) return false;
    MsgDlgUpdate(text, 1);
    return true;
}

} // namespace

void CMainFrame::OnTimer(int id) {
    switch (id) {
    case TIMER_DOWNLOAD:
        if (m_bDownloadDataSeen) {
            m_bDownloadDataSeen = 0; // blocks are still arriving
            return;
        }
        if (gInfo.m_downloadLen < 1 && m_nRetry != 0 &&
            !(m_nRetry < 0 &&
              m_replyWaitClock.elapsed() >= std::lround(kUnlimitedResendMs * m_linkTimeScale))) {
            if (m_nRetry > 0) --m_nRetry;
            SendTxFrame();
            return;
        }
        EndDownloadStream();
        return;
    case TIMER_REPLY:
        if (m_nRetry != 0 && !(m_nRetry < 0 && m_replyWaitClock.elapsed() >=
                                                   std::lround(kUnlimitedResendMs * m_linkTimeScale))) {
            if (m_nRetry > 0) --m_nRetry;
            SendTxFrame();
            return;
        }
        GiveUpReplyWait();
        return;
    case TIMER_REALTIME:
        // The timer runs on with its period; no reply is awaited here.
        if (SendRequest(RealtimeRequest(gInfo.m_sampleInterval).request, {}))
            QDIAG << "real-time request:" << FrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
        return;
    default:
        return;
    }
}

void CMainFrame::EndDownloadStream() {
    KillTimer(TIMER_DOWNLOAD);
    gInfo.m_expectedReply = 0;
    const DownloadEndStep step = SelectDownloadEnd(gInfo.PROP_PANE_TYPE, gInfo.m_deviceType,
                                                   gInfo.m_downloadLen, gInfo.m_nK247SubType);
    if (step.noLogs) {
        MsgDlgUpdate(NoLogsText(), 1);
        return;
    }
    if (step.receivedText) gInfo.m_strProgressText = ReceivedTotalDataText(gInfo.m_downloadLen);
    if (step.update) MsgDlgUpdate(1);
    RunDownloadCompletion(step.completion);
}

void CMainFrame::RunDownloadCompletion(DownloadCompletion completion) {
    using C = DownloadCompletion;
    switch (completion) {
    case C::None:
        break;
    case C::EndDownload_T2:
        EndDownload_T2();
        break;
    case C::FinishPackedDownload:
        FinishPackedDownload();
        break;
    case C::CheckPackedDownloadEnd:
        CheckPackedDownloadEnd();
        break;
    case C::EndDownload_T21:
        EndDownload_T21();
        break;
    case C::EndDownload_T7:
        EndDownload_T7();
        break;
    case C::EndDownload_T20:
        EndDownload_T20();
        break;
    case C::EndDownload_K247_10:
        EndDownload_K247_10();
        break;
    case C::EndDownload_K247_50:
        EndDownload_K247_50();
        break;
    case C::EndDownload_K247:
        EndDownload_K247();
        break;
    case C::EndDownload_T18:
        EndDownload_T18();
        break;
    case C::FinishIncompleteDownload:
        FinishIncompleteDownload();
        break;
    }
}

void CMainFrame::GiveUpReplyWait() {
    KillTimer(TIMER_REPLY);
    // Given up is not answered: an answer that still comes is taken.
    m_endedRequests.Forget(gInfo.m_txFrame, gInfo.m_txLen);
    HideCommProgress();
    // The rate and port fallback follows an unanswered identify request
    // only: any other request gives up alone, connected or not.
    const bool connecting = !m_bConnected && gInfo.m_txLen >= FRAME_MIN_SIZE &&
                            gInfo.m_txFrame[FRAME_CODE_OFFSET] == CMD_IDENTIFY;
    if (!connecting) {
        // Only this request is given up; a connected logger stays so.
        gInfo.m_expectedReply = 0;
        // A download held for the connection's reads ends with them, in
        // its dialog.
        EndConnectionReads(false);
        // The user started this request: the end is shown either way.
        if (!EndWaitingDialog(NoReplyText())) GetPrompts().Error(this, NoReplyText());
        return;
    }
    m_serialPort.StopCommThread();
    if (int rate = NextUntriedBaud(m_bBaudTried)) {
        gInfo.m_baudRate = rate;
        // Adapters need the stopped port to settle before the next rate.
        m_baudPauseTimer->start(std::max(1, int(std::lround(kBaudPauseMs * m_linkTimeScale))));
        return;
    }
    MoveToNextPort();
}

void CMainFrame::MoveToNextPort() {
    auto portLeftFrom = [this](int index) {
        for (int i = index; i < m_nScanCount; ++i)
            if (m_scanPorts[i] != m_nFirstPortTried) return true;
        return false;
    };
    if (!m_bScannedPortOpen && portLeftFrom(m_nScanIndex)) {
        // The stored or chosen port stayed silent: now the scanned ports.
        ConnectLogger(false);
        return;
    }
    if (m_bScannedPortOpen && portLeftFrom(m_nScanIndex + 1)) {
        ++m_nScanIndex;
        ConnectLogger(false);
        return;
    }
    // Nobody answered: the port is left for other programs.
    m_serialPort.ClosePort();
    GetPrompts().Error(this, LoggerNotFoundText());
}
