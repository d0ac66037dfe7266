// The family reply handlers until each is written: a block for a family
// whose handler is missing is dropped. A handler written in src/replies/
// replaces its line here.

#include "app/MainFrame.h"

int CMainFrame::RS232_PROC_K792(int) {
    return 0;
}
