// The logger operations of the real main frame, offscreen, against simulated
// loggers on pseudo-terminals: for each family and command the exact frame
// the logger receives and how the program then waits (reply code, timer,
// time-out, resends), the questions and mode dialogs that come first, and
// real-time sampling.
#include "link/Requests.h"
#include "records/DataFileName.h"
#include "setup/CommProgressDlg.h"
#include "support/LoggerFrameFixture.h"
#include "support/QtPrinters.h"

#include "support/WireFrame.h"
#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

using wire::Frame;

// Puts the tens in the high half and the units in the low half: 58 gives 5 * 16 + 8 = 0x58. It
// holds for 0 to 99, which is why the year is split before the call.
uint8_t Bcd(int v) {
    return uint8_t((v / 10) * 16 + v % 10);
}

// Builds the expected clock request independently of the program's own ClockBcd. The same code '['
// without parameters asks for manual records, so the eight bytes here also tell the two requests
// apart.
Bytes ClockFrame(const std::string& serial, const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    return Frame('[', serial,
                 {0x01, Bcd(t.second()), Bcd(t.minute()), Bcd(t.hour()), Bcd(d.day()), Bcd(d.month()),
                  Bcd(d.year() / 100), Bcd(d.year() % 100)});
}

// Message dialogs are recorded and closed at once (the operation's wait
// state is what the tests look at); other dialogs follow their scripts.
class OperationPrompts : public PromptsRecorder {
  public:
    struct Progress {
        QString text;
        bool buttonsEnabled;
    };
    // A message dialog would block until the operation ended, so its text and button state are
    // copied and it counts as accepted at once. Other dialogs go to the base class, which uses the
    // queued scripts.
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            progress.push_back({msg->m_strMsg, msg->m_bButtonsEnabled != 0});
            return QDialog::Accepted;
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    std::vector<Progress> progress;
};

const std::string kSerial = "QS00000001";
const std::string kVR407 = "VR407AT001";
const Bytes kGuard = {0xA1, 0xB2, 0xC3}; // DeleteConfirmValue of the test's SysConfig.ini
// Marks a value the command must leave alone. Check then expects the marker that Settle put there,
// kOldReply or kOldRetries.
constexpr std::optional<uint8_t> kUnchanged = std::nullopt;
// No row expects this code, so finding it afterwards proves that the command did not write the
// field.
constexpr uint8_t kOldReply = 0xEE; // m_expectedReply before each command
constexpr int kOldRetries = 77;     // m_nRetry before each command

// The simulated logger gets the same guard bytes as the program's settings, so a guarded delete
// can match on both sides.
sim::SimProfile Profile(int family, int code, int length, const std::string& serial = kSerial) {
    sim::SimProfile p;
    p.family = family;
    p.deviceCode = code;
    p.identifyLength = length;
    p.serial = serial;
    std::copy(kGuard.begin(), kGuard.end(), p.deleteConfirm);
    return p;
}

// How the user answers what the command asks first.
struct Answer {
    // Yes and No go to the queue of message box answers and Dialog to the queue of dialog scripts.
    // None means that nothing may be asked.
    enum Kind { None, Yes, No, Dialog } kind = None;
    int dialogResult = 0;
};
Answer Yes() {
    return {Answer::Yes, 0};
}
Answer No() {
    return {Answer::No, 0};
}
Answer Mode(int result) {
    return {Answer::Dialog, result};
}

// What a command must send and wait for; an empty frame: nothing is sent.
struct Row {
    std::string what;
    std::function<void(CMainFrame*)> run;
    // When this is empty, Check stops after making sure that nothing was sent and no timer runs,
    // so the wait fields below are not looked at.
    Bytes frame;
    int timer = 0;
    int timeoutMs = 0;
    std::optional<uint8_t> reply;
    std::optional<int> retries;
    Answer answer;
    QString question;       // the Yes/No text shown, "" for none
    QString title;          // its title
    QString progressDialog; // the message dialog's text, "" for none
    QString commProgress;   // the progress window's text, "" for none
    int pane = 0;           // a docking pane the command shows, 0 for none

    Row(std::string w, std::function<void(CMainFrame*)> r, Bytes f = {})
        : what(std::move(w)), run(std::move(r)), frame(std::move(f)) {}
    // The setters return the row itself so that they can be chained on a temporary. The helpers
    // below return Row by value, which copies it before the temporary ends.
    Row& Waits(int t, int ms, std::optional<uint8_t> code, std::optional<int> resends) {
        timer = t;
        timeoutMs = ms;
        reply = code;
        retries = resends;
        return *this;
    }
    // For a mode dialog the text stays empty, since no message box is recorded, and the dialog's
    // result alone steers the command.
    Row& Answered(Answer a, QString text = {}, QString boxTitle = {}) {
        answer = a;
        question = std::move(text);
        title = std::move(boxTitle);
        return *this;
    }
    // This text belongs to the modal message dialog caught by RunDialog, while Window names the
    // text of the separate progress window. A row may expect one, the other or neither.
    Row& Dialog(QString text) {
        progressDialog = std::move(text);
        return *this;
    }
    Row& Window(QString text) {
        commProgress = std::move(text);
        return *this;
    }
    Row& Shows(int id) {
        pane = id;
        return *this;
    }
};

// Goes the way of a menu command, so the operation must also be enabled for the connected logger.
// A refusal is reported with the command's number.
std::function<void(CMainFrame*)> Cmd(int id) {
    return [id](CMainFrame* f) { EXPECT_TRUE(f->RunCommand(id)) << "command " << id << " not enabled"; };
}
// Calls the member directly and so skips the enabling rules, for steps the program itself starts,
// such as the next package.
std::function<void(CMainFrame*)> Call(void (CMainFrame::*member)()) {
    return [member](CMainFrame* f) { (f->*member)(); };
}

const QString kDownloading = "\r\nDownloading......";
const QString kBeginDownload = "Begin to download logs from the logger. Please wait...";
const QString kDownloadingData = "Downloading data, please wait...";
const QString kDeleteQuestion = "Do you want to Delete all logs from memory?";
const QString kManualDownload = "\r\nDownload Manu-logs...";
const QString kDeleteProgress = "Delete Auto-logs, please wait...";
// Despite the name this is a finite count, worked out for a time-out of 1300 ms. The last test
// expects exactly one frame more than this, the first sending included.
const int kUnboundedRetries = BoundedRetries(1300);

// A download waits on its own timer, 2600 ms with two resends. The request code, the reply code
// and the text are what varies between families and devices.
Row Download(const std::string& serial, uint8_t code, std::optional<uint8_t> reply, const QString& text) {
    return Row("download", Cmd(ID_LOG_DOWN_AUTO), Frame(code, serial))
        .Waits(TIMER_DOWNLOAD, 2600, reply, 2)
        .Dialog(text);
}
// The flag changes only the title of the box, "Delete" or "Confirm", and the question stays the
// same.
Row Delete(Bytes frame, std::optional<uint8_t> reply, int timeoutMs, int retries, bool k792Texts) {
    return Row("delete", Cmd(ID_LOG_DEL_AUTO), std::move(frame))
        .Waits(TIMER_REPLY, timeoutMs, reply, retries)
        .Answered(Yes(), kDeleteQuestion, k792Texts ? "Delete" : "Confirm");
}
// Waits on the reply timer although it is a download, and leaves the expected reply code as it
// was.
Row ManualDownload(const std::string& serial) {
    return Row("manual download", Cmd(ID_LOG_DOWN_MANU), Frame('[', serial))
        .Waits(TIMER_REPLY, 1300, kUnchanged, 2)
        .Dialog(kManualDownload);
}
// The code ']' without parameters deletes manual records, but with the parameter 01 it asks for
// the next package, as in NextPackage. Losing or adding that one byte would change the meaning of
// the request.
Row ManualDelete(const std::string& serial) {
    return Row("manual delete", Cmd(ID_LOG_DEL_MANU), Frame(']', serial))
        .Waits(TIMER_REPLY, 1300, kUnchanged, 2)
        .Window("Delete Manu-logs...");
}
Row Property(const std::string& serial, int pane) {
    return Row("property", Cmd(ID_COMM_PROPERTY), Frame('S', serial))
        .Waits(TIMER_REPLY, 2600, 'T', 2)
        .Window("Read properties...")
        .Shows(pane);
}
// The parameter selects the mode: 1 starts, 3 stops, and 2 is sent both by the standby command and
// by the K792 property command.
Row WorkMode(const std::string& what, std::function<void(CMainFrame*)> run, const std::string& serial,
             uint8_t sub) {
    return Row(what, std::move(run), Frame('W', serial, {sub})).Waits(TIMER_REPLY, 1300, 'X', 2);
}
// The resend count stays untouched, so packages that follow one another use up the count of the
// download they belong to.
Row NextPackage(std::function<void(CMainFrame*)> run, const std::string& serial) {
    return Row("next package", std::move(run), Frame(']', serial, {0x01}))
        .Waits(TIMER_DOWNLOAD, 2600, '^', kUnchanged);
}

struct LoggerCase {
    sim::SimProfile profile;
    std::vector<Row> rows;
};

class OperationsFrameTest : public LoggerFrameFixture {
  protected:
    OperationsFrameTest() {
        // The confirm value is the hex text of kGuard. Both have to change together, or the
        // expected delete frames no longer match.
        sysConfig = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\nDeleteConfirmValue=A1B2C3\n";
    }

    // Connects the logger and lets the conversation that follows run to its
    // end; afterwards the logger records requests without answering them,
    // and no wait is pending. The simulator answers every request of the
    // conversation, so the link runs at real time: sped up, a loaded
    // machine answers too late for the identify request and the connection
    // falls back to other rates and fails.
    void Connect(const sim::SimProfile& profile) {
        ConnectQuiet(profile, 1.0, 300);
        // The logger may fall silent only after the connection stands, because connecting needs
        // its answers. From here on a command's wait stays as the command left it.
        logger->SetFault(sim::Fault::NoReply);
        Settle();
    }
    void Disconnect() {
        ASSERT_TRUE(frame->RunCommand(ID_LOG_DISCONNECT));
        logger.reset();
    }
    // Idle again: no wait, no sampling, nothing recorded.
    void Settle() {
        // The timers stop before the recorded requests are cleared, otherwise a late resend could
        // count as the next command's frame.
        for (int id : {TIMER_DOWNLOAD, TIMER_REPLY, TIMER_REALTIME})
            frame->KillTimer(id);
        frame->CommProgress()->hide();
        gInfo.m_bRealtime = 0;
        // 2 is the idle state, in which the operations are offered. Without it a row that follows
        // sampling would be refused.
        gInfo.m_opState = 2;
        gInfo.m_expectedReply = kOldReply;
        frame->m_nRetry = kOldRetries;
        logger->ClearRequests();
        prompts.shown.clear();
        prompts.progress.clear();
        prompts.dialogsRun.clear();
    }
    std::vector<sim::RecordedRequest> Sent(size_t atLeast) {
        // The result is ignored on purpose: after ten seconds the caller's own check of the count
        // fails with a clearer message. The 30 ms that follow let a surplus frame arrive, and with
        // atLeast 0 they are the whole wait.
        RunUntil([&] { return logger->Requests().size() >= atLeast; }, 10000);
        RunFor(30);
        return logger->Requests();
    }
    bool TimerRuns(int id) const { return frame->LinkTimer(id)->isActive(); }

    // Runs one command from a settled state and compares everything it left behind: questions,
    // frame, expected reply, resend count, timers and windows. The answers are queued before the
    // command runs, because its dialogs open inside that call.
    void Check(const Row& r) {
        SCOPED_TRACE(r.what);
        Settle();
        if (r.answer.kind == Answer::Yes) prompts.answers.push_back(QMessageBox::Yes);
        if (r.answer.kind == Answer::No) prompts.answers.push_back(QMessageBox::No);
        if (r.answer.kind == Answer::Dialog) {
            const int result = r.answer.dialogResult;
            prompts.dialogScripts.push_back([result](QDialog*) { return result; });
        }
        // With all panes closed first, a visible pane must have been opened by this command and
        // not by an earlier row.
        if (r.pane) frame->CloseAllPanes();
        r.run(frame);
        if (r.pane) {
            EXPECT_TRUE(frame->PaneManager().IsVisible(r.pane));
        }
        // The wait as the command left it, taken before its timer can run:
        // then stopped, so a loaded machine cannot resend the frame (and
        // count a resend) while the test waits for the logger to see it.
        const bool runs[] = {TimerRuns(TIMER_DOWNLOAD), TimerRuns(TIMER_REPLY)};
        for (int id : {TIMER_DOWNLOAD, TIMER_REPLY})
            frame->KillTimer(id);
        const auto sent = Sent(r.frame.empty() ? 0 : 1);
        // What was asked first, and answered as scripted.
        EXPECT_TRUE(prompts.answers.empty() && prompts.dialogScripts.empty());
        if (r.question.isEmpty()) {
            // A question the row does not name would be an error even if the right frame went out.
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_TRUE(prompts.shown[0].question);
            EXPECT_EQ(prompts.shown[0].text, r.question);
            EXPECT_EQ(prompts.shown[0].title, r.title);
        }
        if (r.frame.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(runs[0] || runs[1]);
            return;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sim::Hex(sent[0].bytes), sim::Hex(r.frame));
        EXPECT_TRUE(sent[0].Valid()) << (sent[0].problems.empty() ? "" : sent[0].problems[0]);
        // The values are still those of the command itself, since its timers were stopped before
        // anything could time out.
        EXPECT_EQ(gInfo.m_expectedReply, r.reply.value_or(kOldReply));
        EXPECT_EQ(frame->m_nRetry, r.retries.value_or(kOldRetries));
        EXPECT_EQ(runs[0], r.timer == TIMER_DOWNLOAD) << "download timer";
        EXPECT_EQ(runs[1], r.timer == TIMER_REPLY) << "reply timer";
        // A stopped QTimer keeps its interval, so it can still be read here. Every row with a
        // frame has to call Waits, because timer 0 gives a null pointer.
        EXPECT_EQ(frame->LinkTimer(r.timer)->interval(), r.timeoutMs);
        if (r.progressDialog.isEmpty()) {
            EXPECT_TRUE(prompts.progress.empty());
        } else {
            ASSERT_EQ(prompts.progress.size(), 1u);
            EXPECT_EQ(prompts.progress[0].text, r.progressDialog);
            EXPECT_FALSE(prompts.progress[0].buttonsEnabled); // ended only by the operation
        }
        EXPECT_EQ(frame->CommProgress()->isVisible(), !r.commProgress.isEmpty());
        if (!r.commProgress.isEmpty()) {
            EXPECT_EQ(frame->CommProgress()->Text(), r.commProgress);
        }
    }

    // Connects once per profile and runs all its rows on that connection. The rows do not depend
    // on one another, since Check settles the program before each of them.
    void RunCases(const std::vector<LoggerCase>& cases) {
        for (const LoggerCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "family " << c.profile.family << " code "
                                            << c.profile.deviceCode << " serial " << c.profile.serial);
            Connect(c.profile);
            for (const Row& r : c.rows)
                Check(r);
            Disconnect();
        }
    }

    OperationPrompts prompts;
};

// Family x command: download, delete, property read (with the family's
// pane) and, where the family has them, the manual records and the working
// mode.
TEST_F(OperationsFrameTest, EveryFamilyEveryCommand) {
    const std::string S = kSerial;
    const Bytes guarded = kGuard;
    // Used for families 9 and 10. It names no reply code and adds the progress window to the
    // ordinary delete.
    const Row inlineDelete =
        Delete(Frame('Y', S), kUnchanged, 1300, kUnboundedRetries, true).Window(kDeleteProgress);
    // A code has meaning only together with the family: 'Y' downloads on family 7 but deletes on
    // family 2. The device code matters as well, since family 19 downloads with 'W' and 'X' for
    // 56, 'W' and '^' for 57, and 'Y' and 'Z' for 70.
    RunCases({
        {Profile(2, 2, 51),
         {Download(S, 'W', 'X', kBeginDownload), Delete(Frame('Y', S), 'Z', 2600, 2, false),
          Property(S, IDP_SETUP_VR295)}},
        {Profile(4, 23, 22), {Download(S, 'W', 'X', kBeginDownload), Property(S, IDP_SETUP_VR6291)}},
        {Profile(5, 1, 47),
         {Download(S, 'W', 'X', kDownloadingData), Delete(Frame('Y', S), 'Z', 2600, 2, false),
          Property(S, IDP_SETUP_K247)}},
        {Profile(6, 25, 22), {Delete(Frame('Y', S), 'Z', 2600, 2, false)}},
        // The K792 delete carries the guard and is never resent; its
        // property command reads the working state.
        {Profile(7, 1, 23),
         {Download(S, 'Y', 'Z', kDownloading), Delete(Frame('r', S, guarded), 's', 1300, 0, true),
          WorkMode("property", Cmd(ID_COMM_PROPERTY), S, 2).Shows(IDP_SETUP_K792),
          WorkMode("start", Cmd(ID_LOG_START), S, 1), WorkMode("stop", Cmd(ID_LOG_STOP), S, 3),
          ManualDownload(S), ManualDelete(S)}},
        // The other families: a question for these device codes, resent
        // until answered within the resend limit; the progress window shows.
        {Profile(9, 41, 22),
         {Download(S, 'W', kUnchanged, kDownloadingData), inlineDelete,
          Row("delete declined", Cmd(ID_LOG_DEL_AUTO)).Answered(No(), kDeleteQuestion, "Delete"),
          Property(S, IDP_SETUP_VR536)}},
        {Profile(10, 40, 22), {inlineDelete}},
        {Profile(12, 51, 22),
         {Download(S, 'W', 'X', kBeginDownload), Delete(Frame('r', S), 's', 1300, 0, true)}},
        {Profile(16, 39, 22), {Download(S, 'W', 'X', kBeginDownload), Property(S, IDP_SETUP_K468T2)}},
        {Profile(17, 50, 22), {Delete(Frame('r', S), 's', 1300, 0, true), Property(S, IDP_SETUP_K468T8)}},
        {Profile(18, 22, 22), {Download(S, 'W', 'X', kDownloadingData), Property(S, IDP_SETUP_VR263)}},
        {Profile(19, 56, 22),
         {Download(S, 'W', 'X', kBeginDownload), Delete(Frame('r', S), 'Z', 2600, 2, false),
          Property(S, IDP_SETUP_GAS), ManualDownload(S), ManualDelete(S)}},
        {Profile(19, 57, 22), {Download(S, 'W', '^', kBeginDownload)}},
        {Profile(19, 70, 22), {Download(S, 'Y', 'Z', kBeginDownload)}},
        // The K931 family: zeros in place of the serial, except in the
        // download and the manual download.
        {Profile(20, 133, 22),
         {Download(S, 'Y', 'Z', kBeginDownload), Delete(Frame('r', "", guarded), 'Z', 2600, 2, false),
          Property("", IDP_SETUP_K931), ManualDownload(S), ManualDelete(""),
          WorkMode("start", Call(&CMainFrame::OnLogStart), "", 1)}},
        {Profile(21, 21, 22),
         {Download(S, 'Y', 'Z', kDownloading), Delete(Frame('r', S, guarded), 'Z', 2600, 2, false),
          Property(S, IDP_SETUP_K375)}},
        {Profile(24, 98, 22),
         {Download(S, 'W', 'Z', kDownloading), Delete(Frame('r', S), 'Z', 2600, 2, false),
          Property(S, IDP_SETUP_DMP_V5)}},
    });
}

TEST_F(OperationsFrameTest, ModeDialogsChooseAutomaticOrManualRecords) {
    const std::string S = kSerial;
    // The dialog's result picks the records: 1036 and 1038 take the automatic ones, 1037 and 1039
    // the manual ones, and 2 leaves without sending. The manual choices must give the same frames
    // as the separate manual commands.
    RunCases({{Profile(1, 5, 22),
               {
                   Row("download Auto", Cmd(ID_LOG_DOWN_AUTO), Frame('W', S))
                       .Waits(TIMER_DOWNLOAD, 2600, kUnchanged, 2)
                       .Answered(Mode(1036))
                       .Dialog(kDownloadingData),
                   Row("download Manu", Cmd(ID_LOG_DOWN_AUTO), Frame('[', S))
                       .Waits(TIMER_REPLY, 1300, kUnchanged, 2)
                       .Answered(Mode(1037))
                       .Dialog(kManualDownload),
                   Row("download Exit", Cmd(ID_LOG_DOWN_AUTO)).Answered(Mode(2)),
                   Row("delete Auto", Cmd(ID_LOG_DEL_AUTO), Frame('Y', S))
                       .Waits(TIMER_REPLY, 1300, kUnchanged, kUnboundedRetries)
                       .Answered(Mode(1038))
                       .Window(kDeleteProgress),
                   Row("delete Manu", Cmd(ID_LOG_DEL_AUTO), Frame(']', S))
                       .Waits(TIMER_REPLY, 1300, kUnchanged, 2)
                       .Answered(Mode(1039))
                       .Window("Delete Manu-logs..."),
                   Row("delete Cancel", Cmd(ID_LOG_DEL_AUTO)).Answered(Mode(2)),
               }}});
}

TEST_F(OperationsFrameTest, DownloadExitLeavesTheShownRecords) {
    Connect(Profile(1, 5, 22));
    // A value other than 0, so that a list cleared too early, before the dialog was answered,
    // would be seen.
    gInfo.LOGNUM = 7;
    gInfo.m_bDownloading = 0;
    prompts.dialogScripts.push_back([](QDialog*) { return 2; });
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    // Proves that the dialog really came up, since a command that did nothing would leave the same
    // values.
    EXPECT_EQ(prompts.dialogsRun, std::vector<QString>{"QuendaDownModeDlg"});
    EXPECT_EQ(gInfo.LOGNUM, 7u);
    EXPECT_EQ(gInfo.m_bDownloading, 0);
    gInfo.LOGNUM = 0;
    Disconnect();
}

TEST_F(OperationsFrameTest, ClockAndNextPackage) {
    const struct {
        sim::SimProfile profile;
        // Family 21 has its own function for the next package, so the case names the member to
        // call.
        void (CMainFrame::*next)();
        std::string nextSerial;
    } cases[] = {
        {Profile(7, 1, 23), &CMainFrame::RequestNextPackage, kSerial},
        // Zeros for the K931 family unless its serial begins "VR407AT".
        {Profile(20, 133, 22), &CMainFrame::RequestNextPackage, ""},
        {Profile(20, 133, 22, kVR407), &CMainFrame::RequestNextPackage, kVR407},
        {Profile(21, 21, 22), &CMainFrame::RequestNextPackage_T21, kSerial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.profile.family << " " << c.profile.serial);
        Connect(c.profile);
        // The clock always carries the serial.
        const QDateTime before = QDateTime::currentDateTime();
        // The clock is read before and after the call, because the second may change in between.
        // The frame has to match one of the two times exactly, which holds as long as the call
        // takes less than about a second.
        frame->SendTimeSync();
        const QDateTime after = QDateTime::currentDateTime();
        const auto sent = Sent(1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sim::Hex(sent[0].bytes) == sim::Hex(ClockFrame(c.profile.serial, before)) ||
                    sim::Hex(sent[0].bytes) == sim::Hex(ClockFrame(c.profile.serial, after)))
            << sim::Hex(sent[0].bytes);
        EXPECT_TRUE(sent[0].Valid());
        // The clock request sets the code to 0, which differs from leaving it alone: then 0xEE
        // would still be here.
        EXPECT_EQ(gInfo.m_expectedReply, 0);
        EXPECT_EQ(frame->m_nRetry, 2);
        EXPECT_TRUE(TimerRuns(TIMER_REPLY));
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->interval(), 1300);

        // These values are set so that their clearing can be seen. Settle, which Check runs first,
        // does not touch them, so the zeros below come from the package request.
        gInfo.LOGNUM = 3;
        gInfo.m_downloadLen = 9;
        gInfo.m_downloadBuf[0] = 0x55;
        gInfo.m_rxFrame[0] = 0x5A;
        Check(NextPackage(Call(c.next), c.nextSerial));
        EXPECT_EQ(gInfo.m_strProgressText, kDownloading);
        EXPECT_EQ(gInfo.LOGNUM, 0u);
        EXPECT_EQ(gInfo.m_downloadLen, 0);
        EXPECT_EQ(gInfo.m_downloadBuf[0], 0);
        EXPECT_EQ(gInfo.m_rxFrame[0], 0);
        Disconnect();
    }
}

// Sampling sends one request and then relies on its own periodic timer, with no reply code and no
// resend count. Starting empties the records and sets state 4, in which stop is offered and
// download is not, and stopping reverses this.
TEST_F(OperationsFrameTest, RealtimeSampling) {
    const struct {
        sim::SimProfile profile;
        uint8_t interval;
        Bytes frame;
        int periodMs;
    } cases[] = {
        // Family 7 carries the fixed check byte.
        {Profile(7, 1, 23), 5, Frame('g', kSerial, {}, 0x5D), 5000},
        {Profile(19, 56, 22), 0, Frame('g', kSerial), 1000}, // 0 counts as 1 s
        {Profile(20, 133, 22), 2, Frame('g', ""), 2000},
        {Profile(20, 133, 22, kVR407), 2, Frame('g', kVR407), 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.profile.family << " " << c.profile.serial);
        Connect(c.profile);
        gInfo.m_sampleInterval = c.interval;
        gInfo.LOGNUM = 4;
        int listFills = 0;
        // The hook holds a reference to a local counter, so it has to be removed before this turn
        // of the loop ends.
        frame->m_fillRecordList = [&] { ++listFills; };
        ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
        const auto sent = Sent(1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sim::Hex(sent[0].bytes), sim::Hex(c.frame));
        EXPECT_TRUE(sent[0].Valid());
        // No reply is awaited and nothing is resent.
        EXPECT_EQ(gInfo.m_expectedReply, kOldReply);
        EXPECT_EQ(frame->m_nRetry, kOldRetries);
        EXPECT_FALSE(TimerRuns(TIMER_REPLY));
        EXPECT_TRUE(TimerRuns(TIMER_REALTIME));
        // The period is the interval in seconds times 1000: 5 gives 5000 ms. An interval of 0 is
        // first raised to 1, and the raised value is also stored.
        EXPECT_EQ(frame->LinkTimer(TIMER_REALTIME)->interval(), c.periodMs);
        EXPECT_EQ(gInfo.m_sampleInterval, std::max<uint8_t>(c.interval, 1));
        EXPECT_EQ(gInfo.LOGNUM, 0u);
        EXPECT_EQ(listFills, 1);
        EXPECT_EQ(gInfo.m_bRealtime, 1);
        EXPECT_EQ(gInfo.m_opState, 4);
        EXPECT_EQ(frame->CommProgress()->Text(), "Samping in realtime...");
        EXPECT_EQ(gInfo.m_cmdEnabledMap.Get("ID_COMM_STOPREAL"), true);
        EXPECT_EQ(gInfo.m_cmdEnabledMap.Get("ID_LOG_DOWN_AUTO"), false);

        ASSERT_TRUE(frame->RunCommand(ID_COMM_STOPREAL));
        EXPECT_FALSE(TimerRuns(TIMER_REALTIME));
        EXPECT_EQ(gInfo.m_bRealtime, 0);
        EXPECT_EQ(gInfo.m_opState, 2);
        EXPECT_EQ(gInfo.m_cmdEnabledMap.Get("ID_COMM_STOPREAL"), false);
        EXPECT_EQ(gInfo.m_cmdEnabledMap.Get("ID_LOG_DOWN_AUTO"), true);
        frame->m_fillRecordList = nullptr;
        Disconnect();
    }
}

TEST_F(OperationsFrameTest, RealtimePollsAtTheSamplingInterval) {
    Connect(Profile(19, 56, 22));
    // Set after connecting, since the connection itself has to run at real time.
    frame->m_linkTimeScale = 0.1; // 2 s become 200 ms
    gInfo.m_sampleInterval = 2;
    ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
    RunFor(1100);
    frame->OnCommStopReal();
    // Requests that arrive close together may be recorded as one.
    std::string all;
    for (const auto& r : Sent(0))
        all += sim::Hex(r.bytes) + " ";
    const std::string one = sim::Hex(Frame('g', kSerial)) + " ";
    // Joining all recorded bytes makes it irrelevant whether two requests were recorded as one.
    // With 200 ms between polls, 1100 ms allow about five or six, and the limits of 3 and 7 leave
    // room for a slow machine.
    const size_t count = all.size() / one.size();
    EXPECT_GE(count, 3u);
    EXPECT_LE(count, 7u);
    std::string repeated;
    for (size_t i = 0; i < count; ++i)
        repeated += one;
    // Rebuilding the text from whole requests also finds a cut or foreign frame, which the count
    // alone would miss.
    EXPECT_EQ(all, repeated);
    const size_t stopped = logger->Requests().size();
    // More than two polling periods, so a timer that was still running would have sent something.
    RunFor(450);
    EXPECT_EQ(logger->Requests().size(), stopped);
    Disconnect();
}

TEST_F(OperationsFrameTest, StandbyEndsSampling) {
    Connect(Profile(7, 1, 23));
    gInfo.m_sampleInterval = 1;
    ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
    ASSERT_EQ(Sent(1).size(), 1u);
    // Removes the sampling request, so the single frame expected below is the one for standby.
    logger->ClearRequests();
    // Still sampling, no samples came: nothing to save.
    ASSERT_TRUE(frame->RunCommand(ID_LOG_STANDBY));
    const auto sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sim::Hex(sent[0].bytes), sim::Hex(Frame('W', kSerial, {2})));
    EXPECT_FALSE(TimerRuns(TIMER_REALTIME));
    EXPECT_EQ(gInfo.m_bRealtime, 0);
    EXPECT_EQ(gInfo.m_opState, 2); // the idle commands are offered again
    EXPECT_EQ(gInfo.m_workMode, 2);
    // Ending a sampling run without samples must not leave an empty record file behind.
    EXPECT_TRUE(QDir(LogfilesFolder(gInfo.m_strBaseDir)).entryList(QDir::Files).isEmpty());
    Disconnect();
}

TEST_F(OperationsFrameTest, OperationsWaitUntilSamplingEnds) {
    Connect(Profile(7, 1, 23));
    gInfo.m_sampleInterval = 1;
    ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
    ASSERT_EQ(Sent(1).size(), 1u);
    // Stops the polling but not the sampling state. The polls would otherwise be counted as frames
    // sent by the operations, which must still be refused.
    frame->KillTimer(TIMER_REALTIME);
    logger->ClearRequests();
    prompts.shown.clear();
    // As the voice commands and the panes call them.
    CMainFrame* f = frame;
    // Direct calls skip the enabling rules of RunCommand, so each operation has to refuse by
    // itself while sampling runs.
    const std::function<void()> operations[] = {
        [f] { f->OnLogDownAuto(); }, [f] { f->OnLogDelAuto(); }, [f] { f->OnLogDownManu(); },
        [f] { f->OnLogDelManu(); },  [f] { f->OnLogStart(); },   [f] { f->OnLogStop(); },
        [f] { f->OnRealtime(); },    [f] { f->OnProperty(); },   [f] { f->SendTimeSync(); },
    };
    for (const auto& operation : operations)
        operation();
    EXPECT_TRUE(Sent(0).empty());
    // One message for each of the nine calls, so an operation that returned silently would be
    // noticed too.
    ASSERT_EQ(prompts.shown.size(), 9u);
    EXPECT_EQ(prompts.shown[0].text, "Real time data is being transmitted, this operation is not allowed!");
    // The refused operations must not have ended the sampling either.
    EXPECT_EQ(gInfo.m_bRealtime, 1);
    frame->OnCommStopReal();
    Disconnect();
}

TEST_F(OperationsFrameTest, BoundedResends) {
    // The inline delete is resent until answered, but gives up after 30 s
    // (here shortened 20 times) with the no-reply text.
    Connect(Profile(9, 41, 22));
    // At this scale a time-out of 1300 ms lasts 65 ms, and the 30 s limit about 1.5 s, well inside
    // the 5 s wait below.
    frame->m_linkTimeScale = 0.05;
    prompts.answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
    ASSERT_TRUE(RunUntil([&] { return !TimerRuns(TIMER_REPLY); }, 5000));
    const auto sent = logger->Requests();
    EXPECT_EQ(sent.size(), size_t(1 + kUnboundedRetries));
    for (const auto& r : sent)
        EXPECT_EQ(sim::Hex(r.bytes), sim::Hex(Frame('Y', kSerial)));
    // Giving up ends the operation but not the connection.
    EXPECT_TRUE(frame->m_bConnected);

    // The K792 delete is sent once; a download twice more.
    for (const auto& [family, code, length, command, count] :
         std::vector<std::tuple<int, int, int, int, size_t>>{{7, 1, 23, ID_LOG_DEL_AUTO, 1},
                                                             {12, 51, 22, ID_LOG_DOWN_AUTO, 3}}) {
        SCOPED_TRACE(family);
        Disconnect();
        Connect(Profile(family, code, length));
        // Connect runs at real time, so the scale is set again for every logger, after the
        // connection stands.
        frame->m_linkTimeScale = 0.05;
        prompts.answers.push_back(QMessageBox::Yes);
        ASSERT_TRUE(frame->RunCommand(command));
        // The delete waits on the reply timer and the download on its own, so both must have
        // stopped before the frames are counted.
        RunUntil([&] { return !TimerRuns(TIMER_REPLY) && !TimerRuns(TIMER_DOWNLOAD); }, 3000);
        RunFor(300);
        // The count is the first sending plus the resends: 1 + 0 for the K792 delete and 1 + 2 for
        // the download. The extra 300 ms before it would let a surplus resend show.
        EXPECT_EQ(logger->Requests().size(), count);
    }
    Disconnect();
}

} // namespace
