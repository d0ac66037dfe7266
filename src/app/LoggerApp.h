#pragma once
// The application object: start-up, shut-down and the settings file writes.

#include "base/GlobalInfo.h"
#include "records/ImportTable.h"

#include <QPointer>
#include <QStringList>

class QMainWindow;

class CLoggerApp {
  public:
    CLoggerApp();

    // Start-up after the QApplication exists; false ends the program.
    bool InitInstance(const QStringList& arguments);
    // Shut-down; returns the exit code to use.
    int ExitInstance(int frameworkCode);

    // The settings file in the program folder / in the current directory.
    void SaveSettingsFile();
    void SaveSettingsToCurrentDir();

    // File Open: the chosen data file is copied into "Logfiles" (never
    // over a file there) and the file list shown; a file not copied is
    // reported.
    void OnFileOpen();
    // The open-file chooser for data files; empty when cancelled.
    QString PromptOpenFileName();

    // Sets CHUNIT and CHTITLE of a channel from its type code.
    static void SetChannelType(int channel, char code);

    // Asks for a new process to start once this one has closed and saved
    // its settings.
    void RequestRestart() { m_bRestartRequested = true; }
    // A close that was refused (real-time sampling) drops the restart too,
    // so a later ordinary exit does not start the program again.
    void CancelRestart() { m_bRestartRequested = false; }
    bool RestartRequested() const { return m_bRestartRequested; }

    GLOBAL_INFO& gInfo;
    // The main frame (a CMainFrame; see MainFrame()).
    QPointer<QMainWindow> m_pMainWnd;
    // The data file named on the command line, empty when none.
    QString m_strCommandLineFile;
    std::atomic<int32_t> m_bUsbDiskRun{0};
    // The columns of the spreadsheet data file read last (UI thread only).
    IMPORT_TABLE m_importTable;

  private:
    bool WriteSettingsTo(const QString& folder);
    bool m_bRestartRequested = false;
    // The user hears once per run that the settings cannot be kept.
    bool m_bSettingsFailureShown = false;
};

extern CLoggerApp theApp;

// Starts the program again once this process has ended its shut-down.
void RestartProgram();
