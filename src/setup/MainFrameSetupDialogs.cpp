// The commands that open the network and calibration setup dialogs, the
// requests the dialogs hand to the frame, and the calibration replies that
// belong to the calibration dialog while it is open.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "replies/DialogReply.h"
#include "setup/CaliDlg.h"
#include "setup/CalibrateCO2.h"
#include "setup/DialogRequests.h"
#include "setup/GprsDlg.h"
#include "setup/GprsPrintDlg.h"
#include "setup/GsmDlg.h"
#include "setup/K468VASetupDlg.h"
#include "setup/SetupDialogKit.h"

#include <QApplication>

namespace {

// What the calibration dialog's WM_CALI_INFO tells it.
constexpr int kCaliSuccess = 10;
constexpr int kCaliFailure = 11;

template <class Dlg> void RunSetupDialog(QWidget* parent) {
    Dlg dlg(parent);
    dlg.DoModal();
}

} // namespace

void CMainFrame::RegisterSetupDialogCommands() {
    m_commands.SetHandler(ID_GSM_ALARMSETUP, [this] { OnGsmAlarmSetup(); });
    m_commands.SetHandler(ID_GPRS_SETUP, [this] { OnGprsSetup(); });
    m_commands.SetHandler(ID_GPRS_PRINT, [this] { OnGprsPrint(); });
    m_commands.SetHandler(ID_CALIBRATE, [this] { OnCalibrate(); });
    m_commands.SetHandler(ID_CO2DATA, [this] { OnCo2Data(); });
    m_commands.SetHandler(ID_CMD_K468VA, [this] { OnCmdK468Va(); });
}

void CMainFrame::OnGsmAlarmSetup() {
    RunSetupDialog<CGsmDlg>(this);
}

void CMainFrame::OnGprsSetup() {
    gInfo.m_nGprsPortWidth = 5;
    RunSetupDialog<CGprsDlg>(this);
}

void CMainFrame::OnGprsPrint() {
    RunSetupDialog<CGprsPrintDlg>(this);
}

void CMainFrame::OnCalibrate() {
    RunSetupDialog<CCaliDlg>(this);
}

void CMainFrame::OnCo2Data() {
    RunSetupDialog<CCalibrateCO2>(this);
}

void CMainFrame::OnCmdK468Va() {
    RunSetupDialog<CK468VASetupDlg>(this);
}

bool CMainFrame::SendDialogRequest(const DialogRequest& request) {
    QWidget* parent = QApplication::activeModalWidget();
    if (TellRefused(parent ? parent : this, request.refused)) return false;
    return SendRequest(request.op.request, request.op.wait);
}

bool CMainFrame::RouteCalibrationReply(int n) {
    if (!gInfo.m_hCaliDlg || n < FRAME_MIN_SIZE) return false;
    const uint8_t code = gInfo.m_rxFrame[FRAME_CODE_OFFSET];
    if (code != 0x11 && code != 0x13) return false;
    if (!IsReplyChecksumValid(gInfo.m_rxFrame, n)) return false;
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    gInfo.m_expectedReply = 0;
    // No layout of the read reply is known: it reports the logger's answer
    // and fills nothing.
    SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, code,
                    ReplySaysSuccess(gInfo.m_rxFrame, n) ? kCaliSuccess : kCaliFailure);
    return true;
}
