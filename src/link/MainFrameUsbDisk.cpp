// The USB-disk logger's download, settings write and probe-code write.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/UsbDiskDevice.h"
#include "link/UsbDiskSettingsCheck.h"

#include <QDateTime>

#include <algorithm>

namespace {

void ShowPlainBox(QWidget* parent, const char* key, const char* defaultText) {
    GetPrompts().Message(parent, GetMsgBoxText(key, QString::fromUtf8(defaultText)), QString(),
                         Prompts::Icon::None);
}

// One message to the opened disk, reported as the settings write is.
void WriteToUsbDisk(CMainFrame* frame, const std::vector<uint8_t>& message) {
    // The transport hands over a link this function owns, or null when the disk can't be opened,
    // in which case nothing is written.
    std::unique_ptr<UsbDiskLink> link = frame->UsbDiskTransportInUse()->Open();
    if (!link) {
        ShowPlainBox(frame, "51401", "Failed to open datalog device!");
        return;
    }
    const bool written = link->Write(message);
    // The link is destroyed before the result is shown, so the device isn't held open while the
    // box is up.
    link.reset();
    if (written)
        ShowPlainBox(frame, "5139801", "Successful synchronous configuration");
    else
        ShowPlainBox(frame, "5139901", "Failed to write setting information");
}

} // namespace

void CMainFrame::DownloadUsbDisk() {
    if (!UsbDiskTransportInUse()->Present()) {
        // OnLogDownAuto has already set this flag, and OnUsbDiskDownloadEnd won't run on this path
        // to clear it.
        gInfo.m_bDownloading = 0;
        ShowPlainBox(this, "51401", "Failed to open datalog device!");
        return;
    }
    gInfo.m_bUsbDiskDownloadRequest = 1;
    // The worker reports into this dialog; its end (OnUsbDiskDownloadEnd)
    // saves the records and enables the buttons while the dialog is open.
    CMsgDlg dlg(this);
    dlg.m_bButtonsEnabled = 0;
    dlg.SetMsgText(GetMsgBoxText("51380", QStringLiteral("\r\nDownloading......")));
    dlg.DoModal();
}

void CMainFrame::OnUsbDiskDownloadEnd(const UsbDiskDownloadResult& result) {
    gInfo.PGECUL = result.packagesDone;
    gInfo.PGETOTAL = result.packagesTotal;
    // Rows beyond MAX_LOGS are dropped, so the loop below can't run past the limit: with MAX_LOGS
    // + 5 rows, the last five are lost.
    const uint32_t n = uint32_t(std::min<size_t>(result.rows.size(), MAX_LOGS));
    for (uint32_t i = 0; i < n; ++i) {
        std::copy(result.rows[i].time.begin(), result.rows[i].time.end(), gInfo.LOGTIME[i]);
        gInfo.LOGDATA[i][0] = result.rows[i].values[0];
        gInfo.LOGDATA[i][1] = result.rows[i].values[1];
    }
    // The count is set after the rows are copied and before a finish method runs.
    gInfo.LOGNUM = n;
    gInfo.m_bUsbDiskDownloaded = result.Succeeded() ? 1 : 0;
    if (result.Succeeded()) {
        FinishDownload();
    } else if (n == 0) {
        MsgDlgUpdate(result.text, 1);
    } else {
        // A failed download still keeps what arrived, said as incomplete
        // under the failure's own text.
        FinishIncompleteDownload();
        // m_strProgressText is read only after FinishIncompleteDownload has run, so the order of
        // these two calls matters.
        MsgDlgUpdate(result.text + QStringLiteral("\r\n") + gInfo.m_strProgressText, 1);
    }
    gInfo.m_bDownloading = 0;
}

void CMainFrame::WriteUsbDiskSettings() {
    // An empty result means the settings passed. Otherwise the violations are shown and nothing is
    // written.
    const QString violations = ValidateUsbDiskSettings(UsbDiskSettingsFromDevice(), CurrentTimeHhmmss());
    if (!violations.isEmpty()) {
        CMsgDlg dlg(this);
        dlg.SetMsgText(violations);
        dlg.DoModal();
        return;
    }
    WriteToUsbDisk(this,
                   BuildUsbDiskSettingsRecord(UsbDiskSettingsFromDevice(), QDateTime::currentDateTime()));
}

void CMainFrame::WriteUsbDiskProbe() {
    // The copy takes the whole of m_firmware without a bound check, so that array may hold at most
    // five elements. A shorter one leaves zeros at the end.
    std::array<char, 5> model{};
    std::copy(std::begin(gInfo.m_firmware), std::end(gInfo.m_firmware), model.begin());
    WriteToUsbDisk(this, BuildUsbDiskProbeRecord(model));
}
