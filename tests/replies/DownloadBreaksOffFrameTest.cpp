// A slow logger answers a download request late: its answer begins just
// after the program resent the request, and when the resend reaches it, it
// breaks that answer off and answers the resend whole. On the line: the
// first bytes of the answer, then the whole answer. Through the started
// program and the simulated logger, for every kind of download: the data
// file is byte for byte the one of the undisturbed download, with the same
// records and texts, and no other file is written. When both answers break
// off at the same byte (the logger then goes quiet), the logger's first
// records are saved, as a logger that held only those would give them,
// and the download says it is incomplete.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "records/DataFileFormat.h"

#include <QApplication>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

std::vector<int32_t> Raw(int i) {
    return {2530 + i, -150 - i, 4560 + i, 1};
}

struct BreakCase {
    const char* name;
    int family;
    uint8_t request;  // the request whose answer breaks off
    int records;      // the logger holds
    int perPackage;   // records per package or block frame (0: one frame of all)
    size_t cutAt;     // bytes of the first answer that come
    bool resendWhole; // the resend's answer comes whole, else cut at the same byte
    int kept = 0;     // without a whole answer: the logger's first records saved
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

// A package is 26 bytes and its records: ten are 86 bytes of VR295 (6 a
// record), 166 of VR536 (14), 226 of the gas logger and VR536-B (20), 146
// of K792 (12). A block frame is 34 bytes and 2 a value.
const BreakCase kCases[] = {
    // A stream of packages.
    {"VR295InFirstHead", LOGGER_VR295, CMD_DOWNLOAD, 30, 10, 10, true},
    {"VR295InSecondHead", LOGGER_VR295, CMD_DOWNLOAD, 30, 10, 96, true},
    {"VR295BetweenPackages", LOGGER_VR295, CMD_DOWNLOAD, 30, 10, 86, true},
    {"VR295InARecord", LOGGER_VR295, CMD_DOWNLOAD, 30, 10, 127, true},
    {"K247InFirstHead", LOGGER_K247, CMD_DOWNLOAD, 30, 10, 10, true},
    {"VR263InSecondHead", LOGGER_VR263, CMD_DOWNLOAD, 30, 10, 130, true},
    // Packages each a block of its own, with pauses between.
    {"VR536InAPackage", LOGGER_VR536, CMD_DOWNLOAD, 30, 10, 100, true},
    {"VR536InFirstHead", LOGGER_VR536, CMD_DOWNLOAD, 30, 10, 10, true},
    {"GasInAPackage", LOGGER_GAS, CMD_DOWNLOAD, 30, 10, 100, true},
    {"GasInFirstHead", LOGGER_GAS, CMD_DOWNLOAD, 30, 10, 10, true},
    {"VR536BInSecondHead", LOGGER_VR536_B, CMD_DOWNLOAD, 30, 10, 230, true},
    {"VR536BInFirstHead", LOGGER_VR536_B, CMD_DOWNLOAD, 30, 10, 10, true},
    // Block frames, and the one frame of family 16.
    {"VR6291InABlock", LOGGER_VR6291, CMD_DOWNLOAD, 30, 0, 37, true},
    {"VR6291FramesInSecondHead", LOGGER_VR6291, CMD_DOWNLOAD, 30, 10, 80, true},
    {"VR295BFramesInSecondHead", LOGGER_VR295_B, CMD_DOWNLOAD, 30, 10, 60, true},
    {"K247BInTheFrame", LOGGER_K247_B, CMD_DOWNLOAD, 30, 0, 37, true},
    {"K468T2InTheFrame", LOGGER_K468T2, CMD_DOWNLOAD, 30, 0, 37, true},
    // Paged: the 21-byte 'Z' answer to the download request, and the
    // stream that answers the next-package request.
    {"K792PagedAnswer", LOGGER_K792, CMD_DOWNLOAD_PAGED, 30, 10, 10, true},
    {"K792NextPackageInSecondHead", LOGGER_K792, CMD_NEXT_PACKAGE, 30, 10, 150, true},
    {"K792NextPackageInFirstHead", LOGGER_K792, CMD_NEXT_PACKAGE, 30, 10, 10, true},
    {"K931NextPackageInARecord", LOGGER_K931, CMD_NEXT_PACKAGE, 30, 10, 100, true},
    // Both answers cut at the same byte: nothing whole comes. VR295
    // packages of three are 44 bytes, the second's head bytes 44 to 64.
    {"VR295CutTwiceInSecondHead", LOGGER_VR295, CMD_DOWNLOAD, 9, 3, 58, false, 3},
    {"VR536CutTwiceInAPackage", LOGGER_VR536, CMD_DOWNLOAD, 30, 10, 100, false, 5},
};

// The records of a data file by their times, each marked '!' where the
// file expected holds no record of that time: a failure says what came.
std::string SavedRecords(const QByteArray& bytes, const QByteArray& expected) {
    const std::optional<DataFileContent> file = DecodeDataFile(bytes);
    const std::optional<DataFileContent> want = DecodeDataFile(expected);
    if (!file) return bytes.isEmpty() ? "no file" : "a file that does not read";
    std::set<std::string> times;
    for (uint32_t r = 0; want && r < want->recordCount; ++r)
        times.insert(std::string(want->Time(r), 14));
    std::string out = std::to_string(file->recordCount) + " records:";
    for (uint32_t r = 0; r < file->recordCount; ++r) {
        const std::string t(file->Time(r), 14);
        out += " " + t.substr(8, 4) + (times.count(t) ? "" : "!");
    }
    return out;
}

class DownloadBreaksOff : public LoggerFrameTest, public ::testing::WithParamInterface<BreakCase> {
  protected:
    void SetUp() override {
        LoggerFrameTest::SetUp();
        // Half of real time: a download ends on a quiet line well after the
        // longest pause between a logger's blocks.
        frame->m_linkTimeScale = 0.5;
    }
    static sim::SimProfile Profile(const BreakCase& c) {
        sim::SimProfile p = sim::DefaultProfile(c.family);
        p.records = Records(c.records, Raw);
        p.logCount = uint32_t(c.records);
        p.recordsPerPackage = std::max(1, c.perPackage);
        p.recordsPerBlockFrame = c.perPackage;
        return p;
    }
    struct Downloaded {
        std::vector<QString> shown;
        QByteArray bytes; // of the one new data file, empty without one
        uint32_t records = 0;
        int newFiles = 0;
    };
    // Downloads; waits until every answer the logger held went out and the
    // download and what it started have ended.
    Downloaded Download() {
        const QStringList before = DataFiles();
        prompts.Take();
        if (GetParam().family == LOGGER_VR536)
            prompts.dialogScripts.push_back([](QDialog*) { return 1036; }); // the logged records
        EXPECT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        EXPECT_TRUE(RunUntil([&] { return logger->DelayedRepliesLeft() == 0; }, 30000))
            << "the held answer went out once the request came again";
        EXPECT_TRUE(Settled(30000));
        Quiet(500);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        Downloaded d{prompts.Take(), NewDataFile(before), gInfo.LOGNUM, 0};
        for (const QString& name : DataFiles())
            d.newFiles += !before.contains(name);
        return d;
    }
    int Answered(uint8_t code) const {
        int n = 0;
        for (const sim::RecordedRequest& r : logger->Requests())
            n += r.code == code && r.answered;
        return n;
    }
};

TEST_P(DownloadBreaksOff, SavesWhatTheLoggerSentOnce) {
    const BreakCase& c = GetParam();
    const sim::SimProfile profile = Profile(c);
    ASSERT_TRUE(Connect(profile));
    const Downloaded whole = Download();
    ASSERT_EQ(whole.shown.size(), 1u);
    ASSERT_FALSE(whole.shown[0].contains("incomplete") || whole.shown[0].contains("No logs"))
        << whole.shown[0].toStdString();
    ASSERT_EQ(whole.records, uint32_t(c.records));
    ASSERT_FALSE(whole.bytes.isEmpty());

    // Without a whole answer: the file of a logger that held only the
    // records that came whole.
    Downloaded expected = whole;
    if (!c.resendWhole) {
        logger->UpdateProfile([&](sim::SimProfile& p) { p.records.resize(size_t(c.kept)); });
        expected = Download();
        ASSERT_EQ(expected.records, uint32_t(c.kept));
        ASSERT_FALSE(expected.bytes.isEmpty());
        logger->UpdateProfile([&](sim::SimProfile& p) { p.records = profile.records; });
        expected.shown = {"P:Download incomplete. Logs saved: " + QString::number(c.kept)};
    }

    const QStringList before = DataFiles();
    std::map<QString, QByteArray> kept;
    for (const QString& name : before)
        kept[name] = home.Read("Logfiles/" + name);
    logger->ClearRequests();
    // Held until the program resends, which it does once the download's
    // wait ends without a byte.
    logger->SetReplyDelay(c.request, int(4 * DOWNLOAD_TIMEOUT_MS * frame->m_linkTimeScale));
    logger->SetAnswerBreaksOff(c.cutAt, c.resendWhole);
    const Downloaded broken = Download();
    EXPECT_GE(Answered(c.request), 2) << "the request was resent and the answer broke off";

    EXPECT_EQ(broken.shown, expected.shown);
    EXPECT_EQ(broken.records, expected.records);
    EXPECT_EQ(broken.newFiles, 1);
    EXPECT_TRUE(broken.bytes == expected.bytes)
        << "saved " << SavedRecords(broken.bytes, expected.bytes) << "\nexpected "
        << SavedRecords(expected.bytes, expected.bytes) << " (hhmm, '!': a time the logger never sent)";
    for (const auto& [name, bytes] : kept)
        EXPECT_EQ(home.Read("Logfiles/" + name), bytes) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DownloadBreaksOff, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
