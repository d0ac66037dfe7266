// The reply handlers of the families that download page by page: gas (19),
// K931 (20), K375 (21) and DMP V5 (24). One handler serves them all; each
// family's shape says where they differ. Besides the logger operations
// they carry the replies of the setup dialogs (GSM, GPRS, GPRS printer,
// WIFI, CO2 calibration) and the K375's channel setup.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "replies/DialogReply.h"
#include "replies/PagedReplies.h"
#include "replies/ReplyDecisions.h"
#include "replies/ReplyDecisions_K792.h"

#include <QTimer>

struct PagedReplyShape {
    int (CMainFrame::*decode)(int) = nullptr; // the 'X' package decoder
    const char* noLogsKey = "51324";          // a 'X' without records
    const char* noLogsText = "No logs.";
    const char* pagedFailedText = "\r\nFailed.";
    bool nextPackageT21 = false;    // the K375 asks for the pages in its own way
    bool dialogReplies = true;      // the setup dialogs' replies (not the K375)
    bool tracesPackages = false;    // each package's length goes to the diagnostics
    bool readsChannelSetup = false; // a 98-byte property reply reads the channel setup
};

namespace {

const ReplyMessage kPropertyFailed = {ReplyShow::MsgDlg, {"51392", "ERROR003:Failed, please try again."}};

const PagedReplyShape kGas = {&CMainFrame::DecodeLogRecords2, "51365", "Communication timeout,no logs."};
const PagedReplyShape kK931 = {&CMainFrame::DecodeLogRecords2};
const PagedReplyShape kK375 = {
    &CMainFrame::DecodeLogRecords2, "51324", "No logs.", "Failed.", true, false, false, true};
const PagedReplyShape kDmpV5 = {
    &CMainFrame::DownloadDmpV5, "51365", "Communication timeout,no logs.", "\r\nFailed.", false, true, true};

uint8_t ReplyCode() {
    return gInfo.m_rxFrame[FRAME_CODE_OFFSET];
}

uint8_t ReplyStatus() {
    return gInfo.m_rxFrame[FRAME_PARAM_OFFSET];
}

void ShowFailure(CMainFrame* frame, const char* key, const char* text) {
    frame->ShowReplyMessage({ReplyShow::MsgDlg, {key, text}});
}

} // namespace

bool CMainFrame::PagedDownloadPending() const {
    return gInfo.m_expectedReply == REPLY_PAGED && LinkTimer(TIMER_DOWNLOAD)->isActive();
}

bool CMainFrame::DeleteRequestPending() const {
    return LinkTimer(TIMER_REPLY)->isActive() && gInfo.m_txLen > FRAME_CODE_OFFSET &&
           gInfo.m_txFrame[FRAME_CODE_OFFSET] == CMD_DELETE_LOGS;
}

void CMainFrame::OnPagedAnswer(int nBytes, const PagedReplyShape& shape) {
    if (!PagedDownloadPending()) {
        if (DeleteRequestPending())
            RunAcknowledgement(nBytes);
        else
            QDIAG << "'Z' without a download or delete waiting for it: dropped";
        return;
    }
    KillTimer(TIMER_DOWNLOAD);
    switch (ClassifyPagedAnswer(nBytes, ReplyStatus())) {
    case PagedAnswer::NextPackage:
        // From here on every block is stream data until the line goes quiet.
        if (shape.nextPackageT21)
            RequestNextPackage_T21();
        else
            RequestNextPackage();
        return;
    case PagedAnswer::NoLogs:
        gInfo.m_expectedReply = 0;
        MsgDlgUpdate(GetMsgBoxText("51324", "No logs."), 1);
        return;
    case PagedAnswer::Failed:
        gInfo.m_expectedReply = 0;
        MsgDlgUpdate(GetMsgBoxText("51401", QString::fromUtf8(shape.pagedFailedText)), 1);
        return;
    }
}

void CMainFrame::OnPagedPropertyReply(int nBytes, const PagedReplyShape& shape) {
    if (!OnPropertyReply(kPropertyFailed)) return;
    if (shape.readsChannelSetup && nBytes == 98) ReadChannelSetup_K375();
}

bool CMainFrame::OnSetupDialogReply(int nBytes) {
    const uint8_t code = ReplyCode();
    const bool ok = ReplyStatus() == 1;
    if ((code == REPLY_CALI_READ || code == REPLY_CALI_WRITE) && gInfo.m_hCaliDlg) {
        // The calibration dialog's own requests wait for these replies; it
        // reports success or failure by the status.
        KillTimer(TIMER_REPLY);
        HideCommProgress();
        gInfo.m_expectedReply = 0;
        SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, code, ok ? CALI_REPLY_SUCCESS : CALI_REPLY_FAILED);
        return true;
    }
    // The CO2 calibration replies leave the wait and the progress window
    // alone and reach the dialog whatever their status.
    if (code == REPLY_CALI_READ) {
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, CaliReadValue(gInfo.m_rxFrame, nBytes),
                        REPLY_CALI_READ);
        return true;
    }
    if (code == REPLY_CALI_WRITE) {
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, ReplyStatus(), REPLY_CALI_WRITE);
        return true;
    }
    const int printGroup = GprsPrintGroup(code);
    if (code != REPLY_GSM_READ && printGroup == 0 && code != REPLY_NET_READ && code != REPLY_WIFI_SCAN)
        return false;
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    // The scan's wait is left as its request set it.
    if (code != REPLY_WIFI_SCAN) gInfo.m_expectedReply = 0;
    switch (code) {
    case REPLY_GSM_READ:
        if (!ok) {
            ShowFailure(this, "51409", "\r\nFailed to get GSM setup information. Please try again!");
            break;
        }
        StoreGsmReply(nBytes);
        SendDialogReply(gInfo.m_hGsmDlg, WM_GSM_INFO, 9, 9);
        break;
    case REPLY_GPRS_PRINT_READ_1:
    case REPLY_GPRS_PRINT_READ_2:
    case REPLY_GPRS_PRINT_READ_3:
        if (!ok) {
            ShowReplyMessage(
                {ReplyShow::MsgDlg, {"", "\r\nFailed to get GPRS setup information. Please try again!"}});
            break;
        }
        // Each group's reply fills its own fields of the printer dialog.
        SendDialogReply(gInfo.m_hGprsPrintDlg, WM_GPRS_PRINT_REPLY, code, printGroup);
        break;
    case REPLY_NET_READ:
        OnNetworkReply(nBytes, ok);
        break;
    case REPLY_WIFI_SCAN:
        if (!ok) {
            ShowFailure(this, "51414", "\r\nFailed to search WIFI setup information. Please try again!");
            break;
        }
        SendDialogReply(gInfo.m_hWifiDlg, WM_WIFI_REPLY, REPLY_WIFI_SCAN, nBytes);
        break;
    default:
        break;
    }
    return true;
}

void CMainFrame::StoreGsmReply(int nBytes) {
    const GsmReply gsm = ParseGsmReply(gInfo.m_rxFrame, nBytes);
    gInfo.m_nGsmAlarmInterval = gsm.alarmInterval;
    for (int i = 0; i < 3; ++i)
        gInfo.m_strGsmPhone[i] = gsm.phone[i];
}

void CMainFrame::OnNetworkReply(int nBytes, bool ok) {
    if (NetworkIsWifi(gInfo.PROP_PANE_TYPE, gInfo.m_deviceType)) {
        if (ok)
            SendDialogReply(gInfo.m_hWifiDlg, WM_WIFI_REPLY, REPLY_NET_READ, nBytes);
        else
            ShowFailure(this, "51415", "\r\nFailed to get WIFI setup information. Please try again!");
        return;
    }
    if (!ok) {
        ShowFailure(this, "51418", "\r\nFailed to get GPRS setup information. Please try again!");
        return;
    }
    const NetReply net = ParseNetReply(gInfo.m_rxFrame, nBytes);
    m_bNetLayout85 = net.layout85 ? 1 : 0;
    gInfo.m_strGprsIp = net.ip;
    gInfo.m_strGprsPort = net.port;
    gInfo.m_strGprsApn = net.apn;
    SendDialogReply(gInfo.m_hGprsDlg, WM_GPRS_INFO, 9, 9);
}

void CMainFrame::OnChannelSetupReply(int nBytes) {
    KillTimer(TIMER_REPLY);
    HideCommProgress();
    gInfo.m_expectedReply = 0;
    if (ReplyStatus() != 1) {
        ShowFailure(this, "51403", "\r\nFailed to get k375 setup information. Please try again!");
        return;
    }
    const ChannelSetupReply cs = ParseChannelSetupReply(gInfo.m_rxFrame, nBytes);
    for (int ch = 0; ch < 2; ++ch) {
        gInfo.m_csCurrentLow[ch] = cs.currentLow[ch];
        gInfo.m_csCurrentHigh[ch] = cs.currentHigh[ch];
        gInfo.m_csDisplayLow[ch] = cs.displayLow[ch];
        gInfo.m_csDisplayHigh[ch] = cs.displayHigh[ch];
    }
    gInfo.m_csWorkMode = cs.workMode;
    for (int i = 0; i < 3; ++i)
        gInfo.m_strCsUnit[i] = cs.unit[i];
    gInfo.m_csMultiplier = cs.multiplier;
    SendDialogReply(gInfo.m_hChannelSetupDlg, WM_CS_INFO, 9, 9);
    // Channels of the user unit kinds take the new unit texts.
    for (uint32_t i = 0; i < gInfo.CHNUM && i < uint32_t(MAX_CHANNELS); ++i)
        CLoggerApp::SetChannelType(int(i), char(gInfo.CHTYPES[i]));
}

int CMainFrame::RunPagedFamilyReply(int nBytes, const PagedReplyShape& shape) {
    if (!TakeReplyBlock(nBytes)) return 0;
    const uint8_t code = ReplyCode();
    switch (code) {
    case REPLY_CONFIG:
        OnPagedPropertyReply(nBytes, shape);
        break;
    case REPLY_STATE:
        if (shape.tracesPackages && nBytes >= 21) QDIAG << "DMP_V5 download package:" << nBytes << "bytes";
        OnDownloadPackage(nBytes, 21, shape.decode, shape.noLogsKey, shape.noLogsText);
        break;
    case REPLY_PAGED:
        OnPagedAnswer(nBytes, shape);
        break;
    case REPLY_CLOCK:
        if (!RunAcknowledgement(nBytes)) OnManualLogsReply(nBytes);
        break;
    case REPLY_REALTIME:
        StoreRealtimeSample(nBytes);
        break;
    case REPLY_CHSETUP_READ:
        if (!shape.dialogReplies) {
            OnChannelSetupReply(nBytes);
            break;
        }
        RunAcknowledgement(nBytes);
        break;
    default:
        if (shape.dialogReplies && OnSetupDialogReply(nBytes)) break;
        RunAcknowledgement(nBytes);
        break;
    }
    return 1;
}

int CMainFrame::RS232_PROC_T19(int nBytes) {
    return RunPagedFamilyReply(nBytes, kGas);
}

int CMainFrame::RS232_PROC_T20(int nBytes) {
    return RunPagedFamilyReply(nBytes, kK931);
}

int CMainFrame::RS232_PROC_T21(int nBytes) {
    return RunPagedFamilyReply(nBytes, kK375);
}

int CMainFrame::RS232_PROC_T24(int nBytes) {
    return RunPagedFamilyReply(nBytes, kDmpV5);
}
