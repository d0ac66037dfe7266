// The USB-disk logger is not looked for yet: no disk logger answers, and
// connecting goes on with the serial ports.

#include "app/MainFrame.h"

int CMainFrame::ReadUsbDiskInfo() {
    return 0;
}
