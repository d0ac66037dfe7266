/*
 * Carries requests from other parts of the program to the main frame. A caller gets the interface
 * from Frame(), which is null while there is no main frame, and each call then runs on the frame
 * object held by reference. Many calls are plain forwards whose result comes back unchanged. The
 * others guard against windows or callbacks that are not set yet, or choose between frame members,
 * so callers need not know how the frame is built.
 */
#include "app/MainFrameServices.h"

#include "app/Log.h"
#include "app/MainFrame.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"
#include "records/LoggerDoc.h"

// Asks for the main frame on every call and keeps nothing, so callers should check for null each
// time and not hold the pointer beyond the life of the frame.
FrameServices* Frame() {
    CMainFrame* frame = MainFrame();
    return frame ? &frame->Services() : nullptr;
}

QWidget* MainFrameServices::Window() {
    return &m_frame;
}
// Qt returns null here until a central widget has been set.
QWidget* MainFrameServices::CentralView() {
    return m_frame.centralWidget();
}
CFrameStatusBar* MainFrameServices::StatusBar() {
    return m_frame.StatusBarPanes();
}

// Takes the numbering of gInfo.m_nCurrentPane. A pane not created yet and a number outside 0 to 2
// both give null.
CNavigationSidebar* MainFrameServices::PaneSidebar(int pane) {
    switch (pane) {
    case 0:
        return m_frame.m_wndFileList ? m_frame.m_wndFileList->Sidebar() : nullptr;
    case 1:
        return m_frame.m_wndDataList ? m_frame.m_wndDataList->Sidebar() : nullptr;
    case 2:
        return m_frame.m_wndQuery ? m_frame.m_wndQuery->Sidebar() : nullptr;
    default:
        return nullptr;
    }
}

CommandTable& MainFrameServices::Commands() {
    return m_frame.Commands();
}
bool MainFrameServices::RunCommand(int id) {
    return m_frame.RunCommandHandler(id);
}
// Goes through closeEvent, which refuses while gInfo.m_opState is 4, so the window may still be
// open afterwards.
void MainFrameServices::CloseWindow() {
    m_frame.close();
}

// Takes the variant that also clears m_bDataFileOpened, unlike the file list command.
void MainFrameServices::ShowFileList() {
    m_frame.ShowFileListAfterOperation();
}
bool MainFrameServices::OpenDataFile() {
    return m_frame.OpenDataFile();
}
bool MainFrameServices::OpenDataFile(const QString& path) {
    return m_frame.OpenDataFile(path);
}
bool MainFrameServices::OpenSpreadsheetDataFile() {
    // An unset callback counts as a failed open; the left operand keeps it from being called.
    return m_frame.m_openSpreadsheetDataFile && m_frame.m_openSpreadsheetDataFile();
}
bool MainFrameServices::OpenSpreadsheetFile(const QString& path, const QString& sheetName) {
    return m_frame.OpenSpreadsheetFile(path, sheetName);
}
bool MainFrameServices::SaveLogsToFile() {
    return m_frame.SaveLogsToFile();
}
void MainFrameServices::SaveConvertedCopy() {
    m_frame.SaveConvertedCopy();
}
void MainFrameServices::RedrawChart() {
    m_frame.RedrawChart();
}
void MainFrameServices::SetDocumentTitle(const QString& title) {
    // Sets the title on the active document, not through the frame's own SetDocumentTitle of the
    // same name.
    m_frame.GetActiveDocument()->SetTitle(title);
}
void MainFrameServices::ReloadLogo() {
    // The splash is made partway through OnCreate, so a call before that does nothing.
    if (m_frame.m_logSplash) m_frame.m_logSplash->LoadPicture();
}
void MainFrameServices::ShowDataList() {
    // Same handler as the ID_LOG_DATALIST command: it closes the other panes and sets the current
    // pane to 1.
    m_frame.OnLogDataList();
}
void MainFrameServices::ShowQuery() {
    m_frame.OnViewQuery();
}
void MainFrameServices::ShowActualSize() {
    // Loads the data again, which also ends a zoom or a date query.
    m_frame.OnViewActualSize();
}
void MainFrameServices::QueryLogsByDate(int fromDate, int fromTime, int toDate, int toTime) {
    m_frame.QueryLogsByDate(fromDate, fromTime, toDate, toTime);
}
void MainFrameServices::ZoomToRecords(uint32_t first, uint32_t last) {
    m_frame.ZoomToRecords(first, last);
}

bool MainFrameServices::Connected() const {
    return m_frame.m_bConnected;
}
void MainFrameServices::Disconnect() {
    m_frame.OnLogDisconnect();
}
void MainFrameServices::ReadProperties() {
    m_frame.OnProperty();
}
void MainFrameServices::SendStateCommand(int subCommand) {
    m_frame.SendStateCommand(subCommand);
}
void MainFrameServices::StopRealtimeTimer() {
    // Differs from StopReplyTimer only in the timer id; the two timers are stopped independently.
    m_frame.KillTimer(TIMER_REALTIME);
}
void MainFrameServices::Reset() {
    // Keeps the device type check and the question to the user, so returning from here does not
    // mean that a reset was sent.
    m_frame.OnReset();
}
void MainFrameServices::SendTimeSync() {
    m_frame.SendTimeSync();
}
void MainFrameServices::RunConfigWriter(const ConfigWriter& writer) {
    m_frame.RunConfigWriter(writer);
}
bool MainFrameServices::RefuseWhileSampling() {
    return m_frame.RefuseWhileSampling();
}
void MainFrameServices::ShowProgress(const QString& text) {
    m_frame.ShowCommProgress(text);
}
void MainFrameServices::HideProgress() {
    m_frame.HideCommProgress();
}
void MainFrameServices::StopReplyTimer() {
    m_frame.KillTimer(TIMER_REPLY);
}
bool MainFrameServices::NetLayout85() const {
    return m_frame.m_bNetLayout85 != 0;
}
bool MainFrameServices::SendDialogRequest(const DialogRequest& request) {
    return m_frame.SendDialogRequest(request);
}
bool MainFrameServices::SendConnectedRequest(QWidget* dialog, const DialogRequest& request) {
    return m_frame.SendConnectedRequest(dialog, request);
}
void MainFrameServices::ReadVaConfig() {
    // Zeroes gInfo.m_rxFrame first; a caller that still needs the last received frame must copy it
    // before.
    m_frame.ReadVaConfig();
}
void MainFrameServices::WriteUsbDiskSettings() {
    m_frame.WriteUsbDiskSettings();
}
