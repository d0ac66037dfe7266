// A slow logger answers a download request late, after the program has
// resent it, and answers the resend too: two whole answers arrive, the late
// one while the download still runs or after it has ended. Through the
// started program and the simulated logger, for every kind of download:
// one data file, byte for byte the one the same download writes when the
// logger answers at once, the same texts, and no other file touched.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "records/LoggerDoc.h"

#include <QApplication>

namespace {

std::vector<int32_t> Raw(int i) {
    return {2530 + i, -150 - i, 4560, 1};
}

struct TwiceCase {
    const char* name;
    int family;
    uint8_t request; // the download request the logger answers twice
    int records;
    int recordsPerBlockFrame = 0;
};

void PrintTo(const TwiceCase& c, std::ostream* os) {
    *os << c.name;
}

const TwiceCase kKinds[] = {
    {"Package", LOGGER_VR536_B, CMD_DOWNLOAD, 7},        // one reply a package
    {"Stream", LOGGER_VR295, CMD_DOWNLOAD, 30},          // a stream of packages
    {"Block", LOGGER_VR6291, CMD_DOWNLOAD, 12},          // one block frame
    {"BlockFrames", LOGGER_VR6291, CMD_DOWNLOAD, 12, 5}, // a frame every 5 records
    {"OneFrame", LOGGER_K468T2, CMD_DOWNLOAD, 7},        // one frame of records
    {"Paged", LOGGER_K931, CMD_DOWNLOAD_PAGED, 7},       // 'Z', then a page stream
    {"K792", LOGGER_K792, CMD_DOWNLOAD_PAGED, 7},
};

// When the late answer comes: right after the resend's (while the download
// runs), or long after the download has ended.
struct Lateness {
    const char* name;
    int extraMs; // beyond the download's wait (at the test's link time)
};
const Lateness kLateness[] = {{"WhileItRuns", 500}, {"AfterItEnded", 3000}};

void PrintTo(const Lateness& l, std::ostream* os) {
    *os << l.name;
}

class DownloadAnsweredTwice : public LoggerFrameTest,
                              public ::testing::WithParamInterface<std::tuple<TwiceCase, Lateness>> {
  protected:
    static sim::SimProfile Profile(const TwiceCase& c) {
        sim::SimProfile p = sim::DefaultProfile(c.family);
        p.records = Records(c.records, Raw);
        p.logCount = uint32_t(c.records);
        p.recordsPerPackage = 2;
        p.recordsPerBlockFrame = c.recordsPerBlockFrame;
        return p;
    }
    struct Downloaded {
        std::vector<QString> shown;
        QString name; // of the one new data file
        QByteArray bytes;
    };
    // Downloads, the request answered `answers` times; waits until the
    // logger has sent every answer (the simulator reads the request on its
    // own thread: a delayed answer is counted only once it was read).
    Downloaded Download(uint8_t request, int answers) {
        const QStringList before = DataFiles();
        prompts.Take();
        logger->ClearRequests();
        EXPECT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        EXPECT_TRUE(RunUntil([&] { return Requests(request) == answers && logger->DelayedRepliesLeft() == 0; },
                             20000));
        // The late answer read and handled, and whatever it started ended.
        Quiet(1000);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        Downloaded d{prompts.Take(), {}, NewDataFile(before)};
        for (const QString& name : DataFiles())
            if (!before.contains(name)) d.name = name;
        EXPECT_EQ(DataFiles().size(), before.size() + 1) << "one new data file";
        return d;
    }
    int Requests(uint8_t code) const {
        int n = 0;
        for (const sim::RecordedRequest& r : logger->Requests())
            n += r.code == code && r.answered;
        return n;
    }
};

TEST_P(DownloadAnsweredTwice, WritesOneFileAsIfAnsweredOnce) {
    const auto& [c, late] = GetParam();
    ASSERT_TRUE(Connect(Profile(c)));
    const Downloaded once = Download(c.request, 1);
    ASSERT_FALSE(once.bytes.isEmpty());
    ASSERT_EQ(gInfo.LOGNUM, uint32_t(c.records));
    // Another file the new one must leave alone.
    home.Write("Logfiles/QS00000001_20240305_1100.qnda", "an older file");
    const QStringList before = DataFiles();

    const int waitMs = int(DOWNLOAD_TIMEOUT_MS * frame->m_linkTimeScale);
    logger->SetReplyDelay(c.request, waitMs + late.extraMs);
    const Downloaded twice = Download(c.request, 2); // the request, resent, answered twice
    EXPECT_EQ(twice.shown, once.shown);
    EXPECT_EQ(twice.bytes, once.bytes);
    EXPECT_EQ(gInfo.LOGNUM, uint32_t(c.records));
    for (const QString& name : before)
        EXPECT_EQ(home.Read("Logfiles/" + name), name == once.name ? once.bytes : "an older file")
            << name.toStdString();
    EXPECT_TRUE(frame->GetActiveDocument()->GetTitle().contains(twice.name.chopped(5)))
        << frame->GetActiveDocument()->GetTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DownloadAnsweredTwice,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kLateness)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
