/*
 * Lets dialogs and panes work with the main window through the abstract FrameServices interface,
 * without including the frame's own header. The object is a thin adapter: calls go in through the
 * virtual functions and on to the frame it was constructed with. Its only state of its own is the
 * popup menus, which it owns and hands out directly.
 */
#pragma once
// The main window's side of FrameServices: each call handed to the frame.

#include "app/FrameServices.h"
#include "app/PopupMenus.h"

// A forward declaration is enough, as only a reference is kept here; the source file includes the
// full class.
class CMainFrame;

// Bound to one frame for life: the reference member cannot be reseated, and it rules out
// assignment.
class MainFrameServices final : public FrameServices {
  public:
    explicit MainFrameServices(CMainFrame& frame) : m_frame(frame) {}

    QWidget* Window() override;
    QWidget* CentralView() override;
    CFrameStatusBar* StatusBar() override;
    // Answered here rather than by the frame; the reference is valid as long as this object lives.
    PopupMenus& Popups() override { return m_popups; }
    // May return null, so callers have to check it.
    CNavigationSidebar* PaneSidebar(int pane) override;
    CommandTable& Commands() override;
    bool RunCommand(int id) override;
    void CloseWindow() override;
    void ShowFileList() override;
    bool OpenDataFile() override;
    bool OpenDataFile(const QString& path) override;
    bool OpenSpreadsheetDataFile() override;
    bool OpenSpreadsheetFile(const QString& path, const QString& sheetName) override;
    bool SaveLogsToFile() override;
    void SaveConvertedCopy() override;
    void RedrawChart() override;
    void SetDocumentTitle(const QString& title) override;
    void ReloadLogo() override;
    void ShowDataList() override;
    void ShowQuery() override;
    void ShowActualSize() override;
    void QueryLogsByDate(int fromDate, int fromTime, int toDate, int toTime) override;
    void ZoomToRecords(uint32_t first, uint32_t last) override;
    bool Connected() const override;
    void Disconnect() override;
    void ReadProperties() override;
    void SendStateCommand(int subCommand) override;
    void StopRealtimeTimer() override;
    void Reset() override;
    void SendTimeSync() override;
    void RunConfigWriter(const ConfigWriter& writer) override;
    bool RefuseWhileSampling() override;
    void ShowProgress(const QString& text) override;
    void HideProgress() override;
    void StopReplyTimer() override;
    bool NetLayout85() const override;
    bool SendDialogRequest(const DialogRequest& request) override;
    bool SendConnectedRequest(QWidget* dialog, const DialogRequest& request) override;
    void ReadVaConfig() override;
    void WriteUsbDiskSettings() override;

  private:
    // Not owned; the frame must outlive this object.
    CMainFrame& m_frame;
    PopupMenus m_popups;
};
