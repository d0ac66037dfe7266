// The K792 pane's writers as the frame's own members.

#include "app/MainFrame.h"
#include "setup/ConfigWriter_K792.h"

void CMainFrame::SyncConfig_K792() {
    RunConfigWriter(kConfigWriter_K792);
}

void CMainFrame::SyncConfig_K792_Dev97() {
    RunConfigWriter(kConfigWriter_K792_Dev97);
}
