#include "app/LoggerApp.h"

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/ChannelKinds.h"
#include "base/DateTimeText.h"
#include "base/Diagnostics.h"
#include "app/DocumentPaths.h"
#include "app/MainFrame.h"
#include "base/ProgramFolder.h"
#include "base/SettingsFile.h"
#include "base/ShippedDefaults.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "records/LoggerDoc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

CLoggerApp theApp;

CLoggerApp::CLoggerApp() : gInfo(::gInfo) {}

void CLoggerApp::SetChannelType(int channel, char code) {
    ::SetChannelType(channel, code);
}

bool CLoggerApp::InitInstance(const QStringList& arguments) {
    // A program folder that lacks the shipped defaults gets them first.
    InstallShippedDefaults();
    // Every key start-up finds missing goes into the language file at once.
    LanguageWriteBatch languageWriteBack;
    EnableDiagnosticOutput(DebugConsoleRequested());
    m_bSettingsFailureShown = false;
    // Window layout and recent files live under ~/.config/Quenda/, as the
    // settings of desktop programs do.
    QCoreApplication::setOrganizationName(QStringLiteral("Quenda"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenda"));
    // The file type is registered by the installed .desktop and mime files.
    m_strCommandLineFile = arguments.size() > 1 ? arguments.at(1) : QString();

    // The frame reads the system configuration and chooses the language
    // file while it is built.
    auto* frame = new CMainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    m_pMainWnd = frame;
    frame->PreCreateWindow();
    if (!frame->OnCreate()) {
        delete frame;
        return false;
    }
    // Dropped files and the recent files list.
    InstallDocumentPaths(frame);

    gInfo.m_strSettingsFile = "quenda.ini";
    gInfo.m_strBaseDir = ProgramFolder();
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    ReadSettingsFile(ProgramFolder());

    gInfo.m_expectedReply = 0;
    gInfo.m_nLoadedMark = 0;
    gInfo.m_bRealtime = 0;
    gInfo.m_bFirstPropertyRead = 0;
    // The calibration dialog's password-accepted flags are cleared here once
    // that dialog exists.
    std::fill(std::begin(gInfo.m_deviceSN), std::end(gInfo.m_deviceSN), 0);
    QDir().mkdir(gInfo.m_strBaseDir + "Logfiles");

    frame->showMaximized();
    frame->ShowFileListAfterOperation();

    gInfo.PGECUL = 0;
    gInfo.PGETOTAL = 0;
    gInfo.m_queryFrom = gInfo.m_queryTo = TodayMidnight();
    gInfo.m_nModifyInterval = 0;
    gInfo.m_bSkipStoredPort = 1;
    gInfo.m_nConnectFailures = 0;
    gInfo.m_bUsbDiskPresent = 0;
    gInfo.m_bUsbDiskDownloaded = 0;
    gInfo.m_bPortChosen = 0;
    frame->StartUsbDiskThread();
    gInfo.m_bZoomed = 0;
    gInfo.m_bResizePending = 0;
    gInfo.m_nFirstPagedChannel = 0;
    gInfo.m_nSlotCount = MAX_CHANNELS;

    // A data file named on the command line is opened with the settings
    // and the data folder in place, once the window is up: a large file
    // does not hold the window back, and a refusal is shown over it.
    if (!m_strCommandLineFile.isEmpty()) {
        const QString path = m_strCommandLineFile;
        QTimer::singleShot(0, frame, [frame, path] { OpenDocumentFile(frame, path); });
    }

    SaveSettingsFile();
    return true;
}

int CLoggerApp::ExitInstance(int frameworkCode) {
    // The USB-disk download thread is stopped and waited for here.
    m_bUsbDiskRun = 0;
    if (CMainFrame* frame = MainFrame()) frame->m_usbDisk.Stop();
    SaveSettingsFile();
    if (m_bRestartRequested) {
        m_bRestartRequested = false;
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    }
    return frameworkCode;
}

bool CLoggerApp::WriteSettingsTo(const QString& folder) {
    const SettingsWriteResult result = WriteSettingsFile(folder);
    if (result == SettingsWriteResult::PathTooLong)
        GetPrompts().Message(nullptr, GetMsgBoxText("51475", "File Path too long,save quenda.ini Faild!"),
                             QString(), Prompts::Icon::None);
    return result != SettingsWriteResult::CannotWrite;
}

void CLoggerApp::SaveSettingsFile() {
    // A read-only program folder or a full disk would drop every change of
    // the settings without a word; the first failed write says so.
    if (WriteSettingsTo(ProgramFolder()) || m_bSettingsFailureShown) return;
    m_bSettingsFailureShown = true;
    GetPrompts().Message(m_pMainWnd,
                         GetMsgBoxText("59281", "The settings file quenda.ini cannot be written in the "
                                                "program folder. Changed settings will not be kept."),
                         QString(), Prompts::Icon::Warning);
}

void CLoggerApp::SaveSettingsToCurrentDir() {
    if (!WriteSettingsTo(QDir::currentPath()))
        GetPrompts().Message(m_pMainWnd,
                             GetMsgBoxText("59282", "The settings file quenda.ini cannot be written in the "
                                                    "current folder."),
                             QString(), Prompts::Icon::Warning);
}

void RestartProgram() {
    theApp.RequestRestart();
}
