// The logger's working mode (start, standby, stop), real-time sampling, the
// clock set and the next package of a paged download.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/Requests.h"

#include <QDateTime>

#include <cstring>

namespace {

// Sends a next-package request and makes ready for the stream it starts.
void SendNextPackage(CMainFrame& frame, const OperationRequest& next) {
    if (!frame.SendRequest(next.request, {})) return;
    gInfo.m_strProgressText = GetMsgBoxText(kDownloadingText.key, kDownloadingText.defaultText);
    gInfo.LOGNUM = 0;
    gInfo.m_downloadLen = 0;
    std::memset(gInfo.m_downloadBuf, 0, sizeof gInfo.m_downloadBuf);
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    frame.ArmReplyWait(next.wait);
    MsgDlgUpdate(0);
}

} // namespace

void CMainFrame::OnLogStart() {
    if (!LoggerOperationAllowed()) return;
    SendStateCommand(1);
}

void CMainFrame::OnLogStop() {
    if (!LoggerOperationAllowed()) return;
    SendStateCommand(3);
}

void CMainFrame::OnLogStandby() {
    const bool sampling = gInfo.m_bRealtime || gInfo.m_opState == 4;
    if (gInfo.m_bRealtime) KillTimer(TIMER_REALTIME);
    if (gInfo.m_opState == 4 && gInfo.LOGNUM != 0) SaveLogsToFile();
    if (m_bConnected) SendStateCommand(2);
    gInfo.m_bRealtime = 0;
    // Sampling has ended: the operations that need an idle logger are
    // offered again.
    if (sampling) gInfo.m_opState = 2;
}

void CMainFrame::OnRealtime() {
    if (!LoggerOperationAllowed()) return;
    gInfo.LOGNUM = 0;
    if (gInfo.m_sampleInterval == 0) gInfo.m_sampleInterval = 1;
    const OperationRequest sample = RealtimeRequest(gInfo.m_sampleInterval);
    if (!SendRequest(sample.request, sample.wait)) return;
    ShowCommProgress(GetMsgBoxText(kRealtimeText.key, kRealtimeText.defaultText));
    // The data list empties: the table starts again with no records.
    if (m_fillRecordList) m_fillRecordList();
    gInfo.m_bRealtime = 1;
    gInfo.m_opState = 4;
    QDIAG << "real-time sampling started:" << FrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
}

void CMainFrame::OnCommStopReal() {
    EndRealtimeSampling();
}

void CMainFrame::SendTimeSync() {
    if (!LoggerOperationAllowed()) return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const OperationRequest clock =
        TimeSyncRequest(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    SendRequest(clock.request, clock.wait);
}

void CMainFrame::RequestNextPackage() {
    SendNextPackage(*this, NextPackageRequest());
}

void CMainFrame::RequestNextPackage_T21() {
    SendNextPackage(*this, NextPackageRequest_T21());
}

