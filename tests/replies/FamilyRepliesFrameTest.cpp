// One logger of each family, simulated, used as a user would: connect, read
// the properties, download (the saved data file checked byte for byte, the
// result text), delete, set the clock and sample in real time.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "app/StatusBar.h"
#include "records/DataFileFormat.h"
#include "records/DewPoint.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"

#include <cstring>
#include <functional>

namespace {

// Plays one session per table row against the simulated logger and compares what the program says,
// sends and saves. A row's raw function feeds both sides: it fills the simulator's records, and
// its numbers, passed through values, become the expected file. The stages lean on each other in a
// fixed order: properties, download, delete, clock, sampling, with a fresh list of data files
// before each saving stage. gInfo, the frame and the prompt log are shared throughout, so
// prompts.Take() closes a stage and leaves the next comparison its own messages.
enum class DeleteAsk { ModeDialog, YesNo };

// Rows fill this aggregate by position, so a new field belongs at the end with a default, as
// longSamples and dewPoint have, or the rows' values shift.
struct FamilyCase {
    const char* name;
    int family;
    int code;
    int identifyLength;
    int recordCount;
    // Called twice for the same i, once for the simulator and once for the expected file, so it
    // must give the same numbers both times.
    std::function<std::vector<int32_t>(int)> raw;
    // The channel values a record of raw values becomes.
    std::function<std::vector<float>(const std::vector<int32_t>&)> values;
    bool blockTimes; // times from the block's start, one interval on per record
    QString downloadText;
    DeleteAsk deleteAsk;
    std::vector<QString> deleteEvents;
    std::vector<QString> clockEvents;
    std::vector<std::vector<int32_t>> samples; // none: no real-time sampling
    std::function<std::vector<float>(const std::vector<int32_t>&)> sampleValues;
    bool longSamples = false;
    bool dewPoint = false; // "Show Dew Point": T/H loggers get a third channel
};

// Test listings name a case by its model rather than dumping its bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.name << " (family " << c.family << ", device code " << c.code << ")";
}

const QString kConfirmDelete = "Q:Do you want to Delete all logs from memory?";
const QString kClockSet = "F:Success to setup time!";

// Temperature, humidity and their dew point.
std::vector<float> WithDewPoint(const std::vector<int32_t>& r) {
    // Narrowed to float before the dew point is computed, since the file is compared by bytes and
    // arithmetic on doubles could differ in the last bit. Raw 253 and 456 give 25.3 and 45.6.
    const float t = Div(r[0], 10), h = Div(r[1], 10);
    return {t, h, DewPoint(t, h)};
}
std::vector<float> One10(const std::vector<int32_t>& r) {
    // Takes the first raw value and drops the rest, so K247's pairs become one channel. VR295's
    // five records run 253, 153, 53, -47, -147, so the saved values cross zero.
    return {Div(r[0], 10)};
}
std::vector<float> Four10000(const std::vector<int32_t>& r) {
    return {Div(r[0], 10000), Div(r[1], 10000), Div(r[2], 10000), Div(r[3], 10000)};
}
// The 31-byte sample of a model without the device-6 rules.
std::vector<float> Sample31(const std::vector<int32_t>& r, size_t channels) {
    // Channels after the first pass through 16 bits, so a raw 65534 would count as -2 and give
    // -0.2; the first keeps all its 32 bits. At least four raw values are needed, as r[3] is read
    // unconditionally.
    std::vector<float> v = {Div(r[0], 10), Div(int16_t(r[1]), 10), Div(int16_t(r[2]), 10),
                            Div(int16_t(r[3]), 10)};
    // Cuts the fourth value for a three-channel model. VR536's first sample becomes 25.3, 45.6 and
    // 12.0: its third channel is the one sent, whereas its downloaded records carry a computed dew
    // point there.
    v.resize(channels);
    return v;
}

const std::vector<std::vector<int32_t>> kSamples31 = {
    {253, 456, 120, 7}, {-15, 400, 0, 1}, {300, 500, 99, -2}};

std::vector<FamilyCase> Cases() {
    // Record 0 is 253, 456, 120, 0 and record 6 is 259, 450, 132, 0. The first two move in
    // opposite directions, so lost or swapped records show in the file; WithDewPoint ignores the
    // last two.
    const auto thermo = [](int i) { return std::vector<int32_t>{253 + i, 456 - i, 120 + 2 * i, 0}; };
    return {
        {"VR536",
         1,
         5,
         22,
         7,
         thermo,
         WithDewPoint,
         false,
         "\r\nSuccess.",
         DeleteAsk::ModeDialog,
         {"D:\r\nSuccess."},
         {kClockSet},
         kSamples31,
         [](const auto& r) { return Sample31(r, 3); },
         false,
         true},
        {"VR536B",
         9,
         41,
         22,
         5,
         [](int i) {
             // Hundredths here, not tenths: record 0 is saved as 25.3, -1.5, 45.6 and 0.01. The
             // row's samples are still in tenths, through Sample31.
             return std::vector<int32_t>{2530 + i, -150, 4560, 1};
         },
         [](const auto& r) {
             return std::vector<float>{Div(r[0], 100), Div(r[1], 100), Div(r[2], 100), Div(r[3], 100)};
         },
         false,
         "\r\nSuccess.",
         DeleteAsk::YesNo,
         {"Q:Do you want to Delete all logs from memory?", "D:\r\nSuccess."},
         {kClockSet},
         kSamples31,
         [](const auto& r) { return Sample31(r, 4); }},
        {"K468VA",
         12,
         51,
         22,
         4,
         [](int i) {
             return std::vector<int32_t>{12345 + i, -50000, 0, 10000};
         },
         Four10000,
         false,
         "\r\nSuccess.",
         DeleteAsk::YesNo,
         {"Q:Do you want to Delete all logs from memory?", "D:Success."},
         {kClockSet},
         {{12345, 20000, 30000, 40000}, {-1, 0, 1, 2}},
         Four10000,
         true},
        {"K617",
         13,
         54,
         22,
         4,
         [](int i) {
             // Same records as K468VA, in ten-thousandths, but this row's samples go through
             // Sample31, so 253 there means 25.3 and not 0.0253.
             return std::vector<int32_t>{12345 + i, -50000, 0, 10000};
         },
         Four10000,
         false,
         "\r\nSuccess.",
         DeleteAsk::ModeDialog,
         {"D:\r\nSuccess."},
         {kClockSet},
         kSamples31,
         [](const auto& r) { return Sample31(r, 4); }},
        {"K468T8",
         17,
         50,
         22,
         4,
         [](int i) { return std::vector<int32_t>{215 + i, -15, 0, 1, 2, 3, 4, 5}; },
         [](const auto& r) {
             std::vector<float> v;
             for (int32_t x : r)
                 v.push_back(Div(x, 10));
             return v;
         },
         false,
         "\r\nSuccess.",
         DeleteAsk::YesNo,
         {"Q:Do you want to Delete all logs from memory?", "D:Success."},
         {kClockSet},
         {{215, 60001, 60000, 1, 2, 3, 4, 5}, {216, 0, 1, 1, 2, 3, 4, 5}},
         [](const auto& r) {
             std::vector<float> v;
             // Above 60000 a sample counts as a negative 16-bit number: 60001 becomes -5535 and
             // then -553.5, while 60000 stays 6000.0. The row's first sample puts both sides of
             // that limit next to each other.
             for (int32_t x : r)
                 v.push_back(Div(x > 60000 ? x - 65536 : x, 10));
             return v;
         }},
        {"VR295",
         2,
         2,
         51,
         5,
         [](int i) { return std::vector<int32_t>{253 - 100 * i}; },
         One10,
         false,
         "Succeeded to download all the logs.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "I:Successfully deleted!"},
         {"I:Success to synchronize all the configuration (including time)!"},
         {},
         {}},
        {"VR295B",
         3,
         37,
         51,
         4,
         [](int i) {
             return std::vector<int32_t>{253 + i, 456 - i};
         },
         WithDewPoint,
         true,
         "Succeeded to download all the logs.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "F:Successfully to delete all the logs from the logger."},
         {kClockSet},
         {},
         {},
         false,
         true},
        {"VR6291",
         4,
         23,
         22,
         5,
         [](int i) { return std::vector<int32_t>{-253 + i}; },
         One10,
         true,
         "Succeeded to download all the logs.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "F:Success."},
         {kClockSet},
         {},
         {}},
        {"K247",
         5,
         2,
         47,
         4,
         [](int i) {
             return std::vector<int32_t>{253 + i, 0};
         },
         One10,
         false,
         "K247:Success.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "F:Succeeded to delete old logs"},
         {kClockSet},
         {},
         {}},
        {"K247B",
         6,
         25,
         47,
         4,
         [](int i) {
             return std::vector<int32_t>{253 + i, 0};
         },
         One10,
         true,
         "K247: Success.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "F:Succeeded to delete old logs"},
         {kClockSet},
         {},
         {}},
        {"K468T2",
         16,
         39,
         22,
         4,
         [](int i) {
             return std::vector<int32_t>{215 + i, 456};
         },
         [](const auto& r) {
             return std::vector<float>{Div(r[0], 10), Div(r[1], 10)};
         },
         false,
         "Succeeded to download all the logs.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "I:Successfully deleted!"},
         {"I:Success to setup time!"},
         {},
         {}},
        {"VR263",
         18,
         22,
         22,
         4,
         [](int i) { return std::vector<int32_t>{12345 + i}; },
         One10,
         false,
         "VR263:Success.",
         DeleteAsk::YesNo,
         {kConfirmDelete, "F:Succeeded to delete old logs"},
         {kClockSet},
         {},
         {}},
    };
}

class FamilyReplies : public LoggerFrameTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyReplies, ConnectDownloadDeleteClockAndSample) {
    const FamilyCase& c = GetParam();
    sim::SimProfile profile = LoggerProfile(c.family, c.code, c.identifyLength);
    profile.records = Records(c.recordCount, c.raw);
    profile.logCount = uint32_t(c.recordCount);
    profile.samples = c.samples;
    profile.longSamples = c.longSamples;
    // Assigned in both directions, because gInfo is global and a true left by an earlier case
    // could add a channel to this one.
    gInfo.m_bShowDewPoint = c.dewPoint;
    std::vector<int> panesFilled;
    frame->m_fillProperties = [&](int pane, bool connected) {
        EXPECT_TRUE(connected);
        panesFilled.push_back(pane);
    };

    // Connect and read the properties.
    ASSERT_TRUE(ConnectAtRealTime(profile));
    if (c.family == LOGGER_K617) {
        // No identification ends in this family: the logger is taken for a
        // K468 VA, whose property reply it does not send.
        EXPECT_EQ(prompts.Take(), std::vector<QString>({"D:ERROR003:Failed, please try again."}));
        // The family is set by hand before the read is asked again. The list then holds
        // IDP_SETUP_K617 alone, which also shows that the failed read filled no pane.
        gInfo.PROP_PANE_TYPE = LOGGER_K617;
        frame->OnProperty();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(panesFilled, std::vector<int>({IDP_SETUP_K617}));
    } else {
        EXPECT_EQ(gInfo.PROP_PANE_TYPE, c.family);
        ASSERT_EQ(panesFilled.size(), c.family == LOGGER_VR295 ? 2u : 1u); // the refresh interval refills it
    }
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    EXPECT_EQ(QByteArray(gInfo.m_deviceName), "Simulated logger");
    if (c.family == LOGGER_K468VA) {
        // The first property read goes on to the analog inputs.
        EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'Q', 'S', 0xA6}));
        EXPECT_EQ(gInfo.CHUNIT[1], "mA");
        EXPECT_EQ(gInfo.m_vaMeasureHigh[0], 10);
        EXPECT_EQ(gInfo.m_vaDisplayHigh[1], 50);
    }
    if (c.family == LOGGER_VR295) {
        EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'Q', 'S', '_'}));
        EXPECT_EQ(gInfo.m_sampleInterval, profile.sampleInterval);
    }
    EXPECT_EQ(prompts.Take(), std::vector<QString>());

    // Download.
    QStringList before = DataFiles();
    // Queued before the command, as the dialog opens while it runs. The family decides here and
    // not deleteAsk: K617 asks by dialog for the delete but not for the download.
    if (c.family == LOGGER_VR536)
        prompts.dialogScripts.push_back([](QDialog*) { return 1036; }); // the logged records
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:" + c.downloadText}));
    std::vector<Expected> expected;
    // With blockTimes record 0 is expected one interval after the block's start, at
    // 20240305100100; otherwise it is expected at 20240305100000.
    for (int i = 0; i < c.recordCount; ++i)
        expected.push_back({TimeText(c.blockTimes ? i + 1 : i), c.values(c.raw(i))});
    ASSERT_EQ(gInfo.LOGNUM, uint32_t(c.recordCount));
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(expected));
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());

    // Delete.
    if (c.deleteAsk == DeleteAsk::ModeDialog)
        prompts.dialogScripts.push_back([](QDialog*) { return 1038; }); // the logged records
    else
        prompts.answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
    // The comparison adds 0 or 1: ModeDialog waits for one new event, the result, and YesNo for
    // two, the question and the result. Without that 1 the question alone would end the wait.
    ASSERT_TRUE(RunUntil(
        [&] { return prompts.events.size() > prompts.mark + (c.deleteAsk == DeleteAsk::YesNo); }, 5000));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(prompts.Take(), c.deleteEvents);
    EXPECT_TRUE(logger->Profile().records.empty());
    EXPECT_FALSE(frame->CommProgress()->isVisible());

    // The clock.
    logger->ClearRequests();
    frame->SendTimeSync();
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() > prompts.mark; }, 5000));
    EXPECT_EQ(prompts.Take(), c.clockEvents);
    // The requests were cleared before the clock was sent, so a resend would show as a second '['
    // and fail here.
    EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'['}));
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(gInfo.m_expectedReply, 0);

    if (c.samples.empty()) {
        EXPECT_FALSE(frame->RunCommand(ID_COMM_REALTIME)); // not offered
        return;
    }
    // Real-time sampling, stamped by a clock one second on per sample.
    const QDateTime t0(QDate(2025, 6, 1), QTime(12, 0, 0));
    // Listed again, because the download has added a file since and NewDataFile must find just the
    // sampled one.
    before = DataFiles();
    ASSERT_TRUE(SampleInRealTime(t0, 3));
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    if (c.family == LOGGER_K468T8) {
        // K468T8 has two samples, so the third taken repeats the second: first channel 216 gives
        // 21.6, stamped two seconds after t0.
        EXPECT_EQ(frame->StatusBarPanes()->PaneText(2), "2025-06-01 12:00:02");
        EXPECT_EQ(frame->StatusBarPanes()->PaneText(3), "21.6 " + gInfo.CHUNIT[0]);
    }
    ASSERT_TRUE(frame->RunCommand(ID_COMM_STOPREAL));
    std::vector<Expected> sampled;
    // The index stops at the last sample, which is expected to repeat: with two samples, k = 0, 1,
    // 2 reads entries 0, 1, 1.
    for (int k = 0; k < 3; ++k)
        sampled.push_back({RealtimeStamp(t0.addSecs(k)),
                           c.sampleValues(c.samples[std::min<size_t>(size_t(k), c.samples.size() - 1)])});
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(sampled));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FamilyReplies, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
