#include "app/LoggerApp.h"

#include "app/ChannelKinds.h"
#include "app/DateTimeText.h"
#include "app/Diagnostics.h"
#include "app/ProgramFolder.h"
#include "app/Prompts.h"
#include "app/SettingsFile.h"
#include "app/SysConfig.h"
#include "app/TextLookup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QProcess>

CLoggerApp theApp;

CLoggerApp::CLoggerApp() : gInfo(::gInfo) {}

void CLoggerApp::SetChannelType(int channel, char code) {
    ::SetChannelType(channel, code);
}

bool CLoggerApp::InitInstance(const QStringList& arguments) {
    Q_UNUSED(arguments);
    EnableDiagnosticOutput(DebugConsoleRequested());
    // Texts looked up before the language file is chosen are the defaults.
    QCoreApplication::setOrganizationName(
        GetMsgBoxText("51012", "Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName("Quenda");

    // System configuration and settings are read before anything is shown or
    // a data file is opened, so both see the user's options.
    gInfo.m_strSettingsFile = "quenda.ini";
    gInfo.m_strBaseDir = ProgramFolder();
    ReadSystemConfiguration();
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    ReadSettingsFile(ProgramFolder());
    gInfo.m_nFileOpenState = FILE_STATE_FRAME;

    gInfo.m_expectedReply = 0;
    gInfo.m_nLoadedMark = 0;
    gInfo.m_bRealtime = 0;
    gInfo.m_bFirstPropertyRead = 0;
    std::fill(std::begin(gInfo.m_deviceSN), std::end(gInfo.m_deviceSN), 0);
    QDir().mkdir(gInfo.m_strBaseDir + "Logfiles");

    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle("Quenda");
    window->setAcceptDrops(true);
    m_pMainWnd = window;
    window->showMaximized();

    gInfo.PGECUL = 0;
    gInfo.PGETOTAL = 0;
    gInfo.m_queryFrom = gInfo.m_queryTo = TodayMidnight();
    gInfo.m_nModifyInterval = 0;
    gInfo.m_bSkipStoredPort = 1;
    gInfo.m_nConnectFailures = 0;
    gInfo.m_bUsbDiskPresent = 0;
    gInfo.m_bUsbDiskDownloaded = 0;
    gInfo.m_bPortChosen = 0;
    gInfo.m_bZoomed = 0;
    gInfo.m_bResizePending = 0;
    gInfo.m_nFirstPagedChannel = 0;
    gInfo.m_nSlotCount = MAX_CHANNELS;
    SaveSettingsFile();
    return true;
}

int CLoggerApp::ExitInstance(int frameworkCode) {
    m_bUsbDiskRun = 0;
    SaveSettingsFile();
    if (m_bRestartRequested) QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    return frameworkCode;
}

void CLoggerApp::WriteSettingsTo(const QString& folder) {
    if (WriteSettingsFile(folder) == SettingsWriteResult::PathTooLong)
        GetPrompts().Message(nullptr, GetMsgBoxText("51475", "File Path too long,save quenda.ini Faild!"),
                             QString(), Prompts::Icon::None);
}

void CLoggerApp::SaveSettingsFile() {
    WriteSettingsTo(ProgramFolder());
}

void CLoggerApp::SaveSettingsToCurrentDir() {
    WriteSettingsTo(QDir::currentPath());
}

void RestartProgram() {
    theApp.RequestRestart();
}
