// Downloads whose packages reach the program in reads of any shape, through
// the started program and the simulated logger: packages written together,
// close together or in pieces, writes and packages longer than one read of
// the line, and a comm thread that wakes late. Every record the logger sent
// is saved, byte for byte, and the download says "Success.".
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "records/SharedRecords.h"

#include <QApplication>

namespace {

std::vector<int32_t> Raw(int i) {
    return {2530 + i, -150 - i % 7, 4560 + i % 100, i % 3};
}

// A VR536-B logger with count records, perPackage to a package (20 bytes
// each: a package of 50 is 1,026 bytes).
sim::SimProfile Logger(int count, int perPackage) {
    sim::SimProfile p = sim::DefaultProfile(LOGGER_VR536_B);
    p.records = Records(count, Raw);
    p.logCount = uint32_t(count);
    p.recordsPerPackage = perPackage;
    return p;
}

std::vector<Expected> ExpectedRecords(int count) {
    std::vector<Expected> out;
    for (int i = 0; i < count; ++i) {
        const std::vector<int32_t> r = Raw(i);
        out.push_back({TimeText(i), {Div(r[0], 100), Div(r[1], 100), Div(r[2], 100), Div(r[3], 100)}});
    }
    return out;
}

struct TimingCase {
    std::string name;
    int records;
    int perPackage;
    std::function<void(sim::LoggerSimulator&)> shape;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<TimingCase> Cases() {
    return {
        {"two_packages_in_one_write", 60, 10, [](sim::LoggerSimulator& l) { l.SetBlocksPerWrite(2); }},
        {"packages_50ms_apart", 60, 10, [](sim::LoggerSimulator& l) { l.SetBlockGapMs(50); }},
        // Pieces further apart than the quiet time that ends a read.
        {"package_split_over_writes", 60, 10,
         [](sim::LoggerSimulator& l) {
             l.SetSplits({3, 100}, 180);
         }},
        // Three packages of 1,026 bytes in one write: reads of 1,452 bytes
        // cut them anywhere.
        {"writes_past_the_read_limit", 300, 50, [](sim::LoggerSimulator& l) { l.SetBlocksPerWrite(3); }},
        {"packages_past_the_read_limit", 300, 100, [](sim::LoggerSimulator&) {}},
    };
}

class DownloadTiming : public LoggerFrameTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(DownloadTiming, EveryRecordSentIsSaved) {
    const TimingCase& c = GetParam();
    ASSERT_TRUE(Connect(Logger(c.records, c.perPackage)));
    prompts.Take();
    const QStringList before = DataFiles();
    c.shape(*logger);

    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    ASSERT_TRUE(Settled(20000));
    RunFor(300);
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:\r\nSuccess."}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(gInfo.LOGNUM, uint32_t(c.records));
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(ExpectedRecords(c.records)));
}

INSTANTIATE_TEST_SUITE_P(Reads, DownloadTiming, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The machine is loaded: the comm thread wakes later than the quiet time
// that ends a read, so its reads merge packages and the read limit cuts
// them. 5,000 records in packages of 50, 150 ms apart.
TEST_F(LoggerFrameTest, ALateCommThreadLosesNoRecord) {
    constexpr int kRecords = 5000;
    ASSERT_TRUE(Connect(Logger(kRecords, 50)));
    prompts.Take();
    const QStringList before = DataFiles();
    logger->SetBlockGapMs(150);
    frame->m_serialPort.SetWakeDelayForTest(250);

    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    ASSERT_TRUE(Settled(60000));
    RunFor(300);
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:\r\nSuccess."}));
    ASSERT_EQ(gInfo.LOGNUM, uint32_t(kRecords));
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(ExpectedRecords(kRecords)));
}

} // namespace
