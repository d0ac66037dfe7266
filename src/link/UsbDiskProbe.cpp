// The USB-disk logger on the main frame: its worker thread, the transport
// and the information read of the connect and property commands.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/UsbDiskDevice.h"
#include "link/UsbDiskFrame.h"

void CMainFrame::StartUsbDiskThread() {
    // Called for its side effect: a transport must be in place before the worker starts.
    UsbDiskTransportInUse();
    UsbDiskWorker::Hooks hooks;
    // The worker's findings are applied on the user-interface thread; a
    // frame that is gone receives nothing.
    hooks.diskGone = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bConnected = 0;
                gInfo.m_bUsbDiskPresent = 0;
            },
            Qt::QueuedConnection);
    };
    hooks.progress = [](const QString& text) { MsgDlgUpdate(text, 0); };
    // The result is captured by copy, because the queued call runs after this hook may have
    // returned and its reference may have ended.
    hooks.finished = [this](const UsbDiskDownloadResult& result) {
        QMetaObject::invokeMethod(
            this, [this, result] { OnUsbDiskDownloadEnd(result); }, Qt::QueuedConnection);
    };
    m_usbDisk.Start(theApp.m_bUsbDiskRun, gInfo.m_bUsbDiskDownloadRequest, std::move(hooks));
}

void CMainFrame::SetUsbDiskTransport(std::shared_ptr<UsbDiskTransport> transport) {
    m_usbDisk.SetTransport(std::move(transport));
}

std::shared_ptr<UsbDiskTransport> CMainFrame::UsbDiskTransportInUse() {
    // The SCSI transport is made only when none is set, so one given earlier through
    // SetUsbDiskTransport stays in use.
    if (!m_usbDisk.Transport()) m_usbDisk.SetTransport(MakeScsiUsbDiskTransport());
    return m_usbDisk.Transport();
}

void CMainFrame::RegisterUsbDiskCommands() {
    m_commands.Add(ID_USBDISK_PROBE, QStringLiteral("ID_USBDISK_PROBE"), [this] { OnUsbDiskProbe(); });
}

void CMainFrame::OnUsbDiskProbe() {
    WriteUsbDiskProbe();
}

// Returns 1 on success, -1 when the disk does not open, 0 when the exchange fails and -2 when the
// answer lacks its head or fails its CRC. On each failure gInfo and the connection state are left
// as they were.
int CMainFrame::ReadUsbDiskInfo() {
    std::unique_ptr<UsbDiskLink> link = UsbDiskTransportInUse()->Open();
    if (!link) return -1;
    std::vector<uint8_t> answer;
    if (!link->Write(UsbDiskReadInfoRequest()) || !link->Read(answer, USB_INFO_ANSWER_SIZE)) return 0;
    // Closes the disk before parsing, so it is not held open while the CRC message or the pane is
    // shown.
    link.reset();
    UsbDiskInfo info;
    const UsbDiskParse parsed = ParseUsbDiskInfo(answer, info);
    if (parsed == UsbDiskParse::NoHead) return -2;
    // Logged between the two checks, so an answer with a bad CRC still appears in the diagnostics.
    QDIAG << "USB disk information:" << FrameHexText(answer.data(), int(answer.size()));
    if (parsed == UsbDiskParse::BadCrc) {
        GetPrompts().Message(this, QStringLiteral("\n CRC error"), QString(), Prompts::Icon::None);
        return -2;
    }
    // Stored before the pane is shown and its properties are filled, so that gInfo already holds
    // the new logger by then.
    StoreUsbDiskInfo(info);
    gInfo.m_bRealtime = 0;
    gInfo.m_opState = 2;
    gInfo.m_bSkipStoredPort = 0;
    m_bConnected = 1;
    m_usbDisk.watchPresence = true;
    ShowPane(IDP_SETUP_PDFDATA);
    // The callback may be unset, in which case the pane is shown without this fill.
    if (m_fillProperties) m_fillProperties(IDP_SETUP_PDFDATA, true);
    return 1;
}
