// The logger operations of the frame's commands: download and delete of the
// logged records (with the mode dialogs of the families that keep manual
// records too), the manual records, and the enable rules of every logger
// operation command.

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/OperationRules.h"
#include "link/Requests.h"
#include "setup/DeleModeDlg.h"
#include "setup/DownModeDlg.h"

#include <cstring>

namespace {

QString Text(const TextRef& ref) {
    return GetMsgBoxText(ref.key, ref.defaultText);
}

void ResetDownloadState(CMainFrame& frame, DownloadReset reset) {
    frame.m_bDownloadLinkLost = false;
    frame.m_bDownloadBlockRefused = false;
    frame.m_packageProgress = {};
    gInfo.PGECUL = 0;
    gInfo.PGETOTAL = 0;
    if (reset == DownloadReset::Packages) return;
    gInfo.LOGNUM = 0;
    gInfo.m_downloadLen = 0;
    frame.m_bDownloadDataSeen = 0;
    if (reset == DownloadReset::State) return;
    std::memset(gInfo.m_downloadBuf, 0, sizeof gInfo.m_downloadBuf);
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
}

// The message dialog with disabled buttons; the operation runs inside its
// loop and ends it.
void RunProgressDialog(CMainFrame& frame, const QString& text) {
    // Result texts are appended to what the dialog shows.
    gInfo.m_strProgressText = text;
    CMsgDlg dlg(&frame);
    dlg.m_bButtonsEnabled = 0;
    dlg.SetMsgText(text);
    dlg.DoModal();
}

// The records shown before are gone; every channel is shown.
void ClearForDownload() {
    gInfo.m_downloadLen = 0;
    gInfo.LOGNUM = 0;
    for (uint32_t i = 0; i < gInfo.CHNUM && i < uint32_t(MAX_CHANNELS); ++i)
        gInfo.CHSHOW[i] = 1;
}

void SendDelete(CMainFrame& frame, const DeletePlan& plan) {
    if (!frame.SendRequest(plan.op.request, plan.op.wait)) return;
    if (!plan.showsProgress) return;
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    frame.ShowCommProgress(Text(kDeleteProgress));
}

DeletePlan CurrentDeletePlan() {
    return DeleteRequest(gInfo.PROP_PANE_TYPE, gInfo.m_deviceType, DeleteConfirmValue());
}

} // namespace

void CMainFrame::RegisterOperationCommands() {
    struct Handler {
        int id;
        void (CMainFrame::*run)();
    };
    static const Handler handlers[] = {
        {ID_COMM_PROPERTY, &CMainFrame::OnCommProperty}, {ID_LOG_DOWN_AUTO, &CMainFrame::OnLogDownAuto},
        {ID_LOG_DEL_AUTO, &CMainFrame::OnLogDelAuto},    {ID_LOG_DOWN_MANU, &CMainFrame::OnLogDownManu},
        {ID_LOG_DEL_MANU, &CMainFrame::OnLogDelManu},    {ID_LOG_START, &CMainFrame::OnLogStart},
        {ID_LOG_STANDBY, &CMainFrame::OnLogStandby},     {ID_LOG_RESET, &CMainFrame::OnLogStandby},
        {ID_LOG_STOP, &CMainFrame::OnLogStop},           {ID_COMM_REALTIME, &CMainFrame::OnRealtime},
        {ID_COMM_STOPREAL, &CMainFrame::OnCommStopReal},
    };
    for (const OperationCommand& c : OperationCommands()) {
        void (CMainFrame::*run)() = nullptr;
        for (const Handler& h : handlers)
            if (h.id == c.id) run = h.run;
        const int id = c.id;
        const char* key = c.key;
        m_commands.Add(
            id, QString::fromLatin1(c.name), [this, run] { (this->*run)(); },
            [this, id, key] {
                const CommandConditions now = CurrentCommandConditions(m_bConnected != 0);
                if (key) gInfo.m_cmdEnabledMap.Set(key, OperationKeyValue(id, now));
                return OperationEnabled(id, now);
            });
    }
}

bool CMainFrame::RefuseWhileSampling() {
    if (!gInfo.m_bRealtime) return false;
    // A request now would have its resends go out as sampling requests, and
    // its reply would be lost among the samples.
    GetPrompts().Message(
        this, GetMsgBoxText("51479", "Real time data is being transmitted, this operation is not allowed!"),
        QString(), Prompts::Icon::None);
    return true;
}

bool CMainFrame::LoggerOperationAllowed() {
    if (RefuseWhileSampling()) return false;
    // A request nobody can answer would send the reply timer looking for a
    // logger.
    return !RefuseWithoutLogger();
}

void CMainFrame::OnLogDownAuto() {
    if (!LoggerOperationAllowed()) return;
    const int family = gInfo.PROP_PANE_TYPE;
    // Asked before anything changes, so Exit leaves the shown records as
    // they are.
    int mode = CDownModeDlg::IDC_AUTO;
    if (DownloadAsksMode(family) && gInfo.m_bUsbDiskPresent != 1) {
        CDownModeDlg dlg(this);
        mode = dlg.DoModal();
        if (mode != CDownModeDlg::IDC_AUTO && mode != CDownModeDlg::IDC_MANU) return;
    }
    gInfo.m_bDownloading = 1;
    if (gInfo.m_bUsbDiskPresent == 1) {
        DownloadUsbDisk();
        return;
    }
    ClearForDownload();
    if (mode == CDownModeDlg::IDC_MANU) {
        OnLogDownManu();
        return;
    }
    const QString progress = Text(DownloadRequest(family, gInfo.m_deviceType).progress);
    if (HoldWhileConnectionReads(&CMainFrame::SendRecordsDownload, progress)) return;
    if (SendRecordsDownload()) RunProgressDialog(*this, progress);
}

bool CMainFrame::SendRecordsDownload() {
    // Held, the download starts from what the connection's reads gave
    // (channels, device type).
    ClearForDownload();
    const DownloadPlan plan = DownloadRequest(gInfo.PROP_PANE_TYPE, gInfo.m_deviceType);
    if (!SendRequest(plan.op.request, plan.op.wait)) {
        gInfo.m_bDownloading = 0;
        return false;
    }
    ResetDownloadState(*this, plan.reset);
    return true;
}

void CMainFrame::OnLogDownManu() {
    if (!LoggerOperationAllowed()) return;
    if (HoldWhileConnectionReads(&CMainFrame::SendManualLogsRead, Text(kManualDownloadText))) return;
    if (SendManualLogsRead()) RunProgressDialog(*this, Text(kManualDownloadText));
}

bool CMainFrame::SendManualLogsRead() {
    const OperationRequest read = ManualLogsRequest();
    if (!SendRequest(read.request, read.wait)) return false;
    ResetDownloadState(*this, DownloadReset::StateAndBuffers);
    return true;
}

bool CMainFrame::HoldWhileConnectionReads(bool (CMainFrame::*send)(), const QString& progress) {
    // Sent now, the download would replace the read still out: the file's
    // head would lack the logger's name and firmware, and the read's late
    // answer would be dropped as the answer to a request replaced.
    if (!m_bConnectionReads || !ReplyWaitRunning()) return false;
    QDIAG << "download held until the connection's reads are answered";
    m_heldDownload = send;
    RunProgressDialog(*this, progress);
    return true;
}

void CMainFrame::OnLogDelAuto() {
    if (!LoggerOperationAllowed()) return;
    const DeletePlan plan = CurrentDeletePlan();
    switch (plan.ask) {
    case DeleteAsk::Confirm:
        RequestDeleteLogs();
        return;
    case DeleteAsk::K792:
        if (!GetPrompts().YesNo(this, Text(kDeleteK792Text), Text(kDeleteK792Title))) return;
        break;
    case DeleteAsk::ModeDialog: {
        CDeleModeDlg dlg(this);
        const int mode = dlg.DoModal();
        if (mode == CDeleModeDlg::IDC_MANU) {
            OnLogDelManu();
            return;
        }
        if (mode != CDeleModeDlg::IDC_AUTO) return;
        break;
    }
    }
    SendDelete(*this, plan);
}

void CMainFrame::RequestDeleteLogs() {
    if (!LoggerOperationAllowed()) return;
    if (!GetPrompts().YesNo(this, Text(kDeleteConfirmText), Text(kDeleteConfirmTitle))) return;
    SendDelete(*this, CurrentDeletePlan());
}

void CMainFrame::OnLogDelManu() {
    if (!LoggerOperationAllowed()) return;
    const OperationRequest erase = DeleteManualRequest();
    if (!SendRequest(erase.request, erase.wait)) return;
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    ShowCommProgress(Text(kManualDeleteText));
}
