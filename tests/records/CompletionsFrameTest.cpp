// The end of a download in the started program: each completion runs inside
// the download's message dialog, as the download timer runs it, and leaves
// a data file, the file list, the result text and the logger state.

#include "RecordsFixtures.h"
#include "SharedTableFixture.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "records/SharedRecords.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Packed from the top bit down as years since 2000, month, day, hour, minute and second in 6, 4,
// 5, 5, 6 and 6 bits: 24 << 26 | 3 << 22 | 5 << 17 | 10 << 12.
constexpr uint32_t kT0 = 0x60CAA000; // 2024-03-05 10:00:00
// Five minutes more is 5 << 6 = 0x140, since the minutes start at bit 6.
constexpr uint32_t kT1 = 0x60CAA140; // 2024-03-05 10:05:00

// Starts the whole program on a temporary folder and keeps what a test looks at afterwards. The
// destructor body stops the program before the members go, so the recorder and the folder outlive
// it.
class StartedApp {
  public:
    StartedApp() {
        // Set before the program starts, so that local times come out the same on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        UseTestProgramFolder(home);
        // A gtest ASSERT cannot be used in a constructor, so the result is kept for the test to
        // assert.
        started = theApp.InitInstance({"quenda"});
    }
    ~StartedApp() { StopProgram(); }
    CMainFrame* Frame() const { return MainFrame(); }

    // Runs work inside a message dialog in progress mode, as a download
    // does, and keeps what the dialog shows when work returns.
    void RunInProgressDialog(const std::function<void()>& work) {
        // The script has to be queued before DoModal, which runs it with the dialog open. Text and
        // button are read right after work returns, while the dialog still exists; accepting then
        // ends DoModal.
        prompts.dialogScripts.push_back([this, work](QDialog* d) {
            work();
            auto* dlg = qobject_cast<CMsgDlg*>(d);
            shownText = dlg ? dlg->ShownText() : QString("not a message dialog");
            buttonsEnabled = dlg && dlg->m_btnOK->isEnabled();
            return int(QDialog::Accepted);
        });
        CMsgDlg dlg(Frame());
        // Buttons off and a text from the middle of a download: a completion that forgets to
        // enable them or to replace the text is noticed.
        dlg.m_bButtonsEnabled = 0;
        dlg.SetMsgText("Received total data: 99 bytes!");
        dlg.DoModal();
    }

    QStringList DataFiles() const {
        return QDir(home.File("Logfiles")).entryList({"*.qnda"}, QDir::Files, QDir::Name);
    }

    TempProgramFolder home;
    PromptsRecorder prompts;
    QString shownText;
    bool buttonsEnabled = false;
    bool started = false;
};

// One value within a record. The offset counts from the start of the record, so the first byte
// after the four of the time is 4.
struct Field {
    int offset;
    int size;
    int value;
};

// Builds a record of exactly length bytes, at least 4: the time, then zeros with the fields
// written over them. Each field replaces as many bytes as it brings, so the length holds. Widening
// to 64 bits keeps the sign: -12 in 4 bytes is F4 FF FF FF.
QByteArray Rec(uint32_t time, int length, std::initializer_list<Field> fields) {
    QByteArray r;
    PutLE(r, time, 4);
    r.append(length - 4, '\0');
    for (const Field& f : fields) {
        QByteArray v;
        PutLE(v, uint64_t(int64_t(f.value)), f.size);
        r.replace(f.offset, f.size, v);
    }
    return r;
}

// One frame holding a block: a start time and an interval in seconds, then bare 2-byte values
// without times of their own. Values are not grouped here; with two channels, four values make two
// records.
QByteArray BlockFrame(uint32_t start, uint32_t interval, std::initializer_list<int> values) {
    QByteArray f =
        QByteArray::fromHex("01167B28") + QByteArray("VR62910001") + 'X' + QByteArray::fromHex("2410A5A5");
    f.append(2, '\0');
    PutLE(f, start, 4);
    PutLE(f, interval, 4);
    for (int v : values)
        PutLE(f, uint64_t(int64_t(v)), 2);
    return Closed(f);
}

using Member = void (CMainFrame::*)();

// One completion with the state it finds and what it must leave. Streams go into the download
// buffer; rows without one rely on tableRecords, as if the packages had been decoded already.
struct Row {
    const char* name;
    Member member;
    int family;
    uint16_t deviceType;
    uint32_t channels;
    QByteArray stream;
    uint32_t tableRecords; // records already in the table (package-by-package downloads)
    QString file;          // empty: no file written
    uint32_t fileRecords;
    // The exact text, carriage returns included; the dialog is expected to show it without them.
    QString text;
    int invalidTimeMessages;
    uint8_t opStateAfter;       // the state was 4 before
    uint8_t expectedReplyAfter; // the wait was 'X' before
};

std::vector<Row> Rows() {
    // Paged streams come under '^'.
    const QByteArray k792 = Package(2, 1, 1, Rec(kT0, 12, {{4, 4, 215}, {8, 2, 456}}), '^') +
                            Package(2, 2, 1, Rec(kT1, 12, {{4, 4, -12}, {8, 2, 998}}), '^');
    const QByteArray k247 =
        Package(1, 1, 2, Rec(kT0, 10, {{4, 2, 215}, {6, 2, 456}}) + Rec(kT1, 10, {{4, 2, 1}, {6, 2, 2}}));
    // The same kind of package with records of 8 bytes in place of 10, which the completion for
    // sub-type 50 reads.
    const QByteArray k247in8 = Package(1, 1, 2, Rec(kT0, 8, {{4, 2, 215}}) + Rec(kT1, 8, {{6, 2, 2}}));
    // The empty second package ends the download although a third follows: one record is kept, and
    // the file is named from 10:00, not from the 10:05 of the third package.
    const QByteArray t21 = Package(3, 1, 1, Rec(kT0, 12, {{4, 2, 1}}), '^') + Package(3, 2, 0, {}, '^') +
                           Package(3, 3, 1, Rec(kT1, 12, {{4, 2, 2}}), '^');
    // Both blocks start in 2009, which is replaced by 2010-01-01 00:00:00, with one message for
    // the two. A block's first record lies one interval after its start, so the second block's
    // only record, the last of all, is at 00:01 and names the file.
    const QByteArray invalid = BlockFrame(PackTime(2009, 1, 1, 0, 0, 0), 60, {1, 2}) +
                               BlockFrame(PackTime(2009, 1, 1, 0, 0, 0), 60, {3});
    QByteArray packed = QByteArray::fromHex("01167B28") + "K468T20001" + "X" + char(1);
    // Taken before the record is added below, so it is the same frame with no records in it.
    const QByteArray packedEmpty = Closed(packed);
    packed = Closed(packed + Rec(kT1, 8, {{4, 2, 215}, {6, 2, 456}}));
    // Two records of two channels, 300 seconds apart. Counting starts one interval after 10:00, so
    // they fall on 10:05 and 10:10, and the file name ends in 1010.
    const QByteArray k247b = BlockFrame(kT0, 300, {215, 456, 1, 2});

    // The data file is named from the serial and the last record's time.
    return {
        {"K792 stream", &CMainFrame::EndDownload_T7, 7, 79, 2, k792, 0, "ABCDEFGHIJ_20240305_1005.qnda", 2,
         "\r\nSuccess.", 0, 2, 0},
        {"K792 stream of an empty package",
         &CMainFrame::EndDownload_T7,
         7,
         79,
         2,
         Package(1, 1, 0, {}, '^'),
         0,
         {},
         0,
         "No logs.",
         0,
         2,
         0},
        {"empty package after records", &CMainFrame::EndDownload_T21, 21, 21, 3, t21, 0,
         "ABCDEFGHIJ_20240305_1000.qnda", 1, "\r\nSuccess.", 0, 2, 0},
        {"K931", &CMainFrame::EndDownload_T20, 20, 133, 3, Package(1, 1, 1, Rec(kT1, 16, {{8, 2, 5}}), '^'),
         0, "ABCDEFGHIJ_20240305_1005.qnda", 1, "\r\nSuccess.", 0, 2, 0},
        {"block stream without a clock", &CMainFrame::EndDownload_T2, 4, 23, 1, invalid, 0,
         "ABCDEFGHIJ_20100101_0001.qnda", 3, "Succeeded to download all the logs.", 1, 4, 0},
        {"family 3 without blocks",
         &CMainFrame::FinishPackedDownload,
         3,
         37,
         1,
         Closed(QByteArray::fromHex("01167B28") + "VR29500001" + 'X'),
         0,
         {},
         0,
         "Communication timeout,no logs.",
         0,
         4,
         0},
        {"family 16", &CMainFrame::CheckPackedDownloadEnd, 16, 39, 2, packed, 0,
         "ABCDEFGHIJ_20240305_1005.qnda", 1, "Succeeded to download all the logs.", 0, 4, 0},
        {"family 16 without records",
         &CMainFrame::CheckPackedDownloadEnd,
         16,
         39,
         2,
         packedEmpty,
         0,
         {},
         0,
         "Communication timeout,no logs.",
         0,
         4,
         0},
        {"K247 sub-type 10", &CMainFrame::EndDownload_K247_10, 5, 1, 2, k247, 0,
         "ABCDEFGHIJ_20240305_1005.qnda", 2, "K247:Success.", 0, 2, 0},
        {"K247 sub-type 50", &CMainFrame::EndDownload_K247_50, 5, 1, 2, k247in8, 0,
         "ABCDEFGHIJ_20240305_1005.qnda", 2, "K247:Success.", 0, 2, 0},
        {"K247", &CMainFrame::EndDownload_K247, 5, 1, 2, k247, 0, "ABCDEFGHIJ_20240305_1005.qnda", 2,
         "K247:Success.", 0, 2, 0},
        {"K247 family 6 sends blocks", &CMainFrame::EndDownload_K247, 6, 25, 2, k247b, 0,
         "ABCDEFGHIJ_20240305_1010.qnda", 2, "K247: Success.", 0, 2, 0},
        {"K247 family 6 without records",
         &CMainFrame::EndDownload_K247,
         6,
         25,
         2,
         {},
         0,
         {},
         0,
         "K247: No logs.",
         0,
         2,
         0},
        {"VR263", &CMainFrame::EndDownload_T18, 18, 22, 1, Package(1, 1, 1, Rec(kT0, 10, {})), 0,
         "ABCDEFGHIJ_20240305_1000.qnda", 1, "VR263:Success.", 0, 2, 0},
        {"VR263 without records",
         &CMainFrame::EndDownload_T18,
         18,
         22,
         1,
         {},
         0,
         {},
         0,
         "VR263:No logs.",
         0,
         2,
         0},
        {"last package of a package download",
         &CMainFrame::FinishDownload,
         1,
         6,
         2,
         {},
         3,
         "ABCDEFGHIJ_20240131_2359.qnda",
         3,
         "\r\nSuccess.",
         0,
         4,
         'X'},
        {"package download without records",
         &CMainFrame::FinishDownload,
         1,
         6,
         2,
         {},
         0,
         {},
         0,
         "No logs.",
         0,
         4,
         'X'},
        {"package download gone quiet",
         &CMainFrame::FinishIncompleteDownload,
         1,
         6,
         2,
         {},
         3,
         "ABCDEFGHIJ_20240131_2359.qnda",
         3,
         "Download incomplete. Logs saved: 3",
         0,
         4,
         0},
    };
}

// One started program serves all the rows, so each row first puts files, prompts and shared state
// back. FillShared comes before the assignments, which then override its values with those of the
// row.
TEST(CompletionsFrame, EachCompletionLeavesItsFileTextAndState) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Several rows write a file of the same name, so one left by an earlier row could pass for
        // a new one.
        QDir(app.home.File("Logfiles")).removeRecursively();
        app.prompts.shown.clear();
        FillShared(app.home.Path());
        gInfo.LOGNUM = row.tableRecords;
        gInfo.PROP_PANE_TYPE = row.family;
        gInfo.m_deviceType = row.deviceType;
        gInfo.CHNUM = row.channels;
        gInfo.CHTYPES[2] = CHTYPE_DEW_POINT;
        // Neither value is 0 or 2, so a row shows both a completion that resets them and one that
        // leaves them alone.
        gInfo.m_opState = 4;
        gInfo.m_expectedReply = 'X';
        gInfo.m_downloadLen = int(row.stream.size());
        std::memcpy(gInfo.m_downloadBuf, row.stream.constData(), size_t(row.stream.size()));
        // Starts away from pane 0, so that the switch to the file list after a save can be seen.
        gInfo.m_nCurrentPane = 1;

        app.RunInProgressDialog([&] { (app.Frame()->*row.member)(); });

        EXPECT_EQ(gInfo.m_strProgressText, row.text);
        EXPECT_EQ(app.shownText, QString(row.text).remove('\r'));
        EXPECT_TRUE(app.buttonsEnabled);
        EXPECT_EQ(gInfo.m_opState, row.opStateAfter);
        EXPECT_EQ(gInfo.m_expectedReply, row.expectedReplyAfter);
        EXPECT_EQ(int(app.prompts.shown.size()), row.invalidTimeMessages);
        if (row.invalidTimeMessages) {
            EXPECT_EQ(app.prompts.shown[0].text, "Invalid log time. The log time has been set to 2010-01-01 "
                                                 "00:00:00! The logger time may not be synchronized.");
        }
        if (row.file.isEmpty()) {
            EXPECT_TRUE(app.DataFiles().isEmpty());
            // Without records the shared count must be 0 too, and no list is opened for a file
            // that was not written.
            EXPECT_EQ(gInfo.LOGNUM, 0u);
            EXPECT_EQ(gInfo.m_nCurrentPane, 1) << "the file list is shown only for a new file";
            continue;
        }
        // Written once, and the file list shows it.
        ASSERT_EQ(app.DataFiles(), QStringList{row.file});
        EXPECT_EQ(gInfo.m_strFileName, row.file);
        EXPECT_EQ(gInfo.m_nCurrentPane, 0);
        EXPECT_TRUE(app.Frame()->PaneManager().IsVisible(IDP_MENU_LIST));
        EXPECT_EQ(app.Frame()->windowTitle(), row.file + " - Quenda");
        const auto content = ReadDataFile(app.home.File("Logfiles/" + row.file));
        ASSERT_TRUE(content);
        EXPECT_EQ(content->recordCount, row.fileRecords);
        EXPECT_EQ(gInfo.LOGNUM, row.fileRecords);
    }
}

// Follows the values themselves from the buffer through decoding and saving to the file read back,
// where the table test checks only counts and names.
TEST(CompletionsFrame, RecordsOfAStreamReachTheFile) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    FillShared(app.home.Path());
    gInfo.LOGNUM = 0;
    gInfo.PROP_PANE_TYPE = LOGGER_K792;
    gInfo.m_deviceType = 79;
    gInfo.CHNUM = 2;
    const QByteArray stream = Package(
        1, 1, 2, Rec(kT0, 12, {{4, 4, 215}, {8, 2, 456}}) + Rec(kT1, 12, {{4, 4, -12}, {8, 2, 998}}), '^');
    // The length has to be set with the bytes, as it tells the completion how much of the buffer
    // is the download.
    gInfo.m_downloadLen = int(stream.size());
    std::memcpy(gInfo.m_downloadBuf, stream.constData(), size_t(stream.size()));
    app.RunInProgressDialog([&] { app.Frame()->EndDownload_T7(); });

    const auto content = ReadDataFile(gInfo.m_strFilePath);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->recordCount, 2u);
    EXPECT_EQ(QByteArray(content->Time(0), 14), "20240305100000");
    EXPECT_EQ(QByteArray(content->Time(1), 14), "20240305100500");
    // Raw values are tenths: 215 is 21.5 and 998 is 99.8. The -12 further down also checks that
    // the sign survives, as -1.2.
    EXPECT_FLOAT_EQ(content->Value(0, 0), 21.5f);
    EXPECT_FLOAT_EQ(content->Value(0, 1), 45.6f);
    EXPECT_FLOAT_EQ(content->Value(1, 0), -1.2f);
    EXPECT_FLOAT_EQ(content->Value(1, 1), 99.8f);
    EXPECT_EQ(gInfo.PGECUL, 1);
}

// The records are there but cannot be saved: the error takes the place of the success text in the
// dialog already open, and its buttons still come on so that it can be closed.
TEST(CompletionsFrame, AFailedSaveIsNoSuccess) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    FillShared(app.home.Path());
    app.home.Write("not a folder", "x");
    // The base folder lies below a plain file, so no folder can be made there and the save must
    // fail.
    gInfo.m_strBaseDir = app.home.File("not a folder/");
    app.RunInProgressDialog([&] { app.Frame()->FinishDownload(); });
    EXPECT_EQ(gInfo.m_strProgressText,
              "\r\n Save Failed. File Path no found, Please configuration download path or delete "
              "file quenda.ini.");
    EXPECT_TRUE(app.buttonsEnabled);
    EXPECT_TRUE(app.prompts.shown.empty()) << "no second dialog over the download's";
}

TEST(CompletionsFrame, CombinedDisplayIsSuspendedForTheModelsThatCannotUseIt) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    struct Case {
        Member member;
        const char* serial;
        uint16_t deviceType;
        bool combinedAfter;
    };
    // For EndDownload_T2 either the serial or device type 13 is enough to turn the option off; an
    // unlisted serial with type 2 keeps it. EndDownload_T21 keeps it even for the serial that
    // turns it off under EndDownload_T2.
    for (const Case& c : std::vector<Case>{{&CMainFrame::EndDownload_T2, "VR29500001", 2, false},
                                           {&CMainFrame::EndDownload_T2, "XX12345678", 13, false},
                                           {&CMainFrame::EndDownload_T2, "XX12345678", 2, true},
                                           {&CMainFrame::EndDownload_T7, "K586000001", 79, false},
                                           {&CMainFrame::EndDownload_T21, "VR29500001", 21, true}}) {
        SCOPED_TRACE(c.serial);
        FillShared(app.home.Path());
        SetSerial(c.serial);
        gInfo.m_deviceType = c.deviceType;
        gInfo.PROP_PANE_TYPE = LOGGER_VR295;
        gInfo.m_bShowTHCombined = 1;
        // An empty download is enough, as the option is settled whether or not records came.
        gInfo.m_downloadLen = 0;
        app.RunInProgressDialog([&] { (app.Frame()->*c.member)(); });
        EXPECT_EQ(gInfo.m_bShowTHCombined, c.combinedAfter ? 1 : 0);
    }
}

} // namespace
