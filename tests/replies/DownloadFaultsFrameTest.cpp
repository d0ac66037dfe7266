// Downloads that go wrong on the wire, through the started program and the
// simulated logger: the line hangs up after any package, a check byte is
// wrong once or always, replies arrive in pieces, a reply carries another
// code, the logger falls silent partway or from the start. Every download
// ends with its text (records lost are never a success, no record is "No
// logs."), keeps and saves the records decoded so far, leaves no dialog
// waiting and never replaces a data file.
#include "ExpectedDataFiles.h"
#include "support/LoggerFrameFixture.h"

#include "records/DataFileFormat.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Block frames: 150 records in frames of 60, 60 and 30, each written alone.
enum class Kind { Package, Stream, Block, BlockFrames };

int Family(Kind kind) {
    switch (kind) {
    case Kind::Package:
        return LOGGER_VR536_B;
    case Kind::Stream:
        return LOGGER_VR295;
    case Kind::Block:
    case Kind::BlockFrames:
        return LOGGER_VR6291;
    }
    return 0;
}

// A small download of each kind: 7 records, two to a package where the
// family packs them.
std::vector<int32_t> Raw(int i) {
    return {2530 + i, -150, 4560, 1};
}

sim::SimProfile Profile(Kind kind) {
    sim::SimProfile p = sim::DefaultProfile(Family(kind));
    const int count = kind == Kind::BlockFrames ? 150 : 7;
    p.records = Records(count, Raw);
    // The logger reports them in its property reply.
    p.logCount = uint32_t(count);
    p.recordsPerPackage = 2;
    if (kind == Kind::BlockFrames) p.recordsPerBlockFrame = 60;
    return p;
}

struct FaultCase {
    std::string name;
    Kind kind;
    std::function<void(sim::LoggerSimulator&)> fault;
    std::vector<QString> events; // what the user is shown
    uint32_t saved;              // records kept and saved; 0: no file
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

using sim::BlockFault;

const QString kUnplugged = "E:The USB cable was unplugged and the connection was broken!";

QString Incomplete(int saved) {
    return "P:Download incomplete. Logs saved: " + QString::number(saved);
}

const QString kNoLogs = "P:No logs.";
const QString kAllBlocks = "P:Succeeded to download all the logs.";

std::vector<FaultCase> Cases() {
    std::vector<FaultCase> out;
    const auto hangUp = [](size_t b) {
        return [b](sim::LoggerSimulator& l) { l.SetBlockFault(BlockFault::HangUpBefore, b); };
    };
    const auto silent = [](size_t b) {
        return [b](sim::LoggerSimulator& l) { l.SetBlockFault(BlockFault::SilentFrom, b); };
    };
    const auto splits = [](std::vector<size_t> cuts, int gapMs) {
        return [cuts, gapMs](sim::LoggerSimulator& l) { l.SetSplits(cuts, gapMs); };
    };
    // Four packages of 2, 2, 2 and 1 records.
    for (int b = 0; b < 4; ++b) {
        const std::string k = std::to_string(b);
        const QString text = b == 0 ? kNoLogs : Incomplete(2 * b);
        out.push_back({"package_hang_up_after_" + k,
                       Kind::Package,
                       hangUp(size_t(b)),
                       {kUnplugged, text},
                       uint32_t(2 * b)});
        out.push_back(
            {"package_silent_after_" + k, Kind::Package, silent(size_t(b)), {text}, uint32_t(2 * b)});
    }
    // The logger never answers: the request is sent three times, then the
    // download ends without a record.
    for (Kind kind : {Kind::Package, Kind::Stream, Kind::Block})
        out.push_back({std::string("no_answer_") + (kind == Kind::Package  ? "package"
                                                    : kind == Kind::Stream ? "stream"
                                                                           : "block"),
                       kind,
                       [](sim::LoggerSimulator& l) { l.SetFault(sim::Fault::NoReply); },
                       {kNoLogs},
                       0});
    // A package the program drops leaves a gap: what came is kept, and the
    // download says it is incomplete, not "Success.".
    out.push_back({"package_wrong_check_once",
                   Kind::Package,
                   [](sim::LoggerSimulator& l) { l.SetBlockFault(BlockFault::WrongCheck, 1); },
                   {Incomplete(5)},
                   5});
    out.push_back({"package_unexpected_code",
                   Kind::Package,
                   [](sim::LoggerSimulator& l) { l.SetBlockFault(BlockFault::WrongCode, 1); },
                   {Incomplete(5)},
                   5});
    // Packages came and were refused: a failure, not "No logs.".
    out.push_back({"package_wrong_check_always",
                   Kind::Package,
                   [](sim::LoggerSimulator& l) { l.SetFault(sim::Fault::WrongCheck); },
                   {Incomplete(0)},
                   0});
    out.push_back(
        {"package_split_within_a_block", Kind::Package, splits({1, 7, 19, 22}, 1), {"P:\r\nSuccess."}, 7});
    // Pieces further apart than a read's quiet time are joined again.
    out.push_back({"package_split_into_blocks", Kind::Package, splits({3, 15}, 180), {"P:\r\nSuccess."}, 7});

    // A stream of the same packages in blocks of 5, 17, 64 and 64 bytes:
    // only whole packages become records.
    // No more than the 21-byte header is "No logs." before any completion;
    // a package cut off after it is a download broken off.
    const uint32_t streamSaved[] = {0, 0, 0, 4};
    const QString streamText[] = {kNoLogs, kNoLogs, Incomplete(0), Incomplete(4)};
    for (int b = 0; b < 4; ++b) {
        const std::string k = std::to_string(b);
        out.push_back({"stream_hang_up_after_" + k,
                       Kind::Stream,
                       hangUp(size_t(b)),
                       {kUnplugged, streamText[b]},
                       streamSaved[b]});
        out.push_back(
            {"stream_silent_after_" + k, Kind::Stream, silent(size_t(b)), {streamText[b]}, streamSaved[b]});
    }
    out.push_back({"stream_split_within_a_block", Kind::Stream, splits({1, 7, 19, 22}, 1), {kAllBlocks}, 7});
    out.push_back({"stream_split_into_blocks", Kind::Stream, splits({3, 15}, 180), {kAllBlocks}, 7});

    // One block frame of all records, in blocks of 5, 17 and the rest.
    const QString blockText[] = {kNoLogs, kNoLogs, Incomplete(0)};
    for (int b = 0; b < 3; ++b) {
        const std::string k = std::to_string(b);
        out.push_back(
            {"block_hang_up_after_" + k, Kind::Block, hangUp(size_t(b)), {kUnplugged, blockText[b]}, 0});
        out.push_back({"block_silent_after_" + k, Kind::Block, silent(size_t(b)), {blockText[b]}, 0});
    }
    out.push_back({"block_split_within_a_block", Kind::Block, splits({1, 7, 19, 22}, 1), {kAllBlocks}, 7});
    out.push_back({"block_split_into_blocks", Kind::Block, splits({3, 15}, 180), {kAllBlocks}, 7});

    // Whole frames, but not all the logger reported: the cable pulled after
    // the first, or the logger silent after it.
    out.push_back({"block_frames_all", Kind::BlockFrames, [](sim::LoggerSimulator&) {}, {kAllBlocks}, 150});
    out.push_back(
        {"block_frames_cut_after_first", Kind::BlockFrames, hangUp(1), {kUnplugged, Incomplete(60)}, 60});
    out.push_back({"block_frames_silent_after_first", Kind::BlockFrames, silent(1), {Incomplete(60)}, 60});
    // The logger logged on after it reported 150 records: a cable pulled
    // after three frames loses records, though more came than reported.
    out.push_back({"block_frames_cut_after_more_than_reported",
                   Kind::BlockFrames,
                   [](sim::LoggerSimulator& l) {
                       l.UpdateProfile([](sim::SimProfile& p) {
                           for (int i = 150; i < 240; ++i)
                               p.records.push_back(LoggedRecord(i, Raw(i)));
                       });
                       l.SetBlockFault(BlockFault::HangUpBefore, 3);
                   },
                   {kUnplugged, Incomplete(180)},
                   180});
    return out;
}

class DownloadFaults : public LoggerFrameTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFaults, EndWithTheirTextAndKeepWhatArrived) {
    const FaultCase& c = GetParam();
    // The whole reply time: a package split by the logger's pauses is not
    // given up on a loaded machine, nor a late stream asked for again.
    frame->m_linkTimeScale = 1.0;
    ASSERT_TRUE(Connect(Profile(c.kind)));
    prompts.Take();
    // A data file of the same name exists already: it must stay.
    QDir().mkpath(home.File("Logfiles"));
    home.Write("Logfiles/QS00000001_20240305_1006.qnda", "an older file");
    home.Write("Logfiles/QS00000001_20240305_1000.qnda", "an older file");
    const QStringList before = DataFiles();
    c.fault(*logger);

    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    ASSERT_TRUE(Settled(20000));
    RunFor(300); // nothing more arrives
    EXPECT_EQ(prompts.Take(), c.events);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog left waiting";
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    for (const QString& name : before)
        EXPECT_EQ(home.Read("Logfiles/" + name), "an older file") << name.toStdString();

    EXPECT_EQ(gInfo.LOGNUM, c.saved);
    const QByteArray file = NewDataFile(before);
    if (c.saved == 0) {
        EXPECT_EQ(DataFiles(), before);
        return;
    }
    const auto content = DecodeDataFile(file);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->recordCount, c.saved);
    EXPECT_EQ(QByteArray(content->Time(0), 14),
              c.kind == Kind::Block || c.kind == Kind::BlockFrames ? "20240305100100" : "20240305100000");
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFaults, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The count the logger reported goes only with a delete it confirmed: a
// delete left unanswered keeps it, so a download that then stops short is
// no success; after a confirmed delete the records logged since are all.
TEST_F(LoggerFrameTest, TheReportedCountGoesOnlyWithAConfirmedDelete) {
    ASSERT_TRUE(Connect(Profile(Kind::BlockFrames)));
    prompts.Take();
    const auto erase = [&] {
        prompts.answers.push_back(QMessageBox::Yes);
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
        ASSERT_TRUE(Settled(20000));
    };
    const auto download = [&] {
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        ASSERT_TRUE(Settled(20000));
        RunFor(300);
    };

    logger->SetFault(sim::Fault::NoReply);
    erase();
    std::vector<QString> said = prompts.Take();
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.back().contains("The logger did not reply")) << said.back().toStdString();
    logger->SetFault(sim::Fault::None);
    logger->SetBlockFault(BlockFault::SilentFrom, 1);
    download();
    EXPECT_EQ(prompts.Take(), std::vector<QString>({Incomplete(60)}));

    logger->SetBlockFault(BlockFault::None, 0);
    erase();
    said = prompts.Take();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "F:Success.");
    ASSERT_TRUE(logger->Profile().records.empty());
    logger->UpdateProfile([](sim::SimProfile& p) {
        for (int i = 0; i < 30; ++i)
            p.records.push_back(LoggedRecord(i, Raw(i)));
    });
    download();
    EXPECT_EQ(prompts.Take(), std::vector<QString>({kAllBlocks}));
    EXPECT_EQ(gInfo.LOGNUM, 30u);
}

} // namespace
