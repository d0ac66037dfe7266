// Write in the gas loggers' panes.

#include "app/MainFrame.h"
#include "setup/ConfigWriter_GAS.h"

void CMainFrame::SyncConfig_GAS() {
    RunConfigWriter(kConfigWriter_GAS);
}

void CMainFrame::SyncConfig_DMP_V5() {
    RunConfigWriter(kConfigWriter_DMP_V5);
}
