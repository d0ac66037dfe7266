// The frame's own commands in the started program: when each is enabled and
// what the command-enabled map holds, the panes they switch, the two logger
// requests, the record cuts, File Open, help, program mode and UI style.

#include "app/FrameCommandRules.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/SerialTracePane.h"
#include "records/ChannelStatistics.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "support/UrlCatcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Starts the program in a temporary folder for one test and stops it afterwards. gInfo and theApp
// are globals that outlive a test, so the logger state is cleared both before the start and after
// the stop.
class StartedApp {
  public:
    StartedApp() {
        // The folder and the cleared globals must be in place before InitInstance, so that the
        // start does not see what an earlier test left.
        UseTestProgramFolder(home);
        ResetState();
        started = theApp.InitInstance({"quenda"});
    }
    ~StartedApp() {
        // A test may end with a restart requested, as the UI style test does; theApp would carry
        // that request into the next test.
        theApp.CancelRestart();
        StopProgram();
        ResetState();
    }
    // These are the gInfo fields that Apply sets. Others, such as the serial number, the record
    // arrays or the current pane, are not cleared here, so a test that depends on them has to set
    // them itself.
    static void ResetState() {
        gInfo.m_opState = 0;
        gInfo.m_bRealtime = 0;
        gInfo.LOGNUM = 0;
        gInfo.PROP_PANE_TYPE = 0;
        gInfo.m_deviceType = 0;
        gInfo.m_nLoggType = 0;
    }
    CMainFrame* Frame() const { return MainFrame(); }
    // Writes a file of the program folder, making its folders first.
    void Write(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(home.File(name)).path());
        home.Write(name, bytes);
    }

    // Members are destroyed after the destructor's body has run, so the folder and the prompts
    // still exist while the program stops.
    TempProgramFolder home;
    PromptsRecorder prompts;
    // The constructor cannot use a fatal assertion, so the result is kept here and the tests
    // assert it before they touch the frame.
    bool started = false;
};

// The last three fields default to 0, so a row names a logger model or a program mode only where
// the rule under test looks at it.
struct State {
    const char* name;
    bool connected;
    int opState;
    bool realtime;
    uint32_t records;
    int family = 0;
    int deviceType = 0;
    int programMode = 0;
};

// Puts the program into a state by writing the fields directly, without a logger. The Refresh has
// to come last: it carries the new values to the actions and to the map, which would otherwise
// still show the previous state.
void Apply(CMainFrame* frame, const State& s) {
    frame->m_bConnected = s.connected;
    gInfo.m_opState = uint8_t(s.opState);
    gInfo.m_bRealtime = s.realtime;
    gInfo.LOGNUM = s.records;
    gInfo.PROP_PANE_TYPE = s.family;
    gInfo.m_deviceType = uint16_t(s.deviceType);
    gInfo.m_nLoggType = s.programMode;
    frame->Commands().Refresh();
}

// Commands whose effect later parts of the program give them; here they get
// one that does nothing, so their rules can be seen.
const int kEffectsFromElsewhere[] = {ID_CALIBRATE,  ID_CMD_K468VA, ID_GSM_ALARMSETUP, ID_GPRS_SETUP,
                                     ID_GPRS_PRINT, ID_WIFI_SETUP, ID_CO2DATA};

TEST(FrameCommands, EnabledStatesAndTheMap) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    for (int id : kEffectsFromElsewhere)
        frame->Commands().SetHandler(id, [] {});

    // The order of these rows fixes the columns of the enabled strings below, so a state added
    // here needs one more character in each string.
    const std::vector<State> states = {
        {"idle", false, 0, false, 0},
        {"records", false, 0, false, 5},
        {"one record", false, 0, false, 1},
        {"connected", true, 2, false, 0},
        {"connected with records", true, 2, false, 5},
        {"real-time", true, 2, true, 5},
        {"busy", true, 4, false, 5},
        {"logging", true, 1, false, 5},
    };
    // Per command: enabled in each state above, and the map key (if any).
    struct Expected {
        int id;
        const char* key;
        const char* enabled; // one character per state, 1 enabled
    };
    // Read a string against the states in order. ID_LOG_DATALIST, "01101111", is off in "idle" and
    // "connected", the two states without records. ID_DATE_MODIFY, "01001111", is off for "one
    // record" too, so it needs at least two. ID_VIEW_QUERY, "01101001", needs records and is also
    // off in "real-time" and "busy". ID_CALIBRATE, "00011000", needs a connection and is off in
    // "real-time", "busy" and "logging".
    const std::vector<Expected> table = {
        {ID_LOG_DATALIST, "ID_LOG_DATALIST", "01101111"},
        {ID_LOG_FILELIST, "ID_LOG_FILELIST", "11111111"},
        {ID_VIEW_ACTUALSIZE, "ID_VIEW_ACTUALSIZE", "01101001"},
        {ID_VIEW_QUERY, "ID_VIEW_QUERY", "01101001"},
        {ID_HELP_CONTENTS, nullptr, "11111111"},
        {ID_HELP_TOOLBAR, nullptr, "11111111"},
        {ID_GSM_ALARM, nullptr, "00000000"}, // nothing would happen
        {ID_CALIBRATE, nullptr, "00011000"},
        {ID_CMD_K468VA, "ID_CMD_K468VA", "00011000"},
        {ID_OPTIONS, nullptr, "11111111"},
        {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "01101111"},
        {ID_FILE_PRINT, "ID_FILE_PRINT", "01101111"},
        {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "01101111"},
        {ID_GSM_ALARMSETUP, "ID_GSM_ALARMSETUP", "00011111"},
        {ID_GPRS_SETUP, "ID_GPRS_SETUP", "00000000"},
        {ID_GPRS_PRINT, nullptr, "00000000"},
        {ID_SERIAL_TRACE, "ID_SERIAL_TRACE", "11111111"},
        {ID_K247_ADJUST, nullptr, "11111111"},
        {ID_DATE_MODIFY, nullptr, "01001111"},
        {ID_CHANNELS_SETUP, nullptr, "00000000"},
        {ID_RESET, "ID_RESET", "00000000"},   // only device type 107 takes it
        {ID_WIFI_SETUP, nullptr, "11111011"}, // its dialog does not open while sampling
        {ID_CO2DATA, "ID_CO2DATA", "00000000"},
        {ID_LOGGTYPE_1500, nullptr, "11111111"},
        {ID_LOGGTYPE_NORMAL, nullptr, "11111111"},
        {ID_UI_NEW, nullptr, "11111111"},
        {ID_UI_CLASSIC, nullptr, "11111111"},
        {ID_FILE_OPEN, nullptr, "11111111"},
    };
    for (size_t s = 0; s < states.size(); ++s) {
        SCOPED_TRACE(states[s].name);
        Apply(frame, states[s]);
        for (const Expected& e : table) {
            SCOPED_TRACE(e.id);
            const bool enabled = e.enabled[s] == '1';
            EXPECT_EQ(frame->Commands().IsEnabled(e.id), enabled);
            // A command without a key is checked through its action alone, as the map has no entry
            // to compare.
            if (!e.key) continue;
            ASSERT_TRUE(gInfo.m_cmdEnabledMap.Contains(e.key));
            // The serial trace keeps its check mark there (off here).
            EXPECT_EQ(gInfo.m_cmdEnabledMap.Get(e.key),
                      e.key == std::string("ID_SERIAL_TRACE") ? false : enabled);
        }
    }

    // The rules that look at the logger model and the program mode.
    struct ModelCase {
        State state;
        int id;
        bool enabled;
    };
    // Most rows come in pairs that differ in one value, so that value must decide. Device type 64
    // has the CO2 data and 65 does not; 107 can be reset and 106 cannot. "K792, not connected"
    // keeps opState 2, which shows that m_bConnected counts by itself.
    const std::vector<ModelCase> models = {
        {{"K792", true, 2, false, 0, LOGGER_K792}, ID_GPRS_SETUP, true},
        {{"gas", true, 2, false, 0, LOGGER_GAS}, ID_GPRS_PRINT, true},
        {{"DMP", true, 2, false, 0, LOGGER_DMP_V5}, ID_GPRS_SETUP, true},
        {{"VR295", true, 2, false, 0, LOGGER_VR295}, ID_GPRS_SETUP, false},
        {{"K792, not connected", false, 2, false, 0, LOGGER_K792}, ID_GPRS_SETUP, false},
        {{"K375", true, 2, false, 0, LOGGER_K375}, ID_CHANNELS_SETUP, true},
        {{"K375 sampling", true, 2, true, 0, LOGGER_K375}, ID_CHANNELS_SETUP, false},
        {{"CO2 logger", true, 2, false, 0, LOGGER_GAS, 64}, ID_CO2DATA, true},
        {{"other gas logger", true, 2, false, 0, LOGGER_GAS, 65}, ID_CO2DATA, false},
        {{"resettable logger", true, 2, false, 0, LOGGER_K792, 107}, ID_RESET, true},
        {{"resettable logger gone", false, 2, false, 0, LOGGER_K792, 107}, ID_RESET, false},
        {{"other K792 logger", true, 2, false, 0, LOGGER_K792, 106}, ID_RESET, false},
        {{"paged mode", false, 0, false, 5, 0, 0, PROGRAM_MODE_PAGED}, ID_FILE_PRINT_PREVIEW, false},
        {{"paged mode", false, 0, false, 5, 0, 0, PROGRAM_MODE_PAGED}, ID_FILE_PRINT, true},
    };
    for (const ModelCase& m : models) {
        SCOPED_TRACE(m.state.name);
        Apply(frame, m.state);
        EXPECT_EQ(frame->Commands().IsEnabled(m.id), m.enabled);
    }
    // Print and print preview keep their own states in the map.
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_FILE_PRINT"));
    // The last model case is still applied here: paged mode with five records, where printing is
    // on and the preview is off.
    EXPECT_FALSE(gInfo.m_cmdEnabledMap.Get("ID_FILE_PRINT_PREVIEW"));
}

TEST(FrameCommands, SetupDialogCommandsHaveTheirEffect) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    Apply(app.Frame(), {"connected with records", true, 2, false, 5});
    // No handler is set in this test, so Handled answers for what the started program has
    // connected by itself.
    for (int id : {ID_WIFI_SETUP, ID_K247_ADJUST}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(app.Frame()->Commands().Handled(id));
    }
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_CMD_K468VA"));
}

// Copies just the m_txLen bytes of the current frame, so remains of a longer earlier frame do not
// enter the comparison.
QByteArray TxFrame() {
    return QByteArray(reinterpret_cast<const char*>(gInfo.m_txFrame), gInfo.m_txLen);
}

TEST(FrameCommands, FactoryResetOnlyForDeviceType107AfterYes) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    frame->m_bSendWithoutPortForTest = true; // a logger without a line
    QTimer* reply = frame->LinkTimer(TIMER_REPLY);
    Apply(frame, {"connected", true, 2, false, 0, LOGGER_K792, 106});
    // Cleared so that a length of 0 further down proves that no frame was built.
    gInfo.m_txLen = 0;
    EXPECT_FALSE(frame->RunCommand(ID_RESET)) << "not offered to other loggers";
    // Calling the handler directly goes round the command table, so OnReset has to check the
    // device type itself.
    frame->OnReset();
    EXPECT_TRUE(app.prompts.shown.empty()) << "other loggers: no question, nothing sent";
    EXPECT_EQ(gInfo.m_txLen, 0);

    Apply(frame, {"connected", true, 2, false, 0, LOGGER_K792, 107});
    // Answers are queued before the call because OnReset asks its question and acts on the reply
    // before it returns.
    app.prompts.answers.push_back(QMessageBox::No);
    frame->OnReset();
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text, "Do you want to restore factory setting?");
    EXPECT_EQ(app.prompts.shown[0].title, "Confirm");
    EXPECT_EQ(gInfo.m_txLen, 0);
    EXPECT_FALSE(reply->isActive());

    // The serial number is set, yet the expected frame carries ten zero bytes in its place: the
    // reset is not addressed to one serial number. The VA request below does carry it.
    std::memcpy(gInfo.m_deviceSN, "KA10700001", 10);
    app.prompts.answers.push_back(QMessageBox::Yes);
    frame->OnReset();
    EXPECT_EQ(TxFrame(), QByteArray::fromHex("01167B28 00000000000000000000 99 99 297D7E04"));
    EXPECT_EQ(gInfo.m_expectedReply, 0x9A);
    EXPECT_EQ(frame->m_nRetry, 2);
    EXPECT_TRUE(reply->isActive());
    // The reset waits 2600 ms for its reply, twice the 1300 ms of the VA read, with the same retry
    // count of 2.
    EXPECT_EQ(reply->interval(), 2600);
    // No logger will answer here, so the reply timer is ended before the program is stopped.
    frame->KillTimer(TIMER_REPLY);
}

TEST(FrameCommands, VaConfigurationRead) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    frame->m_bSendWithoutPortForTest = true; // a logger without a line
    frame->m_bConnected = 1;
    // The whole field is zeroed first, so no byte of an earlier serial number remains behind the
    // ten copied ones.
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    std::memcpy(gInfo.m_deviceSN, "KA46800001", 10);
    gInfo.PROP_PANE_TYPE = LOGGER_K468VA;
    // A nonzero byte stands in for an older reply, so the check after the call can tell that the
    // request cleared it.
    gInfo.m_rxFrame[3] = 0x55;
    frame->ReadVaConfig();
    // The ten bytes after the first four are the ASCII codes of KA46800001. A7, the byte after A6,
    // equals the XOR of those ten and A6: the serial number gives 01, and 01 ^ A6 = A7. In the
    // reset frame the zeros leave 99 unchanged, hence 99 99.
    EXPECT_EQ(TxFrame(), QByteArray::fromHex("01167B28 4B413436383030303031 A6 A7 297D7E04"));
    EXPECT_EQ(gInfo.m_rxFrame[3], 0) << "an older reply is not read again";
    EXPECT_EQ(gInfo.m_expectedReply, 0xA7);
    EXPECT_EQ(frame->m_nRetry, 2);
    QTimer* reply = frame->LinkTimer(TIMER_REPLY);
    EXPECT_TRUE(reply->isActive());
    EXPECT_EQ(reply->interval(), 1300);
    EXPECT_EQ(frame->CommProgress()->Text(), "Read K468-VA configuration...");
    EXPECT_TRUE(frame->CommProgress()->isVisible());
    frame->KillTimer(TIMER_REPLY);
}

// Hourly records from 2023-12-31 22:00:00, one channel, value = index.
void FillHourly(const QString& baseDir, int count) {
    gInfo.m_strBaseDir = baseDir;
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    std::memcpy(gInfo.m_deviceSN, "QRY0000001", 10);
    gInfo.CHNUM = 1;
    gInfo.CHTYPES[0] = 0;
    for (int i = 0; i < count; ++i) {
        // The hours are counted from midnight of 31 December. Index 2 gives 24, so hour 0 of day
        // 1, 20240101000000; index 39 gives 61, so hour 13 of day 2.
        const int hour = (22 + i) % 24;
        const int day = (22 + i) / 24; // 0: Dec 31, 1: Jan 1, 2: Jan 2
        const QByteArray t = (day == 0 ? QString::asprintf("20231231%02d0000", hour)
                                       : QString::asprintf("202401%02d%02d0000", day, hour))
                                 .toLatin1();
        // Copies exactly 14 bytes; a stamp in the table has no terminator, so readers must pass
        // the length.
        std::memcpy(gInfo.LOGTIME[i], t.constData(), 14);
        gInfo.LOGDATA[i][0] = float(i);
    }
    gInfo.LOGNUM = uint32_t(count);
    gInfo.CHSHOW[0] = 1;
    gInfo.CHSHOWNUM = 1;
    // Comes last because the statistics are computed from the records, the record count and the
    // channel settings filled in above.
    ComputeChannelStatistics();
}

TEST(FrameCommands, ZoomCutsWithinTheTable) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    struct Case {
        uint32_t first, last, count;
        float firstValue;
    };
    // `last` is exclusive: 2..5 keeps records 2, 3 and 4. An end past the table is cut to it, so
    // 8..99 keeps records 8 and 9. An empty range, a reversed one or a start past the table
    // changes nothing.
    for (const Case& c :
         std::vector<Case>{{5, 5, 10, 0}, {7, 3, 10, 0}, {2, 5, 3, 2}, {8, 99, 2, 8}, {12, 20, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // The zoom cuts the shared table in place, so each case needs the ten records again.
        FillHourly(app.home.Path(), 10);
        frame->ZoomToRecords(c.first, c.last);
        EXPECT_EQ(gInfo.LOGNUM, c.count);
        EXPECT_EQ(gInfo.LOGDATA[0][0], c.firstValue);
        // The values rise by one per record, so the largest is the last one kept, such as 2 + 3 -
        // 1 = 4 for 2..5. A match shows that the statistics were computed again after the cut.
        EXPECT_EQ(gInfo.CHMAX[0], c.firstValue + float(c.count - 1));
    }
}

TEST(FrameCommands, QueryKeepsTheRangeFromTheFullData) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    FillHourly(app.home.Path(), 40); // to 2024-01-02 13:00:00
    // The save must come before the zoom: the query reloads the data from this file, and a later
    // save would store the cut table.
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    frame->ZoomToRecords(30, 35); // an earlier cut does not limit the query

    // 1 January from 00:00:00 up to 11:59:59: records 2 to 13.
    frame->QueryLogsByDate(20240101, 0, 20240101, 120000);
    EXPECT_TRUE(app.prompts.shown.empty());
    ASSERT_EQ(gInfo.LOGNUM, 12u);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[0], 14), "20240101000000");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[11], 14), "20240101110000");
    EXPECT_EQ(frame->windowTitle(), gInfo.m_strFileName + " - Quenda");

    // An end past the data keeps everything from the start on.
    frame->QueryLogsByDate(20240102, 120000, 20250101, 0);
    // The records at 12:00 and 13:00 on 2 January remain. They come from the full data again, not
    // from the twelve records of the query before.
    EXPECT_EQ(gInfo.LOGNUM, 2u);

    struct Miss {
        const char* name;
        int fromDate, fromTime, toDate, toTime;
    };
    // Dates are yyyymmdd and times hhmmss, written as plain integers. 130001 is one second after
    // the last record at 13:00:00, and 100001 to 105959 lies between the records at 10:00 and
    // 11:00.
    for (const Miss& m : std::vector<Miss>{{"start after the last record", 20240102, 130001, 20240103, 0},
                                           {"range between two records", 20240101, 100001, 20240101, 105959},
                                           {"end before the start", 20240101, 100000, 20231231, 0}}) {
        SCOPED_TRACE(m.name);
        app.prompts.shown.clear();
        frame->QueryLogsByDate(m.fromDate, m.fromTime, m.toDate, m.toTime);
        ASSERT_EQ(app.prompts.shown.size(), 1u);
        EXPECT_EQ(app.prompts.shown[0].text, "No matched logs.");
        EXPECT_EQ(app.prompts.shown[0].icon, Prompts::Icon::Warning);
        // The previous query left two records, so a count of 40 shows that the reload happens
        // before the search and stays in place when nothing matches.
        EXPECT_EQ(gInfo.LOGNUM, 40u) << "the reloaded data stay";
    }
}

TEST(FrameCommands, FileOpenCopiesIntoLogfilesWithoutReplacing) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    app.Write("elsewhere/a.qnda", "new bytes");
    app.Write("Logfiles/b.qnda", "kept bytes");
    app.Write("elsewhere/b.qnda", "other bytes");

    // The queued path is what the file dialog returns when the command asks for a file.
    app.prompts.chosenPaths.push_back(app.home.File("elsewhere/a.qnda"));
    // Starts from another pane, so that the 0 below can come only from the command.
    gInfo.m_nCurrentPane = 2;
    EXPECT_TRUE(frame->RunCommand(ID_FILE_OPEN));
    EXPECT_EQ(app.home.Read("Logfiles/a.qnda"), "new bytes");
    EXPECT_TRUE(app.prompts.shown.empty());
    EXPECT_EQ(gInfo.m_nCurrentPane, 0) << "the file list is shown";

    app.prompts.chosenPaths.push_back(app.home.File("elsewhere/b.qnda"));
    frame->RunCommand(ID_FILE_OPEN);
    // The content decides here: "other bytes" would mean that the file already in Logfiles had
    // been overwritten.
    EXPECT_EQ(app.home.Read("Logfiles/b.qnda"), "kept bytes");
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text,
              "The Logfiles folder already holds a file of this name; it was not replaced: b.qnda");

    app.prompts.shown.clear();
    app.prompts.chosenPaths.push_back(app.home.File("elsewhere/missing.qnda"));
    frame->RunCommand(ID_FILE_OPEN);
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text,
              "The file could not be copied into the Logfiles folder: missing.qnda");

    // Cancelled: only the file list.
    app.prompts.shown.clear();
    gInfo.m_nCurrentPane = 1;
    // No path is queued this time, which the command sees as a cancelled dialog.
    frame->RunCommand(ID_FILE_OPEN);
    EXPECT_TRUE(app.prompts.shown.empty());
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    // a.qnda and b.qnda are the two files; the failed copy must not leave an empty missing.qnda
    // behind.
    EXPECT_EQ(QDir(app.home.File("Logfiles")).entryList(QDir::Files).size(), 2);
}

TEST(FrameCommands, PaneSwitching) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    auto& panes = frame->PaneManager();
    int fileListFills = 0;
    int recordListFills = 0;
    // Counters take the place of the real list fills. They are set after the start, so fills made
    // while starting are not counted.
    frame->m_fillFileList = [&] { ++fileListFills; };
    frame->m_fillRecordList = [&] { ++recordListFills; };
    // RunCommand refuses a disabled command, so the state has to allow all four: records for the
    // list and the query, and a connected K375 for the channel setup.
    Apply(frame, {"connected with records", true, 2, false, 5, LOGGER_K375});

    // withTrace tells whether the serial trace pane may stay beside the pane shown; the channel
    // setup hides it even while tracing is on.
    struct Case {
        int id;
        int currentPane;
        int shown;
        bool withTrace;
    };
    for (const Case& c : std::vector<Case>{{ID_LOG_DATALIST, 1, IDP_DATA_LIST, true},
                                           {ID_VIEW_QUERY, 2, IDP_QUERY, true},
                                           {ID_LOG_FILELIST, 0, IDP_MENU_LIST, true},
                                           {ID_CHANNELS_SETUP, 0, IDP_CHANNELS_SETUP, false}}) {
        SCOPED_TRACE(c.id);
        for (bool trace : {false, true}) {
            // The flag is set without running the trace command, so the pane switch itself has to
            // show or hide the trace pane to match it.
            frame->m_bTraceOn = trace;
            ASSERT_TRUE(frame->RunCommand(c.id));
            EXPECT_EQ(gInfo.m_nCurrentPane, c.currentPane);
            for (int id : panes.PaneIds()) {
                const bool expected = id == c.shown || (id == IDP_SERIAL_TRACE && trace && c.withTrace);
                EXPECT_EQ(panes.IsVisible(id), expected) << id;
            }
        }
    }
    // Each list command ran twice, once per trace setting. The query and the channel setup must
    // fill neither list.
    EXPECT_EQ(recordListFills, 2);
    EXPECT_EQ(fileListFills, 2);
    EXPECT_EQ(gInfo.m_nLoadedMark, 6u);
    frame->m_bTraceOn = 0;
}

TEST(FrameCommands, SerialTraceTwiceShowsAndHidesThePane) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    auto& panes = frame->PaneManager();
    ASSERT_FALSE(frame->m_bTraceOn);
    ASSERT_TRUE(frame->RunCommand(ID_SERIAL_TRACE));
    EXPECT_TRUE(frame->m_bTraceOn);
    EXPECT_TRUE(panes.IsVisible(IDP_SERIAL_TRACE));
    EXPECT_TRUE(frame->Commands().Action(ID_SERIAL_TRACE)->isChecked());
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_SERIAL_TRACE"));
    ASSERT_NE(frame->SerialTrace(), nullptr);
    EXPECT_EQ(frame->SerialTrace()->TraceRows(), 0);

    // The same command switches the trace off again, and the flag, the pane and the map entry have
    // to change together.
    ASSERT_TRUE(frame->RunCommand(ID_SERIAL_TRACE));
    EXPECT_FALSE(frame->m_bTraceOn);
    EXPECT_FALSE(panes.IsVisible(IDP_SERIAL_TRACE));
    EXPECT_FALSE(gInfo.m_cmdEnabledMap.Get("ID_SERIAL_TRACE"));
}

TEST(FrameCommands, ProgramModeIsWrittenAndShowsTheFileList) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    // A value other than 0 makes it visible if the mode command wrote to this setting as well.
    gInfo.m_nK792DeviceIndex = 3;
    gInfo.m_nCurrentPane = 1;
    ASSERT_TRUE(frame->RunCommand(ID_LOGGTYPE_1500));
    EXPECT_EQ(gInfo.m_nLoggType, 1500);
    EXPECT_EQ(ReadSysConfig("Quenda", "LoggType"), "1500");
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    EXPECT_EQ(gInfo.m_nK792DeviceIndex, 3) << "the K792 device index is its own setting";
    ASSERT_TRUE(frame->RunCommand(ID_LOGGTYPE_NORMAL));
    EXPECT_EQ(gInfo.m_nLoggType, 0);
    // Normal mode is stored as an explicit "0"; the entry is not removed.
    EXPECT_EQ(ReadSysConfig("Quenda", "LoggType"), "0");
}

TEST(FrameCommands, UIStyleSwitchAsksTwiceAndRestarts) {
    struct Case {
        int id;
        std::vector<QMessageBox::StandardButton> answers;
        QString style; // written; empty: unchanged
        bool restart;
    };
    const QString newText = "Restart the software and switch to the new UI. Do you want to restart now?";
    const QString classicText =
        "Restart the software and switch to the classic UI. Do you want to restart now ? ";
    // A No to the first question ends the command with the style still "0". After a Yes the style
    // is written at once, even if the restart is then declined: Yes and No to the new UI leave "1"
    // without a restart. Two times Yes also requests the restart.
    for (const Case& c : std::vector<Case>{{ID_UI_NEW, {QMessageBox::No}, "0", false},
                                           {ID_UI_NEW, {QMessageBox::Yes, QMessageBox::No}, "1", false},
                                           {ID_UI_CLASSIC, {QMessageBox::Yes, QMessageBox::No}, "0", false},
                                           {ID_UI_NEW, {QMessageBox::Yes, QMessageBox::Yes}, "1", true}}) {
        StartedApp app;
        ASSERT_TRUE(app.started);
        // QPointer becomes null when the frame is deleted, so the test can ask about the window
        // without touching a dead object.
        QPointer<CMainFrame> frame = app.Frame();
        app.prompts.answers.assign(c.answers.begin(), c.answers.end());
        frame->RunCommand(c.id);
        // As many questions as queued answers: after a first No the restart question must not
        // appear.
        ASSERT_EQ(app.prompts.shown.size(), c.answers.size());
        EXPECT_EQ(app.prompts.shown[0].text, "Are you sure you want to perform UI switching?");
        EXPECT_EQ(app.prompts.shown[0].title, "Tips");
        if (c.answers.size() > 1) {
            EXPECT_EQ(app.prompts.shown[1].text, c.id == ID_UI_NEW ? newText : classicText);
        }
        EXPECT_EQ(ReadSysConfig("Quenda", "UIStyle"), c.style);
        EXPECT_EQ(theApp.RestartRequested(), c.restart);
        // The window closes after the command has returned.
        QCoreApplication::processEvents();
        // processEvents does not carry out deleteLater requests, so they are sent explicitly;
        // without this the closed frame would still exist at the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frame.isNull(), c.restart);
    }
}

TEST(FrameCommands, HelpOpensTheGuideOfTheDataFolder) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    UrlCatcher catcher;
    // Takes over the opening of file URLs, so the test records them and no browser starts.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    gInfo.m_strBaseDir = app.home.File("data");
    app.Write("data/quenda_en.html", "help");
    EXPECT_TRUE(app.Frame()->RunCommand(ID_HELP_CONTENTS));
    EXPECT_TRUE(app.Frame()->RunCommand(ID_HELP_TOOLBAR));
    // Both help commands open the same guide, one URL each.
    ASSERT_EQ(catcher.urls.size(), 2u);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(app.home.File("data/quenda_en.html")));
    EXPECT_TRUE(app.prompts.shown.empty());

    // This folder has no guide, so a message appears and the URL count stays at 2. The base folder
    // ends in a slash here and did not before; the path must have one separator either way.
    gInfo.m_strBaseDir = app.home.File("elsewhere/");
    app.Frame()->RunCommand(ID_HELP_CONTENTS);
    EXPECT_EQ(catcher.urls.size(), 2u);
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text,
              "The help file could not be opened: " + app.home.File("elsewhere/quenda_en.html"));
    // The URL handler is registered for the whole process, so it is taken back before other tests
    // run.
    QDesktopServices::unsetUrlHandler("file");
}

TEST(FrameCommands, DateModifyOpensItsDialog) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    // Two records are the fewest with which the command is enabled; with one, RunCommand would
    // refuse it.
    FillHourly(app.home.Path(), 2);
    ASSERT_TRUE(app.Frame()->RunCommand(ID_DATE_MODIFY));
    ASSERT_EQ(app.prompts.dialogsRun.size(), 1u);
    // The recorder notes each dialog that runs by its name, which is enough to tell that the
    // command opened this one.
    EXPECT_EQ(app.prompts.dialogsRun[0], "QuendaDateModifyDlg");
}

} // namespace
