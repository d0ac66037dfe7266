// Faults seen when the program was used against a simulated logger: each
// run here goes through the started program and the simulator as a user's
// would, and checks what the user sees and what the logger receives.
#include "support/LoggerFrameFixture.h"

#include "display/DataListPane.h"
#include "display/RecordListModel.h"
#include "records/DataFileFormat.h"
#include "setup/CommProgressDlg.h"

#include <QFile>

namespace {

using Bytes = std::vector<uint8_t>;

// Records one minute apart from 2024-03-05 10:00:00 with raw values
// 250, 251, ...
std::vector<sim::SimRecord> Records(int count) {
    std::vector<sim::SimRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back({sim::PackTime(2024, 3, 5, 10, i, 0), {250 + i}});
    return out;
}

class UserRunsTest : public LoggerFrameTest {};

struct CutCase {
    const char* name;
    int family;
    int code;
    int identifyLength;
    size_t cutAfter; // bytes of the stream that arrive
    uint32_t saved;
};

// A package stream of 3 records per package (6-byte records, 44-byte
// packages) and a block stream (29 bytes before the first 2-byte value).
const CutCase kCuts[] = {
    {"VR295 after the first package", LOGGER_VR295, 2, 51, 44, 3},
    {"VR295 inside the second package", LOGGER_VR295, 2, 51, 44 + 21 + 6 + 3, 4},
    {"VR6291 inside its block", LOGGER_VR6291, 23, 22, 29 + 2 * 4 + 1, 4},
};

// A logger of nine records whose download stream breaks off.
sim::SimProfile CutProfile(const CutCase& c) {
    sim::SimProfile p = sim::DefaultProfile(c.family);
    p.deviceCode = c.code;
    p.identifyLength = c.identifyLength;
    p.records = Records(9);
    p.logCount = 9;
    p.cutDownloadAfterBytes = c.cutAfter;
    return p;
}

// The download said it was incomplete and saved the records that arrived.
void ExpectSavedBeforeTheCut(const CutCase& c, const std::vector<QString>& said, const QByteArray& saved) {
    EXPECT_EQ(said, std::vector<QString>({QString("P:Download incomplete. Logs saved: %1").arg(c.saved)}));
    const std::optional<DataFileContent> file = DecodeDataFile(saved);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->recordCount, c.saved);
    for (uint32_t r = 0; r < c.saved; ++r)
        EXPECT_FLOAT_EQ(file->Value(r, 0), (250 + int(r)) / 10.0f);
}

TEST_F(UserRunsTest, AStreamCutOffSavesWhatArrivedAndSaysItIsIncomplete) {
    // The whole reply time: a stream that starts late is not asked for
    // again (and sent twice).
    frame->m_linkTimeScale = 1.0;
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Connect(CutProfile(c)));
        prompts.Take();
        const QStringList before = DataFiles();
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        const std::vector<QString> said = prompts.Take();
        ExpectSavedBeforeTheCut(c, said, NewDataFile(before));
        frame->RunCommand(ID_LOG_DISCONNECT);
    }
}

// A logger slow to start its stream answers the download request after
// the program resent it, and answers the resend too: both answers are cut
// at the same byte. What one answer held is saved, never records made of
// the one's last bytes and the other's head.
TEST_F(UserRunsTest, ACutStreamAnsweredTwiceSavesWhatOneAnswerHeld) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ConnectAtRealTime(CutProfile(c)));
        prompts.Take();
        const QStringList before = DataFiles();
        logger->ClearRequests();
        logger->SetReplyDelay(CMD_DOWNLOAD, int(DOWNLOAD_TIMEOUT_MS * frame->m_linkTimeScale) + 500);
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
        const auto answered = [&] {
            int n = 0;
            for (const sim::RecordedRequest& r : logger->Requests())
                n += r.code == CMD_DOWNLOAD && r.answered;
            return n;
        };
        ASSERT_TRUE(RunUntil([&] { return answered() == 2 && logger->DelayedRepliesLeft() == 0; }, 20000));
        Quiet(1000);
        ExpectSavedBeforeTheCut(c, prompts.Take(), NewDataFile(before));
        frame->RunCommand(ID_LOG_DISCONNECT);
    }
}

TEST_F(UserRunsTest, ANewRequestEndsTheWaitOfTheOneBefore) {
    ASSERT_TRUE(ConnectAtRealTime(sim::DefaultProfile(LOGGER_VR295)));
    prompts.Take();
    logger->SetFault(sim::Fault::NoReply);
    logger->ClearRequests();
    // The property read waits with two resends; the download goes out
    // while it waits.
    frame->OnCommProperty();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:No logs."}));
    RunFor(1000);
    // Three downloads (two resends) and nothing of the property read after
    // it (the property read itself may have been replaced unsent: the port
    // keeps no queue).
    std::vector<uint8_t> codes = RequestCodes();
    if (!codes.empty() && codes.front() == 'S') codes.erase(codes.begin());
    EXPECT_EQ(codes, std::vector<uint8_t>({'W', 'W', 'W'}));
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

TEST_F(UserRunsTest, RequestsSentBackToBackReachTheLoggerOneByOne) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR295)));
    logger->SetFault(sim::Fault::NoReply);
    logger->ClearRequests();
    // As when a late reply's handler sends its next request right after
    // the timer resent the last one.
    ASSERT_TRUE(
        frame->SendRequest({CMD_READ_CONFIG, SerialRule::Device, {}}, {TIMER_REPLY, 2600, REPLY_CONFIG, 2}));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(
        frame->SendRequest({CMD_WORK_MODE, SerialRule::Device, {3}}, {TIMER_REPLY, 1300, REPLY_STATE, 0}));
    RunFor(500);
    // Each request on its own; the first may have been replaced before it
    // went out (the port keeps no queue), but never glued to the second.
    const auto requests = logger->Requests();
    ASSERT_FALSE(requests.empty());
    for (const auto& r : requests)
        EXPECT_TRUE(r.Valid()) << sim::Hex(r.bytes);
    EXPECT_EQ(requests.back().bytes.size(), 21u);
    if (requests.size() == 2) {
        EXPECT_EQ(requests[0].bytes.size(), 20u);
    }
    EXPECT_LE(requests.size(), 2u);
    frame->KillTimer(TIMER_REPLY);
}

TEST_F(UserRunsTest, ASampleAnsweredAfterStopIsDropped) {
    sim::SimProfile p = sim::DefaultProfile(LOGGER_VR536);
    p.samples = {{253, 456, 120, 7}};
    ASSERT_TRUE(Connect(p));
    prompts.Take();
    int stamps = 0;
    frame->m_realtimeClock = [&] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0)).addSecs(stamps++); };
    const QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
    ASSERT_TRUE(RunUntil([&] { return gInfo.LOGNUM >= 2; }, 10000));
    // The next request has reached the logger; its answer is on the way
    // when the user stops.
    const size_t asked = logger->Requests().size();
    ASSERT_TRUE(RunUntil([&] { return logger->Requests().size() > asked; }, 5000));
    ASSERT_TRUE(frame->RunCommand(ID_COMM_STOPREAL));
    const uint32_t stopped = gInfo.LOGNUM;
    RunFor(800);
    EXPECT_EQ(gInfo.LOGNUM, stopped);
    const std::optional<DataFileContent> file = DecodeDataFile(NewDataFile(before));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->recordCount, gInfo.LOGNUM);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DATALIST));
    ASSERT_TRUE(frame->m_wndDataList);
    EXPECT_EQ(uint32_t(frame->m_wndDataList->Model()->rowCount()), gInfo.LOGNUM);
}

TEST_F(UserRunsTest, ADeleteWithoutAUsableReplySaysSo) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR295)));
    prompts.Take();
    logger->SetFault(sim::Fault::WrongCheck);
    prompts.answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() >= prompts.mark + 2; }, 8000));
    EXPECT_EQ(
        prompts.Take(),
        std::vector<QString>({"Q:Do you want to Delete all logs from memory?",
                              "E:The logger did not reply. Please check the connection and try again."}));
    EXPECT_TRUE(frame->m_bConnected);
    EXPECT_FALSE(frame->CommProgress()->isVisible());
}

} // namespace
