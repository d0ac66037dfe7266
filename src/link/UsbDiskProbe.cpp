// The USB-disk logger is not looked for yet: no disk logger answers, and
// connecting goes on with the serial ports.

#include "app/MainFrame.h"
#include "base/GlobalInfo.h"

int CMainFrame::ReadUsbDiskInfo() {
    return 0;
}

void CMainFrame::DownloadUsbDisk() {
    // Never reached while no disk logger is found; nothing is waited for.
    gInfo.m_bDownloading = 0;
}
