// The writers of the VR295, USB-disk and K468T2 panes.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "setup/ConfigWriter.h"

void CMainFrame::SetNewConfig_VR295() {
    if (gInfo.m_bUsbDiskPresent != 1) {
        RunConfigWriter(ConfigWriter_VR295());
        return;
    }
    CMsgDlg dlg(this);
    dlg.SetMsgText(
        WriterText({"51339", "Are you sure to set new configuration to the logger,will delete data?"}));
    if (dlg.DoModal() == IDOK) WriteUsbDiskSettings();
}

void CMainFrame::SetNewConfig_K468T2() {
    RunConfigWriter(ConfigWriter_K468T2());
}
