// Connecting to a logger: the port scan, opening the stored, chosen and
// scanned ports, the identify request, disconnecting and the port dialog.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "link/ConnectTexts.h"
#include "setup/CommProgressDlg.h"
#include "setup/DSLCom.h"

#include <algorithm>

namespace {

constexpr int kIdentifyTimeoutMs = 1300;

} // namespace

// The conditions read the live state through this whenever they are called. Connect and disconnect
// test m_bConnected in opposite ways, so their conditions never hold together.
void CMainFrame::RegisterLinkCommands() {
    m_commands.Add(
        ID_LOG_CONNECT, QStringLiteral("ID_LOG_CONNECT"), [this] { OnLogConnect(); },
        [this] { return gInfo.m_nLoggType != PROGRAM_MODE_PAGED && !m_bConnected && !gInfo.m_bRealtime; },
        "ID_LOG_CONNECT");
    m_commands.Add(
        ID_LOG_DISCONNECT, QStringLiteral("ID_LOG_DISCONNECT"), [this] { OnLogDisconnect(); },
        [this] { return m_bConnected && !gInfo.m_bRealtime; }, "ID_LOG_DISCONNECT");
    m_commands.Add(
        ID_LOG_COMCONFIG, QStringLiteral("ID_LOG_COMCONFIG"), [this] { OnLogComConfig(); },
        [this] { return !m_bConnected; }, "ID_LOG_COMCONFIG");
    RegisterUsbDiskCommands();
}

// A USB disk takes precedence: when one is found, no serial port is scanned or opened. With an
// empty port list the stored port is not tried either.
void CMainFrame::OnLogConnect() {
    if (gInfo.m_nConnectFailures > 0) gInfo.m_nConnectFailures = 0;
    gInfo.m_bUsbDiskPresent = ReadUsbDiskInfo();
    if (gInfo.m_bUsbDiskPresent == 1) {
        ReportConnectResult(UsbConnectedText(), true);
        return;
    }
    ScanSerialPorts();
    if (m_nScanCount > 0) {
        ConnectLogger(true);
        return;
    }
    ReportConnectResult(NoDeviceText(), false);
}

// Resetting the index with the count makes the next ConnectLogger start at the first port. Ports
// beyond the capacity of m_scanPorts are left out.
void CMainFrame::ScanSerialPorts() {
    const std::vector<PortEntry> ports = m_portCatalog ? m_portCatalog() : ScanPortCatalog();
    m_nScanCount = 0;
    m_nScanIndex = 0;
    for (const PortEntry& port : ports) {
        if (m_nScanCount == int(std::size(m_scanPorts))) break;
        m_scanPorts[m_nScanCount++] = port.number;
    }
}

// Tries the stored port at its stored rate, then the chosen port at the first rate, then the
// scanned ports. Success here means only that a port opened; the logger's answer is handled later
// in IdentifyReply. m_nScanIndex is not reset, so a call without stored ports resumes the scan
// where it stands.
void CMainFrame::ConnectLogger(bool withStoredPorts) {
    m_baudPauseTimer->stop();
    bool opened = false;
    m_bScannedPortOpen = false;
    // Each distinct reason a port did not open, for the message.
    std::vector<QString> reasons;
    // Takes port and rate from gInfo at the moment of the call, so both must be set before each
    // try.
    auto open = [&] {
        if (m_serialPort.InitPort(gInfo.m_comPort, gInfo.m_baudRate)) return true;
        const auto& failure = m_serialPort.LastOpenFailure();
        QString reason = PortOpenReasonText(failure.path, failure.error);
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
        return false;
    };
    if (withStoredPorts) {
        m_nFirstPortTried = 0;
        if (!gInfo.m_bSkipStoredPort) opened = open();
        if (!opened && gInfo.m_bPortChosen) {
            gInfo.m_baudRate = FIRST_BAUD_RATE;
            opened = open();
        }
        // Recorded only for a port that opened; one that failed stays eligible for the scan, which
        // may try it at another rate. If port 3 opened here and the list is 1, 3, 5, the scan
        // visits 1 and 5.
        if (opened) m_nFirstPortTried = gInfo.m_comPort;
    }
    if (!opened) {
        gInfo.m_baudRate = FIRST_BAUD_RATE;
        for (; m_nScanIndex < m_nScanCount; ++m_nScanIndex) {
            // The port that was tried first in this attempt is not tried again.
            if (m_scanPorts[m_nScanIndex] == m_nFirstPortTried) continue;
            gInfo.m_comPort = m_scanPorts[m_nScanIndex];
            if (open()) {
                // Leaving by break skips the increment, so m_nScanIndex still points at the port
                // that is now open.
                opened = m_bScannedPortOpen = true;
                break;
            }
        }
    }
    if (!opened) {
        QDIAG << "no port opened";
        ReportConnectResult(
            WithReasonLines(PortsNotOpenedText(std::vector<int>(m_scanPorts, m_scanPorts + m_nScanCount)),
                            reasons),
            false);
        return;
    }
    SendIdentifyRequest(1);
    // The clearing has to precede the mark, or the rate just used would look untried.
    std::fill(std::begin(m_bBaudTried), std::end(m_bBaudTried), uint8_t(0));
    MarkBaudTried(m_bBaudTried, gInfo.m_baudRate);
}

// Reopens the port at the rate now in gInfo and adds that rate to those already tried; unlike
// ConnectLogger it keeps the earlier marks and asks for no retries.
void CMainFrame::ConnectOnTimer() {
    if (!m_serialPort.InitPort(gInfo.m_comPort, gInfo.m_baudRate)) {
        const auto& failure = m_serialPort.LastOpenFailure();
        CMsgDlg dlg(this);
        dlg.SetMsgText(WithReasonLines(PortNotOpenedText(gInfo.m_comPort),
                                       {PortOpenReasonText(failure.path, failure.error)}));
        dlg.DoModal();
        return;
    }
    SendIdentifyRequest(0);
    MarkBaudTried(m_bBaudTried, gInfo.m_baudRate);
}

// The comm thread is started before the request goes out, so that a quick answer finds a reader.
// The expected reply is an explicit 0, because an empty optional would leave the previous
// request's code in place.
void CMainFrame::SendIdentifyRequest(int retries) {
    m_serialPort.StartCommThread();
    // The identify reply is recognised by the connection state, not by a
    // reply code; no older wait may catch it.
    SendRequest({CMD_IDENTIFY, SerialRule::Zero, {}}, {TIMER_REPLY, kIdentifyTimeoutMs, uint8_t(0), retries});
    gInfo.m_opState = 2;
    ShowCommProgress(ConnectProgressText(gInfo.m_comPort, gInfo.m_baudRate));
    gInfo.m_bFirstPropertyRead = 1;
}

void CMainFrame::OnLogDisconnect() {
    // Nothing may go on waiting for, resending to or sampling a logger that
    // is gone.
    for (int id : {TIMER_DOWNLOAD, TIMER_REPLY, TIMER_REALTIME})
        KillTimer(id);
    m_baudPauseTimer->stop();
    HideCommProgress();
    // Ending the sampling also saves the logs, so it runs before the port is closed and the
    // connection state is cleared.
    if (gInfo.m_bRealtime) EndRealtimeSampling();
    m_serialPort.ClosePort();
    m_bConnected = 0;
    m_bConnectionReads = false;
    // Ends the dialog of a download that was waiting for the connection's reads; with none held it
    // does nothing.
    DropHeldDownload(NoReplyText());
}

void CMainFrame::OnLogComConfig() {
    CDSLCom dlg(this);
    if (m_portCatalog) dlg.m_portSource = m_portCatalog;
    dlg.DoModal();
    // Set however the dialog was closed. ConnectLogger then also tries the current port at
    // FIRST_BAUD_RATE when the stored settings do not open.
    gInfo.m_bPortChosen = 1;
}

int CMainFrame::OnFramePortSetup(intptr_t, intptr_t) {
    OnLogComConfig();
    return 0;
}

// Speech replaces the box only when a voice command is active and a speaker callback is set;
// otherwise the user gets one of the two boxes.
void CMainFrame::ReportConnectResult(const QString& text, bool plainBox) {
    if (gInfo.m_bVoiceCommandActive && m_speakConnectResult) {
        m_speakConnectResult(text);
        return;
    }
    if (plainBox) {
        GetPrompts().Message(this, text, QString(), Prompts::Icon::None);
        return;
    }
    CMsgDlg dlg(this);
    dlg.SetMsgText(text);
    dlg.DoModal();
}

void CMainFrame::ShowCommProgress(const QString& text) {
    if (!m_wndCommProgress) return;
    m_wndCommProgress->SetText(text);
    m_wndCommProgress->show();
}

void CMainFrame::HideCommProgress() {
    if (m_wndCommProgress) m_wndCommProgress->hide();
}
