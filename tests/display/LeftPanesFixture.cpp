/*
 * Starts the whole program inside a temporary folder for the pane tests and stops it again. The
 * constructor writes the configuration, clears the shared gInfo fields and only then initialises
 * the application; the destructor stops it and clears those fields again, since gInfo outlives
 * each test. The accessors reach the panes through the running main frame, and data files are
 * encoded in memory before they are written to "Logfiles".
 */
#include "display/LeftPanesFixture.h"

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"
#include "records/DataFileFormat.h"
#include "support/StartedProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstring>

// The record tables are static and hold 64 entries, so pass at most 64 records, each with a value
// for every channel. They are reused by the next call, which is fine because the bytes are encoded
// before returning.
QByteArray FixtureDataFile(const std::vector<FixtureChannel>& channels,
                           const std::vector<FixtureRecord>& records, const char* serial) {
    static RecordTime times[64];
    static RecordValues values[64];
    DataFileSource source;
    source.head.deviceName = QByteArray("Fixture Logger").leftJustified(24, '\0');
    source.head.firmware = QByteArray("V1.00", 5);
    source.head.diagramMode = 3;
    source.head.deviceType = 1;
    source.head.serial = QByteArray(serial).leftJustified(10, '\0');
    source.channelCount = int(channels.size());
    for (size_t c = 0; c < channels.size(); ++c) {
        source.channels[c].type = channels[c].type;
        source.channels[c].decimals = channels[c].decimals;
        source.channels[c].unit = QStringLiteral("x");
    }
    for (size_t r = 0; r < records.size(); ++r) {
        // Copies exactly 14 digits without a terminator, so a record's time must be at least that
        // long.
        std::memcpy(times[r], records[r].time, 14);
        for (size_t c = 0; c < records[r].values.size(); ++c)
            values[r][c] = records[r].values[c];
    }
    source.times = times;
    source.values = values;
    source.recordCount = uint32_t(records.size());
    return EncodeDataFile(source, DataFileLayout::Marked);
}

void ResetPaneState() {
    gInfo.LOGNUM = 0;
    gInfo.CHNUM = 0;
    gInfo.m_bRealtime = 0;
    gInfo.m_bChartBusy = 0;
    gInfo.m_opState = 0;
    gInfo.PROP_PANE_TYPE = 0;
    gInfo.m_deviceType = 0;
    gInfo.m_nLoggType = 0;
    gInfo.m_bExcelComma = 0;
    gInfo.m_bPopupBuildOnly = 0;
    gInfo.m_nRecordCommand = 0;
    gInfo.m_bFileLoaded = 0;
    gInfo.m_fScale = 1.0f;
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    for (int i = 0; i < 3; ++i) {
        gInfo.m_bOptionsPopupClosed[i] = 0;
        gInfo.m_bRecordPopupClosed[i] = 0;
        gInfo.m_bSidebarRestored[i] = 0;
    }
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        gInfo.CHUNIT[c].clear();
        gInfo.CHTYPES[c] = 0;
        gInfo.CHSHOW[c] = 0;
    }
    gInfo.m_popupBtnMap.Clear();
}

StartedApp::StartedApp(int uiStyle, int scheme) {
    home.Write("SysConfig.ini",
               QStringLiteral("[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=%1\nLeftMenuBackColor=%2\n")
                   .arg(uiStyle)
                   .arg(scheme)
                   .toUtf8());
    QDir().mkpath(home.File("Logfiles"));
    // Has to come before the program creates its settings objects, which then stay inside the
    // temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.Path() + "settings");
    ResetPaneState();
    started = theApp.InitInstance({"quenda"});
    QApplication::processEvents();
}

StartedApp::~StartedApp() {
    theApp.CancelRestart();
    StopProgram();
    ResetPaneState();
}

CMainFrame* StartedApp::Frame() const {
    return MainFrame();
}

CFileListPane* StartedApp::FileList() const {
    return Frame()->m_wndFileList;
}

CDataListPane* StartedApp::DataList() const {
    // Shows the pane before its pointer is read, so the order of these two lines matters.
    Frame()->ShowPane(IDP_DATA_LIST);
    return Frame()->m_wndDataList;
}

CDatePickerDlg* StartedApp::Query() const {
    Frame()->ShowPane(IDP_QUERY);
    return Frame()->m_wndQuery;
}

QString StartedApp::LogfilesPath(const QString& name) const {
    return home.File("Logfiles/" + name);
}

void StartedApp::WriteLogfile(const QString& name, const QByteArray& bytes) const {
    home.Write("Logfiles/" + name, bytes);
}

bool StartedApp::OpenLogfile(const QString& name) const {
    // OpenDataFile takes no argument; path and name must be in gInfo before the call.
    gInfo.m_strFilePath = LogfilesPath(name);
    gInfo.m_strFileName = name;
    return Frame()->OpenDataFile();
}
