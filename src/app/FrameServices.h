#pragma once
// What panes, popups and dialogs ask of the main window: the few commands
// and parts they reach, instead of the whole frame. The main window
// provides it; Frame() is null before the window exists and once it closed.

#include <cstdint>

class CFrameStatusBar;
class CNavigationSidebar;
class CommandTable;
class PopupMenus;
class QString;
class QWidget;
struct ConfigWriter;
struct DialogRequest;

class FrameServices {
  public:
    virtual ~FrameServices() = default;

    // The window messages are shown over, and the chart view in it.
    virtual QWidget* Window() = 0;
    virtual QWidget* CentralView() = 0;
    virtual CFrameStatusBar* StatusBar() = 0;
    // The popup menus of the left panes, and the sidebar of a pane (0 Menu
    // List, 1 data list, 2 query; null when the pane does not exist).
    virtual PopupMenus& Popups() = 0;
    virtual CNavigationSidebar* PaneSidebar(int pane) = 0;

    // Commands, with the one enable rule of menus, toolbars and buttons.
    virtual CommandTable& Commands() = 0;
    virtual bool RunCommand(int id) = 0;
    virtual void CloseWindow() = 0;

    // Files and views.
    virtual void ShowFileList() = 0;
    // The current file again, or another that becomes the current one once
    // it was read (CMainFrame's members of the same names).
    virtual bool OpenDataFile() = 0;
    virtual bool OpenDataFile(const QString& path) = 0;
    virtual bool OpenSpreadsheetDataFile() = 0;
    virtual bool OpenSpreadsheetFile(const QString& path, const QString& sheetName) = 0;
    virtual bool SaveLogsToFile() = 0;
    virtual void SaveConvertedCopy() = 0;
    virtual void RedrawChart() = 0;
    virtual void SetDocumentTitle(const QString& title) = 0;
    virtual void ReloadLogo() = 0;
    virtual void ShowDataList() = 0;
    virtual void ShowQuery() = 0;
    virtual void ShowActualSize() = 0;
    virtual void QueryLogsByDate(int fromDate, int fromTime, int toDate, int toTime) = 0;
    virtual void ZoomToRecords(uint32_t first, uint32_t last) = 0;

    // The logger.
    virtual bool Connected() const = 0;
    virtual void Disconnect() = 0;
    virtual void ReadProperties() = 0;
    virtual void SendStateCommand(int subCommand) = 0;
    virtual void StopRealtimeTimer() = 0;
    virtual void Reset() = 0;
    virtual void SendTimeSync() = 0;
    virtual void RunConfigWriter(const ConfigWriter& writer) = 0;
    // True (after saying why) when real-time sampling forbids the action.
    virtual bool RefuseWhileSampling() = 0;
    virtual void ShowProgress(const QString& text) = 0;
    virtual void HideProgress() = 0;
    // A reply an open dialog takes itself ends the wait of its request.
    virtual void StopReplyTimer() = 0;
    // The network settings layout of the logger's last property reply.
    virtual bool NetLayout85() const = 0;

    // Requests of the setup dialogs and panes: values that were refused are
    // told over the open dialog and nothing is sent; a sent request arms
    // the reply wait. False when nothing was sent.
    virtual bool SendDialogRequest(const DialogRequest& request) = 0;
    // The same for settings only a connected logger answers: without one
    // the user is told so, and refused values are listed under the
    // invalid-settings heading, over dialog.
    virtual bool SendConnectedRequest(QWidget* dialog, const DialogRequest& request) = 0;
    virtual void ReadVaConfig() = 0;
    virtual void WriteUsbDiskSettings() = 0;
};

FrameServices* Frame();

// The main window as the parent of a message (null without one).
inline QWidget* FrameWindow() {
    FrameServices* frame = Frame();
    return frame ? frame->Window() : nullptr;
}
