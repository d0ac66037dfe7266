// The writer of the K468T2 pane (the VR295 and USB-disk panes choose their
// path themselves).

#include "app/MainFrame.h"
#include "setup/ConfigWriter.h"

void CMainFrame::SetNewConfig_K468T2() {
    RunConfigWriter(ConfigWriter_K468T2());
}
