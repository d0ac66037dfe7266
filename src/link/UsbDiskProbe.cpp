// The USB-disk logger is not looked for yet: no disk logger answers, and
// connecting goes on with the serial ports.

#include "base/GlobalInfo.h"
#include "app/MainFrame.h"

int CMainFrame::ReadUsbDiskInfo() {
    return 0;
}

void CMainFrame::DownloadUsbDisk() {
    // Never reached while no disk logger is found; nothing is waited for.
    gInfo.m_bDownloading = 0;
}
