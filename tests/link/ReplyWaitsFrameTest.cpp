// Every wait of the link ends: the real main frame, offscreen, against a
// simulated logger on a pseudo-terminal. A reply that answers another
// request than the pending one (by the family's replies, code and length)
// is dropped and the pending request resends and gives up; an answer that
// comes after its request was answered is dropped too.
#include "families/FamilyTraits.h"
#include "setup/CommProgressDlg.h"
#include "setup/ConfigWriter.h"
#include "setup/DeleModeDlg.h"
#include "setup/DownModeDlg.h"
#include "support/LoggerFrameFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kNoReply = "The logger did not reply. Please check the connection and try again.";
// A reply delay no test waits for: the test writes that answer itself.
constexpr int kNeverMs = 600000;

// What the user is shown, as ShownPrompts keeps it; a progress dialog also
// says whether its operation ended it within a bound far above any wait of
// the link (three waits of 2600 ms, or 30 s of unlimited resends).
class EndingPrompts : public ShownPrompts {
  public:
    int RunDialog(QDialog* dialog) override {
        auto* msg = qobject_cast<CMsgDlg*>(dialog);
        if (!msg || msg->m_bButtonsEnabled) return ShownPrompts::RunDialog(dialog);
        ++progressDialogs;
        if (!RunUntil([msg] { return msg->m_bButtonsEnabled != 0; }, 40000)) ++progressLeftOpen;
        events.push_back(QStringLiteral("P:") + gInfo.m_strProgressText);
        return int(QDialog::Accepted);
    }
    int progressDialogs = 0;
    int progressLeftOpen = 0;
};

class ReplyWaits : public LoggerFrameFixture {
  protected:
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        frame->m_linkTimeScale = 0.25;
        gInfo.m_bShowDeleteDialog = 0;
    }
    std::vector<uint8_t> Codes() const {
        std::vector<uint8_t> out;
        for (const auto& r : logger->Requests())
            out.push_back(r.code);
        return out;
    }
    // No reply wait, no progress window and no modal window left.
    void ExpectEnded() {
        EXPECT_TRUE(Settled(40000));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (frame->CommProgress()) {
            EXPECT_FALSE(frame->CommProgress()->isVisible());
        }
        EXPECT_TRUE(frame->m_bConnected);
    }
    EndingPrompts prompts;
};

struct ManualCase {
    const char* name;
    int family;
    // The one progress end the user sees: the logger's answer, or none.
    QString end;
    int requests; // '[' sent: resends when nothing answers it
};

// The simulated loggers answer '[' with the 26-byte '\' of no manual
// records; families 2 and 4 read '\' only as the clock's acknowledgement.
const ManualCase kManualCases[] = {
    {"VR536 keeps manual records", LOGGER_VR536, "\r\nNo MANU logs.", 1},
    {"VR295 has none", LOGGER_VR295, kNoReply, 3},
    {"VR6291 has none", LOGGER_VR6291, kNoReply, 3},
};

TEST_F(ReplyWaits, DownloadManualLogsEndsOnEveryFamily) {
    // The whole reply time: the logger's answer to the last resend comes
    // before the wait is given up even on a loaded machine.
    frame->m_linkTimeScale = 1.0;
    for (const ManualCase& c : kManualCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Connect(sim::DefaultProfile(c.family)));
        ASSERT_EQ(gInfo.PROP_PANE_TYPE, c.family);
        prompts.Take();
        logger->ClearRequests();
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_MANU));
        EXPECT_EQ(prompts.progressLeftOpen, 0);
        EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:" + c.end}));
        ExpectEnded();
        EXPECT_EQ(Codes(), std::vector<uint8_t>(size_t(c.requests), '['));
        // The logger's answers to the resends were dropped, not shown.
        EXPECT_EQ(prompts.Take(), std::vector<QString>());
        Disconnect();
    }
}

// The property read at connecting is answered only after the program has
// resent it, and after the resend's answer and the interval read that
// follows it: the late answer changes nothing and sends nothing.
TEST_F(ReplyWaits, ALatePropertyReplyAfterItsResendWasAnsweredSendsNothing) {
    // Every wait ends on its answer but the first read's, which is resent;
    // that answer is the test's to send, once the rest is answered.
    frame->m_linkTimeScale = 1.0;
    ASSERT_TRUE(StartLogger(sim::DefaultProfile(LOGGER_VR295)));
    logger->SetReplyDelay(CMD_READ_CONFIG, kNeverMs);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    // Identify, the resent property read and the interval read answered.
    ASSERT_TRUE(RunUntil([&] { return frame->m_nReceiveCount >= 3 && Idle(); }, 20000));
    ASSERT_TRUE(logger->WriteRaw(*sim::Answer(logger->Profile(), logger->Requests()[1].bytes)));
    ASSERT_TRUE(RunUntil([&] { return frame->m_nReceiveCount >= 4; }, 5000));
    Quiet(1000);
    EXPECT_EQ(Codes(), std::vector<uint8_t>({'Q', 'S', 'S', '_'}));
    EXPECT_EQ(frame->m_nReceiveCount, 4);
    EXPECT_TRUE(frame->m_bConnected);
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    ExpectEnded();
}

// The property read of the pane's button: its first answer comes after the
// resend's and is dropped.
TEST_F(ReplyWaits, ALateAnswerAfterTheResendWasAnsweredIsDropped) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR536)));
    frame->m_linkTimeScale = 1.0; // the resend's answer ends its wait on a loaded machine too
    prompts.Take();
    logger->ClearRequests();
    logger->SetReplyDelay(CMD_READ_CONFIG, kNeverMs);
    const int received = frame->m_nReceiveCount;
    frame->OnProperty();
    // The resend is answered; the late first answer follows while nothing
    // waits and is dropped.
    ASSERT_TRUE(RunUntil([&] { return frame->m_nReceiveCount > received && Idle(); }, 10000));
    ASSERT_TRUE(logger->WriteRaw(*sim::Answer(logger->Profile(), logger->Requests()[0].bytes)));
    ASSERT_TRUE(RunUntil([&] { return frame->m_nReceiveCount >= received + 2; }, 5000));
    Quiet();
    EXPECT_EQ(Codes(), std::vector<uint8_t>({'S', 'S'}));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    ExpectEnded();
}

// Every family the simulator knows (the later K792 series through the
// first one's logger) and every command that waits for a logger: each ends
// on its answer, on the no-reply text after its resends, or as its
// question declines, and no dialog or progress is left open.
constexpr int kClockSet = 0;
constexpr int kSettingsWrite = -1;
struct Command {
    const char* name;
    int id; // a command, or the clock set or the settings write of the panes
};
const Command kCommands[] = {
    {"download", ID_LOG_DOWN_AUTO},     {"manual logs", ID_LOG_DOWN_MANU},   {"delete", ID_LOG_DEL_AUTO},
    {"manual delete", ID_LOG_DEL_MANU}, {"property read", ID_COMM_PROPERTY}, {"clock set", kClockSet},
    {"settings write", kSettingsWrite},
};

struct LoggerCase {
    int family;
    int simulated; // the family whose logger the simulator plays
};

std::vector<LoggerCase> Loggers() {
    std::vector<LoggerCase> out;
    for (const sim::FamilyBehaviour* f : sim::Families())
        out.push_back({f->family, f->family});
    for (int later : {LOGGER_K792_B, LOGGER_K792_C, LOGGER_K792_D})
        out.push_back({later, LOGGER_K792});
    return out;
}

class EveryCommand : public ReplyWaits, public ::testing::WithParamInterface<LoggerCase> {};

TEST_P(EveryCommand, Ends) {
    const int family = GetParam().family;
    ASSERT_TRUE(Connect(sim::DefaultProfile(GetParam().simulated)));
    // The families no device code names are taken as connected by hand.
    gInfo.PROP_PANE_TYPE = family;
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        prompts.Take();
        prompts.progressDialogs = 0;
        // Questions are answered Yes, mode dialogs choose the logged records.
        prompts.answers = {QMessageBox::Yes};
        prompts.dialogScripts.clear();
        if (c.id == ID_LOG_DOWN_AUTO) prompts.dialogScripts.push_back([](QDialog*) { return 1036; });
        if (c.id == ID_LOG_DEL_AUTO) prompts.dialogScripts.push_back([](QDialog*) { return 1038; });
        const ConfigWriter* writer = TraitsOf(family).writer;
        if (c.id == kClockSet) {
            frame->SendTimeSync();
        } else if (c.id == kSettingsWrite) {
            if (!writer) continue;
            // The question is answered OK, a later one (delete the logs?)
            // Cancel.
            prompts.okAnswers = 1;
            frame->RunConfigWriter(*writer);
        } else {
            frame->RunCommand(c.id);
        }
        ExpectEnded();
        EXPECT_EQ(prompts.progressLeftOpen, 0);
        const std::vector<QString> shown = prompts.Take();
        if (prompts.progressDialogs > 0) {
            ASSERT_FALSE(shown.empty());
            EXPECT_TRUE(shown.back().startsWith("P:")) << shown.back().toStdString();
        }
        // Late answers of this command arrive before the next.
        Quiet(300);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryCommand, ::testing::ValuesIn(Loggers()),
                         [](const ::testing::TestParamInfo<LoggerCase>& info) {
                             return std::string(TraitsOf(info.param.family).name);
                         });

} // namespace
