// A download stream holds only its own frames. Through the started program
// and the simulated logger, for every kind of stream: a reply to another
// request that slips in among the frames (a late property reply) is
// dropped and the file is the one the download gives without it; a
// package or frame that never came makes the download incomplete, with
// the records that came, byte for byte the file of a logger that held only
// those.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "base/Diagnostics.h"

#include <QApplication>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

std::vector<int32_t> Raw(int i) {
    return {2530 + i, -150 - i, 4560 + i, 1};
}

struct StreamKind {
    const char* name;
    int family;
    int perPackage;   // records per package or per block frame (0: one frame of all)
    const char* done; // what a whole download says
};

void PrintTo(const StreamKind& k, std::ostream* os) {
    *os << k.name;
}

const StreamKind kKinds[] = {
    {"Packages", LOGGER_VR295, 3, "P:Succeeded to download all the logs."}, // a stream of packages
    {"K247Packages", LOGGER_K247, 3, "P:K247:Success."},
    {"VR263Packages", LOGGER_VR263, 3, "P:VR263:Success."},
    {"Paged", LOGGER_K931, 3, "P:\r\nSuccess."}, // 'Z', then the pages
    {"K792", LOGGER_K792, 3, "P:\r\nSuccess."},
    {"BlockFrames", LOGGER_VR6291, 3, "P:Succeeded to download all the logs."},
    {"VR295BBlockFrames", LOGGER_VR295_B, 3, "P:Succeeded to download all the logs."},
    {"OneBlockFrame", LOGGER_VR6291, 0, "P:Succeeded to download all the logs."},
    {"K247BlockFrame", LOGGER_K247_B, 0, "P:K247: Success."},
    {"OneFrame", LOGGER_K468T2, 0, "P:Succeeded to download all the logs."},
};

constexpr int kRecords = 9;

// What goes wrong on the way. A stream of one frame has no frame between:
// the stray reply comes before or after it, and its one frame is the first.
enum class Fault { None, StrayInTheMiddle, StrayAtAnEnd, FirstMissing, MiddleMissing };

void PrintTo(Fault f, std::ostream* os) {
    const char* names[] = {"None", "StrayInTheMiddle", "StrayAtAnEnd", "FirstMissing", "MiddleMissing"};
    *os << names[int(f)];
}

std::vector<QString>* g_diagnostics = nullptr;
void KeepDiagnostic(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (g_diagnostics) g_diagnostics->push_back(text);
}

class DownloadStreamFrames : public LoggerFrameTest,
                             public ::testing::WithParamInterface<std::tuple<StreamKind, Fault>> {
  protected:
    void SetUp() override {
        LoggerFrameTest::SetUp();
        // Downloads end on a quiet line: the real quiet time, so a busy
        // machine never ends one between two frames.
        frame->m_linkTimeScale = 1.0;
    }
    void TearDown() override {
        qInstallMessageHandler(nullptr);
        g_diagnostics = nullptr;
        EnableDiagnosticOutput(false);
        LoggerFrameTest::TearDown();
    }
    static sim::SimProfile Profile(const StreamKind& k) {
        sim::SimProfile p = sim::DefaultProfile(k.family);
        p.records = Records(kRecords, Raw);
        p.logCount = uint32_t(kRecords);
        p.recordsPerPackage = std::max(1, k.perPackage);
        p.recordsPerBlockFrame = k.perPackage;
        return p;
    }
    struct Downloaded {
        std::vector<QString> shown;
        QByteArray bytes; // of the one new data file, empty without one
        uint32_t records = 0;
    };
    Downloaded Download() {
        const QStringList before = DataFiles();
        prompts.Take();
        EXPECT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        EXPECT_TRUE(Settled(30000));
        Quiet(500);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_LE(DataFiles().size(), before.size() + 1);
        return {prompts.Take(), NewDataFile(before), gInfo.LOGNUM};
    }
    // The records of these packages (numbered from 1) taken from the logger.
    void Lose(std::set<int> packages, int perPackage) {
        logger->UpdateProfile([&](sim::SimProfile& p) {
            std::vector<sim::SimRecord> kept;
            for (size_t i = 0; i < p.records.size(); ++i)
                if (!packages.count(perPackage ? int(i) / perPackage + 1 : 1)) kept.push_back(p.records[i]);
            p.records = kept;
        });
    }
};

TEST_P(DownloadStreamFrames, SavesOnlyItsOwnAndNeverCallsAGapASuccess) {
    const auto& [k, fault] = GetParam();
    const bool oneFrame = k.perPackage == 0;
    const sim::SimProfile profile = Profile(k);
    ASSERT_TRUE(Connect(profile));
    const Downloaded whole = Download();
    ASSERT_EQ(whole.shown, std::vector<QString>{QString::fromLatin1(k.done)});
    ASSERT_EQ(whole.records, uint32_t(kRecords));
    ASSERT_FALSE(whole.bytes.isEmpty());
    if (fault == Fault::None) return;

    const int frames = oneFrame ? 1 : (kRecords + k.perPackage - 1) / k.perPackage;
    if (fault == Fault::StrayInTheMiddle || fault == Fault::StrayAtAnEnd) {
        // The logger's late answer to the property read of the connection.
        const sim::Bytes late = sim::FindFamily(k.family)->propertyReply(logger->Profile());
        logger->SetStrayFrame(late, fault == Fault::StrayAtAnEnd ? frames : frames / 2);
        std::vector<QString> diagnostics;
        EnableDiagnosticOutput(true);
        g_diagnostics = &diagnostics;
        qInstallMessageHandler(KeepDiagnostic);
        const Downloaded d = Download();
        qInstallMessageHandler(nullptr);
        EXPECT_EQ(d.shown, whole.shown);
        EXPECT_EQ(d.records, whole.records);
        EXPECT_EQ(d.bytes, whole.bytes);
        const QString dropped = "reply 54 of " + QString::number(late.size()) + " bytes";
        EXPECT_TRUE(std::any_of(diagnostics.begin(), diagnostics.end(), [&](const QString& line) {
            return line.contains(dropped) && line.contains("dropped");
        })) << "the reply left out is said in the diagnostics";
        return;
    }

    // A logger that holds only the records that come is the file expected.
    const std::set<int> lost = {fault == Fault::FirstMissing ? 1 : 2};
    Lose(lost, k.perPackage);
    const Downloaded expected = oneFrame ? Downloaded{} : Download();
    logger->UpdateProfile([&](sim::SimProfile& p) {
        p.records = profile.records;
        p.missingPackages = lost;
    });
    const Downloaded d = Download();
    const uint32_t left = uint32_t(kRecords - (oneFrame ? kRecords : k.perPackage));
    EXPECT_EQ(d.records, left);
    EXPECT_EQ(d.bytes, expected.bytes);
    if (left == 0) {
        // Nothing came: no file, and the download's own text for none.
        EXPECT_TRUE(d.bytes.isEmpty());
        ASSERT_FALSE(d.shown.empty());
        EXPECT_FALSE(d.shown.back().contains("Succe")) << d.shown.back().toStdString();
        return;
    }
    EXPECT_EQ(d.shown, std::vector<QString>{"P:Download incomplete. Logs saved: " + QString::number(left)});
}

// Every kind with every fault it can meet: a stream of one frame has no
// frame between.
std::vector<std::tuple<StreamKind, Fault>> Cases() {
    std::vector<std::tuple<StreamKind, Fault>> out;
    for (const StreamKind& k : kKinds)
        for (Fault f : {Fault::None, Fault::StrayInTheMiddle, Fault::StrayAtAnEnd, Fault::FirstMissing,
                        Fault::MiddleMissing})
            if (k.perPackage > 0 || f != Fault::MiddleMissing) out.emplace_back(k, f);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryStream, DownloadStreamFrames, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(std::get<1>(info.param), &name);
                             return std::string(std::get<0>(info.param).name) + name.str();
                         });

} // namespace
