#pragma once
// The program's single main window. It carries the command bars, the status
// bar and the docking panes, and owns every long-lived window of the program
// and the serial port.
//
// The class is declared here; each subsystem defines its members in its own
// folder (src/link/MainFrameLink.cpp, src/records/..., ...) and declares them
// in its own section below. Edit only your own section.

#include "app/CommandTable.h"
#include "app/DockPanes.h"
#include "app/ResourceIds.h"
#include "link/BaudFallback.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/PortCatalog.h"
#include "link/SerialPort.h"
#include "link/UsbDiskWorker.h"
#include "records/PackageDecoder.h"
#include "replies/ReplyDelivery.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CCommProgressDlg;
class CDataListPane;
class CDatePickerDlg;
class CFileListPane;
class CFrameStatusBar;
class FrameServices;
class MainFrameServices;
class CLog;
class CLoggerDoc;
class CSerialTracePane;
struct ConfigWriter;
struct DialogRequest;
struct OperationRequest;
class CSpreadsheetReader;
struct SpreadsheetRead;
class CWorkbookReader;
struct WorkbookReadResult;
class CSpeechDlg;
class CVoiceCommandThread;
class IVoiceFrame;
struct VoiceAction;
struct VoiceProgramState;
class QTimer;
struct PackageReplyShape;
struct PagedReplyShape;
struct ReplyMessage;
class QMenuBar;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    CMainFrame();
    ~CMainFrame() override;

    // ---- Application shell (src/app/) ------------------------------------

    // Window style from SysConfig.ini, then the whole creation. False when a
    // part of the frame could not be built (start-up then ends).
    void PreCreateWindow();
    bool OnCreate();

    // Menu bar captions from the language file, keyed by command id.
    void TranslateMenuBar();

    // Shows the Menu List pane with a refreshed file list.
    void ShowFileListAfterOperation();

    // What panes, popups and dialogs may ask of this window.
    FrameServices& Services();

    // The options dialog and the about box (src/app/MainFrameOptions.cpp).
    // On OK the options go back into gInfo and the settings file, a typed
    // management password becomes the one of this run, and the chart is
    // redrawn.
    void RegisterOptionsCommands();
    void OnOptions();
    void OnAppAbout();
    // The logo panel at the top right (placed again at every resize).
    CLog* m_logSplash = nullptr;

    // ---- Frame commands (src/app/MainFrameFrameCommands.cpp, ...) --------
    // The frame's own commands with their enable rules (FrameCommandRules.h)
    // and File Open of the application.
    void RegisterFrameCommands();
    void OnLogDataList();
    void OnLogFileList();
    void OnViewActualSize();
    void OnViewQuery();
    // The help file "quenda_en.chm" of the data folder in the desktop's viewer.
    void OnHelp();
    void OnSerialTrace();
    void OnDateModify();
    void OnChannelsSetup();
    void OnSetLoggType1500();
    void OnSetLoggTypeNormal();
    void OnSwitchNewUI();
    void OnSwitchClassicUI();
    // Factory reset of a device type 107 logger, after a question; other
    // loggers are left alone.
    void OnReset();
    // Sends the K468 VA configuration read and shows the progress window.
    void ReadVaConfig();
    // Keeps the records first .. last - 1 (last bounded by the table) and
    // recomputes the statistics; an empty range changes nothing. The caller
    // redraws.
    void ZoomToRecords(uint32_t first, uint32_t last);
    // Reloads the shown data and keeps the records from the start (included)
    // to the end (excluded); dates yyyymmdd, times hhmmss. Without a match
    // "No matched logs." and the reloaded data stay.
    void QueryLogsByDate(int fromDate, int fromTime, int toDate, int toTime);

    // Filled by the left panes: refill the file list; empty and refill the
    // data list; reread the spreadsheet data file of program mode 1500.
    std::function<void()> m_fillFileList;
    std::function<void()> m_fillRecordList;
    std::function<bool()> m_openSpreadsheetDataFile;

    // Docking panes by id.
    void ShowPane(int id) { m_paneManager.ShowPane(id); }
    void ClosePane(int id) { m_paneManager.ClosePane(id); }
    void CloseAllPanes() { m_paneManager.CloseAllPanes(); }
    CDockPaneManager& PaneManager() { return m_paneManager; }

    // The command table: actions, enabled predicates and handlers.
    CommandTable& Commands() { return m_commands; }
    // Runs a command as its menu item would (only when enabled).
    bool RunCommand(int id) { return m_commands.Run(id); }
    // Queues a command for the user-interface thread; safe from any thread
    // (the voice-command thread, popup menus).
    void PostCommand(int id);

    CFrameStatusBar* StatusBarPanes() const { return m_wndStatusBar; }
    // Text of the status bar's message pane (pane 0).
    void SetMessageText(const QString& text);

    QToolBar* StandardBar() const { return m_pStandardBar; }
    // The toolbar resource chosen at creation (128, 296, 298, 299, 300, 301).
    int ToolbarResource() const { return m_nToolbarId; }

    // The modeless progress window shown while a reply is awaited.
    CCommProgressDlg* CommProgress() const { return m_wndCommProgress; }

    // Closing: refused during real-time sampling; otherwise the command bar
    // state and the dock layout are kept under "CommandBars"/"NormalLayout".
    bool OnClose();

    // The chart view in the middle of the frame, set by the display part.
    void SetCentralView(QWidget* view);

    // Window title "<name> - Quenda" ("Untitled" for an empty name).
    void SetDocumentTitle(const QString& name);

    // Shared state of the frame that several subsystems read.
    uint8_t m_bConnected = 0; // a logger is connected
    uint8_t m_bTraceOn = 0;   // the serial trace pane is on

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool CreateStatusBar();
    bool CreateCommandBars();
    void CreateMenuBar();
    void CreateToolBar();
    void RegisterCommands();
    void RegisterShellCommands();

    std::unique_ptr<MainFrameServices> m_services;

    // Shell members, in the order the frame builds them.
    QToolBar* m_pStandardBar = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    CFrameStatusBar* m_wndStatusBar = nullptr;
    CDockPaneManager m_paneManager;
    CommandTable m_commands;
    CCommProgressDlg* m_wndCommProgress = nullptr;
    QString m_strCommProgressTitle;
    int m_nToolbarId = 0;

  public:
    // Each subsystem registers its commands from one member of its section,
    // called from RegisterCommands() (src/app/MainFrameCommands.cpp: add one
    // line there), through Commands().Add(id, name, handler, enabled, key).
    // Pane windows come from Commands-like factories:
    // PaneManager().SetFactory(IDP_..., [this](QWidget* parent) {...}).

    // ---- Logger link (src/link/) -----------------------------------------
    // Serial port, reply and download timers, request state (m_nRetry, ...),
    // connection attempt state, serial trace pane, comm notification.

    // Wires the port's deliveries, the link timers and the trace pane.
    void InitLink();

    // The send path of every request: clears m_txFrame, builds the frame,
    // hands it to the port, traces it and sets the wait state. A frame above
    // 512 bytes, a request without a connected logger (but identify) and one
    // the port cannot take are refused: no timer armed, false returned.
    bool SendRequest(const LoggerRequest& request, const ReplyWait& wait);
    // Without a connected logger: says so (over parent, else the modal
    // window or the frame) and returns true. No request but the identify
    // request is sent then.
    bool RefuseWithoutLogger(QWidget* parent = nullptr);
    // Tests that pretend a logger without a line: requests count as sent.
    bool m_bSendWithoutPortForTest = false;
    // Hands m_txFrame/m_txLen as they are to the port and traces them
    // (resends, writers that build in place); false when refused.
    bool SendTxFrame();
    // m_expectedReply, m_nRetry and the timer as the request asks.
    void ArmReplyWait(const ReplyWait& wait);

    // The link timers by id (TIMER_DOWNLOAD, TIMER_REPLY, TIMER_REALTIME);
    // SetTimer restarts a running timer.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    QTimer* LinkTimer(int id) const;

    // Deliveries of the comm thread: a block, copied into m_rxFrame/m_rxLen
    // before it is handled, and a port error, which is never a block.
    void OnCommMsgNotify(const QByteArray& block);
    void OnCommPortError();
    // Both through m_replyDelivery; then handled when their turn comes.
    void DeliverCommEvent(ReplyDeliveryQueue::Event event);
    void ReceiveBlock(const QByteArray& block);
    void ReceivePortError();
    // Filled by the connection and reply parts: identification while not
    // connected, the family's reply handler while connected (1 handled,
    // 0 dropped); the port error and the link timers' expiry.
    int HandleReceivedBlock(int n);
    void HandlePortError();
    void OnTimer(int id);

    // The trace pane's window, nullptr until the pane was first shown.
    CSerialTracePane* SerialTrace() const;

    CSerialPort m_serialPort;
    int32_t m_nRetry = 0; // resends left for the pending request, -1 without limit
    // The requests answered (or replaced) before: their late answers are
    // dropped.
    EndedRequests m_endedRequests;
    QPointer<CSerialTracePane> m_wndSerialTrace;
    QTimer* m_linkTimers[3] = {};
    // The pause with the port stopped before the next baud rate is tried.
    QTimer* m_baudPauseTimer = nullptr;
    int m_nReceiveCount = 0;

    // Connecting (src/link/MainFrameConnect.cpp). Connect, Disconnect and
    // the port dialog commands.
    void RegisterLinkCommands();
    void OnLogConnect();
    // The ports of the catalog into m_scanPorts, from index 0.
    void ScanSerialPorts();
    // Opens the stored port, then the chosen port, then the scanned ports
    // from m_nScanIndex, and sends the identify request on the first that
    // opens. withStoredPorts false: the scanned ports only (the reply timer
    // moving on after the stored or chosen port stayed silent).
    void ConnectLogger(bool withStoredPorts = true);
    // The same port again at m_baudRate.
    void ConnectOnTimer();
    // Starts the comm thread on the opened port and sends the identify
    // request with its wait and the progress text.
    void SendIdentifyRequest(int retries);
    void OnLogDisconnect();
    void OnLogComConfig();
    int OnFramePortSetup(intptr_t wParam, intptr_t lParam);
    // A result of connecting: spoken while a voice command runs, otherwise
    // a message box (plainBox) or the message dialog.
    void ReportConnectResult(const QString& text, bool plainBox);
    void ShowCommProgress(const QString& text);
    void HideCommProgress();
    // Probe for the USB-disk logger: 1 when one answered.
    int ReadUsbDiskInfo();

    // Identification and the connected logger (src/link/MainFrameIdentify.cpp).
    int IdentifyReply(int n);
    int DispatchReply(int n);
    // The block in m_rxFrame is a frame that does not answer the request
    // whose reply or download timer runs, by the family's replies (code and
    // length), or, while none waits, one that answers a request whose wait
    // has ended.
    bool AnswersAnotherRequest(int n) const;
    // A request waits for its reply or its download.
    bool ReplyWaitRunning() const;
    // From identification until no request of the connection's reads (the
    // working mode, the property read and what it sends on) waits any more.
    bool m_bConnectionReads = false;
    // A download asked for meanwhile: its request's sender, run once those
    // reads are answered (the file's head needs what they give).
    bool (CMainFrame::*m_heldDownload)() = nullptr;
    // The connection's reads are over when nothing waits: a held download
    // is sent (answered) or dropped, its dialog left to the give-up.
    void EndConnectionReads(bool answered);
    // Drops a held download and ends its dialog with text.
    void DropHeldDownload(const QString& text);
    // The port failed while connected: the cable is taken as unplugged.
    void OnCableLoss();
    // Real-time sampling ends; the samples taken become a data file.
    void EndRealtimeSampling();

    // The property read after identification (src/link/MainFramePropertyRead.cpp).
    void OnCommProperty();
    void OnProperty();
    void SendStateCommand(int subCommand);

    // The logger operations (src/link/MainFrameOperations.cpp,
    // MainFrameWorkState.cpp): download, delete, manual records, working
    // mode, real-time sampling, clock and the next package of a paged
    // download, each with the request of the connected logger's family.
    void RegisterOperationCommands();
    void OnLogDownAuto();
    void OnLogDownManu();
    // The requests of the two downloads; false when not sent.
    bool SendRecordsDownload();
    bool SendManualLogsRead();
    // Shows the download's dialog with send held until the connection's
    // reads end; false (nothing done) when none waits.
    bool HoldWhileConnectionReads(bool (CMainFrame::*send)(), const QString& progress);
    void OnLogDelAuto();
    void OnLogDelManu();
    // Asks "Do you want to Delete all logs from memory?" and on Yes sends
    // the family's delete request.
    void RequestDeleteLogs();
    void OnLogStart();
    void OnLogStandby();
    void OnLogStop();
    void OnRealtime();
    void OnCommStopReal();
    void SendTimeSync();
    void RequestNextPackage();
    void RequestNextPackage_T21();
    // The USB-disk logger's download (its own transport, not the port).
    void DownloadUsbDisk();
    // The USB-disk logger (src/link/UsbDiskProbe.cpp, MainFrameUsbDisk.cpp):
    // its worker thread, the transport (SG_IO unless a test sets a fake),
    // the settings and probe-code writes, and the end of its download,
    // where the worker's table becomes the record table.
    void StartUsbDiskThread();
    void SetUsbDiskTransport(std::shared_ptr<UsbDiskTransport> transport);
    std::shared_ptr<UsbDiskTransport> UsbDiskTransportInUse();
    void RegisterUsbDiskCommands();
    void WriteUsbDiskSettings();
    void WriteUsbDiskProbe();
    void OnUsbDiskProbe();
    void OnUsbDiskDownloadEnd(const UsbDiskDownloadResult& result);
    UsbDiskWorker m_usbDisk;
    // True, after telling the user, while real-time sampling runs.
    bool RefuseWhileSampling();
    // False while sampling runs (told as above) and without a connected
    // logger. The operations run only when it is true.
    bool LoggerOperationAllowed();

    // Giving up a wait (src/link/MainFrameTimers.cpp).
    void GiveUpReplyWait();
    void MoveToNextPort();
    void EndDownloadStream();
    void RunDownloadCompletion(DownloadCompletion completion);

    int32_t m_scanPorts[64] = {};
    int32_t m_nScanCount = 0;
    int32_t m_nScanIndex = 0;
    uint8_t m_bBaudTried[BAUD_RATE_COUNT] = {}; // 19200, 57600, 38400, 115200, 9600
    uint8_t m_bDownloadDataSeen = 0;            // a download block came since the last tick
    // The port being tried came from the scan list (not the stored or chosen one).
    bool m_bScannedPortOpen = false;
    // The stored or chosen port tried first in this attempt, 0 for none.
    int m_nFirstPortTried = 0;
    // Starts when a reply wait is armed: a wait without a resend limit ends
    // after 30 s.
    QElapsedTimer m_replyWaitClock;
    // Every link period is multiplied by this; tests shorten it, the
    // program never does.
    double m_linkTimeScale = 1.0;
    // Where the ports to scan come from (the machine's ports by default).
    std::function<std::vector<PortEntry>()> m_portCatalog;
    // Set by voice control: shows a connect result in the voice prompt box
    // and speaks it.
    std::function<void(const QString&)> m_speakConnectResult;

    // ---- Records (src/records/) ------------------------------------------
    // SaveLogsToFile, OpenDataFile, FinishDownload, spreadsheet reader state.

    // Save As and Save of the document, new document.
    void RegisterRecordsCommands();

    // Writes the record table as a data file of "Logfiles", named from the
    // serial and the last record's time, and shows the file list. Nothing
    // happens without records. False only when the file could not be
    // written (the user was told).
    bool SaveLogsToFile();
    // The same for the records a Celsius/Fahrenheit conversion left, named
    // "..._C.qnda"; the chart is redrawn and the title set.
    void SaveConvertedCopy();
    // Reads m_strFilePath (either layout) into the record table, computes
    // the statistics, redraws and sets the title. A refused file shows the
    // format error and leaves the shown data as they were (false).
    bool OpenDataFile();
    // The same for another file, which becomes the current file
    // (m_strFilePath, m_strFileName) once it was read; a refused one leaves
    // the current file the one shown.
    bool OpenDataFile(const QString& path);

    // Decoders of the first nBytes of m_downloadBuf; each returns 1, or 0
    // when a package was skipped or cut short.
    int DecodeLogRecords(int nBytes);
    int DownloadDmpV5(int nBytes);
    int DecodeLogRecords2(int nBytes);
    void DecodeManualLogs(int nBytes);

    // The one document, created on first use.
    CLoggerDoc* GetActiveDocument();
    // Repaints the chart view after the records changed.
    void RedrawChart();
    // Runs a command's handler as a direct call would, enabled or not;
    // false when no handler is registered.
    bool RunCommandHandler(int id);

    CLoggerDoc* m_pDocument = nullptr; // owned as a child object

    // Spreadsheet data files of program mode 1500
    // (src/records/MainFrameSpreadsheet.cpp). Opening reads m_strFilePath
    // with m_strSheetName on the reader's thread (unless the one-shot skip
    // flag is set, which it clears, or a read runs); its end applies the
    // result, shows a format error or redraws.
    bool OpenSpreadsheetDataFile();
    // The same for another file; it becomes the current file
    // (m_strFilePath, m_strFileName, m_strSheetName), shown from the chart's
    // first page, only when its read ended well, so a refused file is never
    // read again in its place and leaves the page shown.
    bool OpenSpreadsheetFile(const QString& path, const QString& sheetName);
    bool ReadSpreadsheetFile(const QString& path, const QString& sheetName, bool firstPage);
    void StartSpreadsheetRead(const QString& path, const QString& sheetName);
    void OnSpreadsheetRead(SpreadsheetRead& read);
    QString m_strSheetReadPath;
    bool m_bSheetReadFirstPage = false;
    // Data import (src/records/MainFrameImport.cpp): a workbook chosen by
    // the user is read on the reader's thread; at its end the records
    // become a data file of "Logfiles", which is then opened.
    void OnDataImport();
    void OnWorkbookRead(WorkbookReadResult& result);
    CWorkbookReader* m_pWorkbookReader = nullptr; // child object
    QString m_strSheetReadName;
    CSpreadsheetReader* m_pSheetReader = nullptr; // child object

    // Ends of a download (src/records/MainFrameCompletions*.cpp). Each
    // decodes what was collected into the record table, computes the
    // statistics, saves a data file and shows the file list when records
    // came, ends the message dialog with its result text and redraws.
    // FinishDownload: after the last package of a package-by-package
    // download. The others: the download timer's quiet tick of the stream
    // families, over the first m_downloadLen bytes of m_downloadBuf.
    void FinishDownload();
    void EndDownload_T2();
    void FinishPackedDownload();
    void CheckPackedDownloadEnd();
    void EndDownload_T20();
    void EndDownload_T7();
    void EndDownload_T21();
    void EndDownload_T18();
    void EndDownload_K247_10();
    void EndDownload_K247_50();
    void EndDownload_K247(); // family 6 runs EndDownload_K247B instead
    void EndDownload_K247B();
    // A package-by-package download that went quiet before its last
    // package: the records decoded so far are saved and the dialog ends with
    // "Download incomplete. Logs saved: N".
    void FinishIncompleteDownload();

    // ---- Replies (src/replies/) ------------------------------------------
    // Reply dispatch and the handlers of the logger families.

    // The family handlers the connected dispatch calls with the block
    // length; each returns nonzero when it used the block.
    int RS232_PROC_T1(int nBytes);
    int RS232_PROC_T2(int nBytes);
    int RS232_PROC_T3(int nBytes);
    int RS232_PROC_T4(int nBytes);
    int RS232_PROC_K247(int nBytes);
    int RS232_PROC_K792(int nBytes);
    int RS232_PROC_T9(int nBytes);
    int RS232_PROC_T12(int nBytes);
    int RS232_PROC_T13(int nBytes);
    int RS232_PROC_T16(int nBytes);
    int RS232_PROC_K468_T8_V1(int nBytes);
    int RS232_PROC_T18(int nBytes);
    int RS232_PROC_T19(int nBytes);
    int RS232_PROC_T20(int nBytes);
    int RS232_PROC_T21(int nBytes);
    int RS232_PROC_T24(int nBytes);
    // The one handler of the package families, shaped by the family
    // (src/replies/MainFrameReplies_VR536.cpp).
    int RunPackageFamilyReply(int nBytes, const PackageReplyShape& shape);
    void OnManualLogsReply(int nBytes);
    void TraceSampleBlock(int nBytes);
    // The one handler of the paged-download families 19, 20, 21 and 24
    // (src/replies/MainFrameReplies_Paged.cpp) and its steps.
    int RunPagedFamilyReply(int nBytes, const PagedReplyShape& shape);
    // 'Z' acts on the request that waits: a paged download or a delete.
    bool PagedDownloadPending() const;
    bool DeleteRequestPending() const;
    void OnPagedAnswer(int nBytes, const PagedReplyShape& shape);
    void OnPagedPropertyReply(int nBytes, const PagedReplyShape& shape);
    // The setup dialogs' replies that reach a dialog; false for another code.
    bool OnSetupDialogReply(int nBytes);
    void StoreGsmReply(int nBytes);
    void OnNetworkReply(int nBytes, bool ok);
    void OnChannelSetupReply(int nBytes);
    // 1 when the last GPRS settings reply had the 85-byte layout; the
    // network write takes its layout from it.
    uint8_t m_bNetLayout85 = 0;
    int m_nSampleBlocksTraced = 0; // numbers the traced real-time blocks

    // Blocks and port errors of the comm thread, one at a time in arrival
    // order; what arrives while a handler shows a modal dialog waits until
    // that handler has returned.
    ReplyDeliveryQueue m_replyDelivery;

    // Steps the handlers share (src/replies/MainFrameReplies_Common.cpp).
    // A block of a running download stream is collected, a short one
    // dropped; true for a reply that passed the frame check (m_rxLen set).
    bool TakeReplyBlock(int nBytes);
    // The stream prologue: the block is appended to the download buffer.
    void CollectStreamBlock(int nBytes);
    // 'T': parses the reply for the family and refreshes its pane, or shows
    // failure for a length the family does not know. Returns true when
    // the settings were read.
    bool OnPropertyReply(const ReplyMessage& failure);
    // A package reply of a package-by-package download ('X', or '\' of the
    // K617); the download timer watches the next one. A family may decode
    // with its own decoder and tell "no records" in its own words.
    void OnDownloadPackage(int nBytes, int emptyLength, int (CMainFrame::*decode)(int) = nullptr,
                           const char* noLogsKey = "51324", const char* noLogsText = "No logs.");
    // A package of this download never arrived (a later one did).
    PackageProgress m_packageProgress; // of a download package by package
    // The download under way lost its link, or had blocks refused.
    bool m_bDownloadLinkLost = false;
    bool m_bDownloadBlockRefused = false;
    // Acknowledgements of the connected family; false when the code is none.
    bool RunAcknowledgement(int nBytes);
    // Shows a reply's result; IDOK or IDCANCEL for the message dialog.
    int ShowReplyMessage(const ReplyMessage& message);
    // The clock request is pending: sent last and its reply timer runs.
    bool ClockRequestPending() const;
    // The K468 VA analog-input replies 0xA5 and 0xA7.
    void OnVaReply(int nBytes);
    // Sets entry 1 of CHTYPES to humidity unless the code carries
    // something else there.
    void MarkSecondChannel(uint16_t deviceCode);
    // Filled by the property panes: the pane of id refreshes its settings
    // (FillProperties with m_bConnected).
    std::function<void(int id, bool connected)> m_fillProperties;

    // A real-time sample ('h') becomes a record of the table
    // (src/replies/MainFrameReplies_Realtime.cpp).
    void StoreRealtimeSample(int nBytes);
    // The clock that stamps samples; the computer's local time unless a
    // test sets its own.
    std::function<QDateTime()> m_realtimeClock;
    // The comparison text of the last stored family-17 sample.
    QString m_strLastSampleText;

    // Family 2: the refresh interval after a configuration write, which
    // then goes on to the clock (src/replies/MainFrameReplies_VR295.cpp).
    void SendSetConfigAfterTimeSync();

    // The K792 family's replies (src/replies/MainFrameReplies_K792.cpp).
    void OnK792PropertyReply(int nBytes);
    void OnK792UnitReply(int nBytes);
    void OnK792ConfigWritten(int nBytes);
    void OnK792WorkMode(int nBytes);
    void OnK792PagedReply(int nBytes);
    void OnK792DialogReply(int nBytes);
    // The unit read and set: sent with their own wait, m_expectedReply kept.
    void SendK792Request(const OperationRequest& op);

    // ---- Display (src/display/) ------------------------------------------
    // Data list, file list and query panes, chart view commands.

    // The windows of the Menu List, data list and query panes
    // (src/display/LeftPanes.cpp), made when a pane is first shown, and the
    // refill hooks of the pane commands.
    void RegisterLeftPanes();
    // The show-channel commands CH1 to CH4 (src/display/MainFrameChartCommands.cpp).
    void RegisterChartCommands();
    QPointer<CFileListPane> m_wndFileList;
    QPointer<CDataListPane> m_wndDataList;
    QPointer<CDatePickerDlg> m_wndQuery;
    // Back and Next of the paged chart (src/display/MainFramePages.cpp).
    void RegisterPageCommands();

    // Exports, printing and the Celsius/Fahrenheit conversion of the chart
    // view (src/display/MainFrameExports.cpp); the database export
    // (src/records/MainFrameDatabase.cpp).
    void RegisterExportCommands();
    void OnFrameCfConvert();
    void OnWriteDatabase();

    // ---- Device setup (src/setup/) ---------------------------------------
    // Configuration writers, setup dialogs, counter/rate channel setup pane.

    // A configuration writer (src/setup/MainFrameConfigWriters.cpp): asks
    // its question, shows its violations or sends its request with the
    // reply timer, two resends and the progress window; the family's reply
    // handler reports the logger's answer.
    void RunConfigWriter(const ConfigWriter& writer);
    // The writer of the VR536 and K617 panes.
    void SyncConfig_VR536();
    // The writer of the K468T2 pane.
    void SetNewConfig_K468T2();
    // The K247 writers by sub-code, the K468T8 writers by device code, the
    // VR263 and VR6291 writers; the K247 channel adjustment dialog (command
    // ID_K247_ADJUST) and its request (src/setup/MainFrameK247.cpp).
    void SyncConfig_K247_10();
    void SyncConfig_K247_20();
    void SyncConfig_K247_40();
    void SyncConfig_K247_50();
    void SyncConfig_K247();
    void SyncConfig_K468T8();
    void SyncConfig_K468T8_Dev81();
    void SyncConfig_K468T8_Dev80();
    void SyncConfig_VR263();
    void SetNewConfig_VR6291();
    void OnK247Adjust();
    void RegisterK247Commands();
    // The K792 pane's writers: by device code, and the eight-offset layout.
    void SyncConfig_K792();
    void SyncConfig_K792_Dev97();
    // The writers of the GAS and DMP_V5 panes.
    void SyncConfig_GAS();
    void SyncConfig_DMP_V5();
    // The K375 and K931 writers, the WIFI dialog, the K375 channel setup
    // pane and their requests (src/setup/MainFrameWifiChannels.cpp). A
    // request refused for a value it cannot carry shows why and sends nothing.
    void SyncConfig_K375();
    void SyncConfig_K931();
    void RegisterWifiAndChannelSetup();
    void OnWifiSetup();
    // Sends a request only a connected logger answers, or tells why not
    // over dialog (no logger, values it cannot carry) and sends nothing.
    bool SendConnectedRequest(QWidget* dialog, const DialogRequest& request);
    bool ReadChannelSetup_K375();
    // The local time writers stamp into their blocks; the computer's clock
    // unless a test sets its own.
    std::function<QDateTime()> m_configClock;

    // The network and calibration setup dialogs
    // (src/setup/MainFrameSetupDialogs.cpp): the commands that open them and
    // the requests they hand to the frame.
    void RegisterSetupDialogCommands();
    void OnGsmAlarmSetup();
    void OnGprsSetup();
    void OnGprsPrint();
    void OnCalibrate();
    void OnCo2Data();
    void OnCmdK468Va();
    // Sends a dialog's request with its reply wait, or tells the user the
    // values it cannot carry and sends nothing (false).
    bool SendDialogRequest(const DialogRequest& request);
    // While the calibration dialog is open, the calibration replies (0x11,
    // 0x13) are its own; true when the block was one and went to it.
    bool RouteCalibrationReply(int n);

    // ---- Property panes (src/panes/) -------------------------------------
    // One settings pane per logger model.

    // The pane windows' factories and the refresh hook m_fillProperties
    // (src/panes/MainFramePanes.cpp).
    void RegisterPropertyPanes();

    // ---- Voice control (src/voice/) --------------------------------------
    // Recogniser, voice command threads, recognised phrase hand-over.

    // The voice prompt box: made, shown and placed at creation; placed again
    // whenever the frame changes size (src/voice/MainFrameVoice.cpp).
    void CreateSpeechDlg();
    // The command recogniser with the grammar of the language, paused.
    bool InitVoiceControl();
    // The recogniser's events: the last recognition becomes the pending
    // phrase unless one still waits; recognition pauses.
    int OnSpeechRecognized();
    // The pending phrase; empty when none waits. Any thread.
    std::string TakeVoicePhrase();
    QPointer<CSpeechDlg> m_speechDlg;
    std::mutex m_voicePhraseMutex;
    std::string m_strVoicePhrase;
    // Speak and show in the voice prompt box: the table's answer of a
    // phrase, or a given text, as "phrase\r\nanswer". Any thread.
    void ShowVoiceAnswer(const std::string& phrase);
    void ShowVoiceHelp(const std::string& phrase, const std::string& text);
    // The item states of the active pane's Options popup (UI thread).
    void GetPopupLevelState();
    // The voice command table reader and the voice-command thread
    // (src/voice/MainFrameVoiceCommands.cpp), started once at creation and
    // stopped, joined, before the frame goes.
    void StartVoiceConfigReader();
    void StartVoiceCommandThread();
    void StopVoiceControl();
    // What the voice-command thread sees and hands over (UI thread).
    VoiceProgramState VoiceState();
    void RunVoiceAction(const VoiceAction& action);
    std::shared_ptr<CVoiceCommandThread> m_voiceThread;
    std::shared_ptr<IVoiceFrame> m_voiceBridge;
    std::thread m_voiceConfigThread;
    std::atomic<bool> m_bVoiceConfigStop{false};
};

// The main frame, or nullptr while none exists.
CMainFrame* MainFrame();
