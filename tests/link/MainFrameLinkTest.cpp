// The main frame's send path and receive entry over a pseudo-terminal, with
// the logger simulator as the logger and the real frame started offscreen.
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "link/SerialTracePane.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include "LoggerSimulator.h"

#include "support/EventLoopWait.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

std::string TxHex() {
    std::string s;
    char buf[4];
    for (int i = 0; i < gInfo.m_txLen; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", gInfo.m_txFrame[i]);
        s += buf;
    }
    return s;
}

class MainFrameLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseTestProgramFolder(home);
        logger = std::make_unique<sim::LoggerSimulator>(sim::DefaultProfile(19));
        ASSERT_TRUE(logger->Start());
        qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath()));
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        std::strcpy(gInfo.m_deviceSN, "QS00000001");
        gInfo.PROP_PANE_TYPE = LOGGER_GAS;
        gInfo.m_expectedReply = 0;
        ASSERT_TRUE(frame->m_serialPort.InitPort(49, 19200));
        ASSERT_TRUE(frame->m_serialPort.StartCommThread());
    }
    void TearDown() override {
        StopProgram();
        qunsetenv("QUENDA_EXTRA_PORTS");
    }
    void TraceOn() {
        frame->m_bTraceOn = 1;
        frame->ShowPane(IDP_SERIAL_TRACE);
        ASSERT_NE(frame->SerialTrace(), nullptr);
    }
    int TraceRows() const { return frame->SerialTrace()->TraceList()->RowCount(); }

    TempProgramFolder home;
    PromptsRecorder prompts;
    std::unique_ptr<sim::LoggerSimulator> logger;
    CMainFrame* frame = nullptr;
};

TEST_F(MainFrameLinkTest, RequestGoesOutTracedAndItsReplyComesIn) {
    frame->m_bConnected = 1; // the logger on the line, taken as connected
    TraceOn();
    std::memset(gInfo.m_txFrame, 0xEE, sizeof gInfo.m_txFrame);
    ASSERT_TRUE(
        frame->SendRequest({CMD_READ_CONFIG, SerialRule::ZeroForK931, {}}, {TIMER_REPLY, 2600, 'T', 2}));
    EXPECT_EQ(TxHex(), "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 53 50 29 7d 7e 04");
    EXPECT_EQ(gInfo.m_txFrame[20], 0); // the whole buffer was cleared first
    EXPECT_EQ(gInfo.m_txFrame[1451], 0);
    EXPECT_EQ(gInfo.m_expectedReply, 'T');
    EXPECT_EQ(frame->m_nRetry, 2);
    QTimer* reply = frame->LinkTimer(TIMER_REPLY);
    EXPECT_TRUE(reply->isActive());
    EXPECT_EQ(reply->interval(), 2600);
    ASSERT_EQ(TraceRows(), 1);
    EXPECT_EQ(frame->SerialTrace()->TraceList()->ItemText(0, 1), "Write");

    ASSERT_TRUE(RunUntil([] { return gInfo.m_rxLen == 101; }, 2000));
    sim::Bytes expected = sim::FindFamily(19)->propertyReply(sim::DefaultProfile(19));
    EXPECT_EQ(0, std::memcmp(gInfo.m_rxFrame, expected.data(), expected.size()));
    EXPECT_EQ(TraceRows(), 1 + 4); // 101 bytes: four rows
    EXPECT_EQ(frame->SerialTrace()->TraceList()->ItemText(1, 2), "101");
    auto requests = logger->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Valid());
    EXPECT_EQ(requests[0].baud, 19200);
}

TEST_F(MainFrameLinkTest, WaitStateKeepsWhatTheRequestLeavesUnchanged) {
    frame->m_bConnected = 1; // the logger on the line, taken as connected
    gInfo.m_downloadLen = 0;
    gInfo.m_expectedReply = 'X';
    frame->m_nRetry = 1;
    ASSERT_TRUE(frame->SendRequest({CMD_NEXT_PACKAGE, SerialRule::ZeroForK931UnlessVR407AT, {0x01}},
                                   {TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS, std::nullopt, std::nullopt}));
    EXPECT_EQ(gInfo.m_txLen, 21);
    EXPECT_EQ(gInfo.m_expectedReply, 'X');
    EXPECT_EQ(frame->m_nRetry, 1);
    EXPECT_TRUE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    EXPECT_EQ(frame->LinkTimer(TIMER_DOWNLOAD)->interval(), 2600);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    // Unanswered: one resend, then the download ends.
    ASSERT_TRUE(RunUntil([&] { return !frame->LinkTimer(TIMER_DOWNLOAD)->isActive(); }, 7000));
    EXPECT_EQ(logger->Requests().size(), 2u);
}

TEST_F(MainFrameLinkTest, FrameAbove512BytesIsRefused) {
    frame->m_bConnected = 1; // the logger on the line, taken as connected
    TraceOn();
    gInfo.m_expectedReply = 0x33;
    frame->m_nRetry = 7;
    LoggerRequest big{CMD_NET_WRITE, SerialRule::Device, std::vector<uint8_t>(493, 0x41)};
    EXPECT_FALSE(frame->SendRequest(big, {TIMER_REPLY, 1300, 0x8F, 2}));
    EXPECT_EQ(gInfo.m_txLen, 513);
    EXPECT_EQ(gInfo.m_expectedReply, 0x33);
    EXPECT_EQ(frame->m_nRetry, 7);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(TraceRows(), 0);
    EXPECT_FALSE(logger->WaitForRequests(1, 300)); // nothing reached the line

    LoggerRequest largest{CMD_NET_WRITE, SerialRule::Device, std::vector<uint8_t>(492, 0x41)};
    EXPECT_TRUE(frame->SendRequest(largest, {TIMER_REPLY, 1300, 0x8F, 2}));
    ASSERT_TRUE(logger->WaitForRequests(1, 1000));
    EXPECT_EQ(logger->Requests()[0].bytes.size(), 512u);
}

TEST_F(MainFrameLinkTest, ShortBlocksAndPortErrors) {
    frame->m_bConnected = 1; // blocks go to the family's handler
    // A real 17-byte block is data.
    ASSERT_TRUE(logger->WriteRaw(sim::Bytes(17, 0x17)));
    ASSERT_TRUE(RunUntil([] { return gInfo.m_rxLen == 17; }, 2000));
    // A lone byte is kept inside a download stream and dropped outside one
    // (last: a line read late would glue it to the next write).
    gInfo.PROP_PANE_TYPE = LOGGER_K792;
    gInfo.m_expectedReply = '^';
    ASSERT_TRUE(logger->WriteRaw({0x05}));
    ASSERT_TRUE(RunUntil([] { return gInfo.m_rxLen == 1; }, 2000));
    EXPECT_EQ(gInfo.m_rxFrame[0], 0x05);
    EXPECT_EQ(gInfo.m_rxFrame[1], 0); // nothing of the older block is left behind it
    gInfo.PROP_PANE_TYPE = LOGGER_GAS;
    gInfo.m_expectedReply = 0;
    ASSERT_TRUE(logger->WriteRaw({0x06}));
    RunFor(400);
    EXPECT_EQ(gInfo.m_rxFrame[0], 0x05);
    // A hang-up is a port error, never a block.
    logger->HangUp();
    RunFor(500);
    EXPECT_EQ(gInfo.m_rxLen, 1);
    EXPECT_EQ(gInfo.m_rxFrame[0], 0x05);
}

TEST_F(MainFrameLinkTest, TimersByIdRestartLikeSetTimer) {
    frame->SetTimer(TIMER_REALTIME, 1000);
    QTimer* t = frame->LinkTimer(TIMER_REALTIME);
    ASSERT_TRUE(t->isActive());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int before = t->remainingTime();
    frame->SetTimer(TIMER_REALTIME, 1000);
    EXPECT_GT(t->remainingTime(), before + 100);
    frame->KillTimer(TIMER_REALTIME);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(frame->LinkTimer(0), nullptr);
    EXPECT_EQ(frame->LinkTimer(4), nullptr);
}

} // namespace
