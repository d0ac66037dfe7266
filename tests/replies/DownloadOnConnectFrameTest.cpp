// The logger answers the property read of the connection late, after the
// program has resent it, and the user presses Download as soon as the
// window says connected. Through the started program and the simulated
// logger, for every family whose data file's head takes what the property
// reply gives (the logger's name and firmware, some channels' units or
// names): the file is byte for byte the one written when the reply came in
// time, and the late reply starts nothing.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include <string>

namespace {

struct HeadCase {
    const char* name;
    int family;
    int code = 0;                   // 0: the family's own
    bool asksMode = false;          // the download asks which records first
    uint8_t late = CMD_READ_CONFIG; // the request of the connection answered late
};

void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << c.name;
}

const HeadCase kCases[] = {
    {"K792", LOGGER_K792, 79},
    {"K792UnitApart", LOGGER_K792, 145},                     // the unit read follows the property read
    {"K792ModeLate", LOGGER_K792, 79, false, CMD_WORK_MODE}, // the working mode, before the read
    {"VR536", LOGGER_VR536, 0, true},
    {"VR536B", LOGGER_VR536_B},
    {"K468VA", LOGGER_K468VA}, // the analog inputs are read next
    {"VR295", LOGGER_VR295},   // the interval is read next
    {"VR295B", LOGGER_VR295_B},
    {"VR6291", LOGGER_VR6291},
    {"K247", LOGGER_K247},
    {"K247B", LOGGER_K247_B},
    {"K468T2", LOGGER_K468T2},
    {"K468T8", LOGGER_K468T8},
    {"VR263", LOGGER_VR263},
    {"GasPackages", LOGGER_GAS, 56},
    {"GasStream", LOGGER_GAS, 57},
    {"GasPaged", LOGGER_GAS, 70},
    {"K931", LOGGER_K931},
    {"K375", LOGGER_K375},
    {"DmpV5", LOGGER_DMP_V5},
};

class DownloadWhileConnectionReads : public LoggerFrameTest {
  protected:
    static sim::SimProfile Profile(const HeadCase& c) {
        sim::SimProfile p = sim::DefaultProfile(c.family);
        if (c.code) p.deviceCode = c.code;
        // A name of its own: no other case's reply can have left it.
        p.deviceName = "SIM " + std::string(c.name) + " " + std::to_string(p.deviceCode);
        p.firmware = "V2." + std::to_string(p.deviceCode % 100);
        p.records =
            Records(5, [](int i) { return std::vector<int32_t>{253 + i, 456 - i, 120, 7, 1, 2, 3, 4}; });
        p.logCount = 5;
        return p;
    }
    struct Downloaded {
        std::vector<QString> shown;
        QByteArray bytes; // of the one new data file
    };
    Downloaded Download(const HeadCase& c) {
        const QStringList before = DataFiles();
        prompts.Take();
        if (c.asksMode) prompts.dialogScripts.push_back([](QDialog*) { return 1036; }); // the logged records
        EXPECT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        EXPECT_TRUE(Settled());
        return {prompts.Take(), NewDataFile(before)};
    }
    int Sent(uint8_t code) const {
        int n = 0;
        for (const sim::RecordedRequest& r : logger->Requests())
            n += r.code == code;
        return n;
    }
    // Connects with the request answered delayMs late (count times) and
    // returns once it is out.
    void ConnectAnsweredLate(const sim::SimProfile& profile, uint8_t request, int delayMs, int count = 1) {
        ASSERT_TRUE(StartLogger(profile));
        logger->SetReplyDelay(request, delayMs, count);
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(RunUntil([&] { return frame->m_bConnected && Sent(request) > 0; }, 20000));
    }
};

class DownloadOnConnect : public DownloadWhileConnectionReads,
                          public ::testing::WithParamInterface<HeadCase> {};

TEST_P(DownloadOnConnect, WritesTheHeadTheInTimeReplyGives) {
    const HeadCase& c = GetParam();
    const sim::SimProfile profile = Profile(c);

    // First the late reply, while the program has read no property of this
    // logger: 8 s (of link time) late, beyond the read's wait and resends.
    ConnectAnsweredLate(profile, c.late, int(8000 * frame->m_linkTimeScale));
    const Downloaded late = Download(c);
    // The late reply came and was never taken for a new command.
    ASSERT_TRUE(RunUntil([&] { return logger->DelayedRepliesLeft() == 0; }, 20000));
    const size_t requests = logger->Requests().size();
    Quiet(1000);
    EXPECT_EQ(logger->Requests().size(), requests);
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    Disconnect();

    ASSERT_TRUE(Connect(profile));
    const Downloaded inTime = Download(c);
    ASSERT_TRUE(inTime.bytes.startsWith(QByteArray::fromStdString(profile.deviceName)));
    EXPECT_EQ(late.shown, inTime.shown);
    EXPECT_EQ(late.bytes, inTime.bytes);
}

// The read and its resends are never answered: the download's dialog ends
// as the read's wait does, and the download is never asked for.
TEST_F(DownloadWhileConnectionReads, AReadNeverAnsweredEndsTheDownloadUnasked) {
    ConnectAnsweredLate(Profile(kCases[0]), CMD_READ_CONFIG, 600000, 3);
    const Downloaded d = Download(kCases[0]);
    EXPECT_EQ(d.shown, std::vector<QString>(
                           {"P:The logger did not reply. Please check the connection and try again."}));
    EXPECT_TRUE(d.bytes.isEmpty());
    EXPECT_EQ(Sent(CMD_READ_CONFIG), 3);
    EXPECT_EQ(Sent(CMD_DOWNLOAD_PAGED), 0);
    EXPECT_TRUE(frame->m_bConnected);
}

INSTANTIATE_TEST_SUITE_P(EveryHead, DownloadOnConnect, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
