// What the program sends and waits for, through the started program and the
// simulated logger: nothing goes out without a connected logger (and the
// user is told), and a late answer to an earlier request never ends the
// wait of the request pending now.
#include "support/LoggerFrameFixture.h"

#include "link/Requests.h"
#include "panes/PropertiesPane.h"

namespace {

const QString kNoLogger = "?:No logger is connected. Connect the logger first.";
const QString kUnplugged = "E:The USB cable was unplugged and the connection was broken!";

class RequestGate : public LoggerFrameTest {};

TEST_F(RequestGate, AfterACableLossNothingIsSentAndNoPortIsScanned) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR6291)));
    // Another logger waits on a port a scan would try.
    sim::LoggerSimulator other(sim::DefaultProfile(LOGGER_VR536_B));
    ASSERT_TRUE(other.Start());
    qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath() + "," + other.SlavePath()));
    CPropertiesPane* pane = Pane(IDP_SETUP_VR6291);
    ASSERT_NE(pane, nullptr);
    prompts.Take();

    logger->HangUp();
    ASSERT_TRUE(RunUntil([&] { return !frame->m_bConnected; }, 3000));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({kUnplugged}));

    // Write says so when the user wants to send; Read, a command and any
    // request the same.
    prompts.okAnswers = 1;
    pane->WriteButton()->click();
    const std::vector<QString> said = prompts.Take();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[0].startsWith("D:")) << said[0].toStdString(); // the question
    EXPECT_EQ(said[1], kNoLogger);
    pane->ReadButton()->click();
    EXPECT_EQ(prompts.Take(), std::vector<QString>({kNoLogger}));
    frame->OnLogDownAuto();
    EXPECT_EQ(prompts.Take(), std::vector<QString>({kNoLogger}));
    const OperationRequest read = PropertyReadRequest();
    EXPECT_FALSE(frame->SendRequest(read.request, read.wait));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({kNoLogger}));
    EXPECT_TRUE(Idle());

    // Longer than any reply wait: no scan, no other logger asked.
    RunFor(2000);
    EXPECT_TRUE(other.Requests().empty());
    EXPECT_FALSE(frame->m_bConnected);
    EXPECT_FALSE(frame->m_serialPort.IsOpen());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

TEST_F(RequestGate, ALateReplyDoesNotEndTheNextRequestsWait) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR536_B)));
    frame->m_linkTimeScale = 1.0; // the waits in real time: 1.3 s a period
    prompts.Take();
    logger->SetFault(sim::Fault::NoReply);
    logger->ClearRequests();

    // The property read goes unanswered and is sent again; then the answer
    // to the first one arrives, late, and is taken.
    frame->OnProperty();
    ASSERT_TRUE(RunUntil([&] { return logger->Requests().size() >= 2; }, 5000));
    const sim::Bytes propertyReply = *sim::Answer(logger->Profile(), logger->Requests()[0].bytes);
    ASSERT_TRUE(logger->WriteRaw(propertyReply));
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));

    // The clock is set next; meanwhile the answer to the resent read comes.
    frame->SendTimeSync();
    ASSERT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    ASSERT_TRUE(RunUntil([&] { return logger->Requests().size() >= 3; }, 2000));
    const sim::Bytes clockRequest = logger->Requests().back().bytes;
    ASSERT_EQ(clockRequest[14], CMD_SET_TIME);
    ASSERT_TRUE(logger->WriteRaw(propertyReply));
    RunFor(400);
    EXPECT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive()) << "the clock's wait goes on";

    // Its own answer ends it.
    ASSERT_TRUE(logger->WriteRaw(*sim::Answer(logger->Profile(), clockRequest)));
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 2000));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"F:Success to setup time!"}));
}

} // namespace
