// What the link does with a received block, a port error and a timer's
// expiry. Identification, the family reply handlers, the resends and the
// connection fallback take these over; until then a block is dropped and
// an expired wait simply ends, so no timer runs for ever.

#include "app/MainFrame.h"

int CMainFrame::HandleReceivedBlock(int n) {
    (void)n;
    return 0;
}

void CMainFrame::HandlePortError() {}

void CMainFrame::OnTimer(int id) {
    if (id == TIMER_REPLY || id == TIMER_DOWNLOAD) KillTimer(id);
}
