// The options command and the about box of the main frame.

#include "app/AboutDlg.h"
#include "app/GraphSetupDlg.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "records/ChannelStatistics.h"
#include "records/LoggerDoc.h"

void CMainFrame::RegisterOptionsCommands() {
    m_commands.SetHandler(ID_OPTIONS, [this] { OnOptions(); });
    m_commands.Add(ID_APP_ABOUT, QStringLiteral("ID_APP_ABOUT"), [this] { OnAppAbout(); });
}

void CMainFrame::OnOptions() {
    CGraphSetupDlg dlg(this);
    int32_t* const flags[5] = {&gInfo.m_bShowDewPoint, &gInfo.m_bShowTHCombined, &gInfo.m_bShowHighLowLines,
                               &gInfo.m_bShowDeleteDialog, &gInfo.m_bExcelComma};
    for (int i = 0; i < 5; ++i)
        dlg.m_nOption[i] = *flags[i];
    dlg.m_fYAxisUpper = gInfo.m_fYUpper;
    dlg.m_fYAxisLower = gInfo.m_fYLower;
    dlg.m_bYAxisUse = gInfo.m_bYAxisFixed;
    if (dlg.DoModal() != IDOK) return;
    for (int i = 0; i < 5; ++i)
        *flags[i] = dlg.m_nOption[i];
    gInfo.m_fYUpper = dlg.m_fYAxisUpper;
    gInfo.m_fYLower = dlg.m_fYAxisLower;
    gInfo.m_bYAxisFixed = dlg.m_bYAxisUse;
    // The field's text is the typed password for the run: left empty, it
    // closes the gate again.
    Secrets::SetTypedManagementPassword(dlg.m_strPassword);
    dlg.m_strPassword.clear();
    // The options are kept at once, not only at exit.
    theApp.SaveSettingsFile();
    ComputeChannelStatistics();
    RedrawChart();
    GetActiveDocument()->SetTitle(gInfo.m_strFileName);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dlg(this);
    dlg.DoModal();
}
