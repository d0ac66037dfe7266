// Connecting the real main frame, offscreen, to simulated loggers on
// pseudo-terminals: identification of every family, the baud-rate and port
// fallback, the failure texts, the lost cable and the link timers.
#include "setup/CommProgressDlg.h"
#include "support/LoggerFrameFixture.h"

#include <cstring>
#include <memory>
#include <thread>

namespace {

// Waits with the program running until the logger has seen count requests.
bool WaitRequests(const sim::LoggerSimulator& logger, size_t count, int timeoutMs) {
    return RunUntil([&] { return logger.Requests().size() >= count; }, timeoutMs);
}

// Records the texts of message dialogs too; a dialog opened to wait for an
// operation is held open until the operation ends it.
class DialogPrompts : public PromptsRecorder {
  public:
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            // The text as the program set it (the text box turns "\r\n" into one break).
            if (msg->m_bButtonsEnabled) {
                dialogTexts.push_back(msg->m_strMsg);
            } else {
                RunUntil([msg] { return msg->m_bButtonsEnabled != 0; }, 40000);
                dialogTexts.push_back(gInfo.m_strProgressText);
            }
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    std::vector<QString> dialogTexts;
};

sim::SimProfile Profile(int family, int code, int length, const char* serial = "QS00000001") {
    sim::SimProfile p;
    p.family = family;
    p.deviceCode = code;
    p.identifyLength = length;
    p.serial = serial;
    return p;
}

// The requests the program sent to the logger's line, each with the rate
// the line was set to then. The logger's own note of the rate
// is read when it reads the bytes, which on a busy machine may come after
// the program moved on to the next rate.
std::vector<CSerialPort::SentRequest> WrittenTo(const CSerialPort& port, const sim::LoggerSimulator& logger) {
    std::vector<CSerialPort::SentRequest> out;
    for (auto& w : port.SentForTest())
        if (w.path == QString::fromStdString(logger.SlavePath())) out.push_back(std::move(w));
    return out;
}

std::vector<int> Bauds(const std::vector<CSerialPort::SentRequest>& written) {
    std::vector<int> out;
    for (const auto& w : written)
        out.push_back(w.baudRate);
    return out;
}

std::string Joined(const std::vector<CSerialPort::SentRequest>& written) {
    std::string out;
    for (const auto& w : written)
        out += w.bytes.toStdString();
    return out;
}

// Every byte the logger read, in order (a logger that reads late may take
// a request and its resend as one).
std::string Received(const sim::LoggerSimulator& logger) {
    std::string out;
    for (const auto& r : logger.Requests())
        out.append(r.bytes.begin(), r.bytes.end());
    return out;
}

std::vector<uint8_t> Codes(const sim::LoggerSimulator& logger) {
    std::vector<uint8_t> out;
    for (const auto& r : logger.Requests())
        out.push_back(r.code);
    return out;
}

const char* kIdentifyFrame = "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 51 51 29 7d 7e 04";

class ConnectFrameTest : public LoggerFrameFixture {
  protected:
    void TearDown() override {
        LoggerFrameFixture::TearDown();
        loggers.clear();
    }
    // Starts loggers on ports 49, 50, ... in the order given. A new logger
    // may get an old one's line: what was written before is forgotten.
    void StartLoggers(const std::vector<sim::SimProfile>& profiles) {
        frame->m_serialPort.RecordSendsForTest();
        loggers.clear();
        QStringList paths;
        for (const auto& p : profiles) {
            loggers.push_back(std::make_unique<sim::LoggerSimulator>(p));
            ASSERT_TRUE(loggers.back()->Start());
            paths << QString::fromStdString(loggers.back()->SlavePath());
        }
        qputenv("QUENDA_EXTRA_PORTS", paths.join(',').toUtf8());
    }
    bool Connected(int timeoutMs) {
        return RunUntil([&] { return frame->m_bConnected != 0; }, timeoutMs);
    }
    bool ReplyTimerActive() const { return frame->LinkTimer(TIMER_REPLY)->isActive(); }
    bool ProgressShown() const { return frame->CommProgress()->isVisible(); }
    // The rates the program sent its requests to logger i at. The logger
    // read them (a comm thread run late may write a request and its resend
    // as one, or not before the give-up stops it).
    std::vector<int> WalkOf(size_t i) {
        const auto sent = WrittenTo(frame->m_serialPort, *loggers[i]);
        EXPECT_TRUE(RunUntil([&] { return !Received(*loggers[i]).empty(); }, 5000))
            << "logger " << i << " read nothing";
        const std::string read = Received(*loggers[i]);
        EXPECT_LE(read.size(), Joined(sent).size());
        EXPECT_EQ(Joined(sent).compare(0, read.size(), read), 0) << "logger " << i << " read other bytes";
        return Bauds(sent);
    }
    // Each request written to logger i was the identify request.
    void ExpectOnlyIdentifyRequests(size_t i) {
        for (const auto& w : WrittenTo(frame->m_serialPort, *loggers[i]))
            EXPECT_EQ(sim::Hex(sim::Bytes(w.bytes.begin(), w.bytes.end())), kIdentifyFrame);
    }

    // Connects to the one logger; once it answered the first requests and
    // no wait is pending, it falls silent. The connection runs with long
    // reply waits, each ending on its answer: at a sped-up link time a
    // loaded machine misses the answers and walks the rates instead; the
    // test's link time holds from the silence on.
    void ConnectThenSilence(const sim::SimProfile& profile, size_t requests) {
        const double scale = frame->m_linkTimeScale;
        frame->m_linkTimeScale = 10.0;
        StartLoggers({profile});
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        // Generous: each returns as soon as it holds.
        ASSERT_TRUE(Connected(20000));
        ASSERT_TRUE(WaitRequests(*loggers[0], requests, 20000));
        // No wait and no request for a while: on a loaded machine a read
        // resent at the sped-up period has a late answer that would end the
        // test's own wait.
        size_t seen = 0;
        QElapsedTimer quiet;
        quiet.start();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (loggers[0]->Requests().size() != seen || ReplyTimerActive()) {
                    seen = loggers[0]->Requests().size();
                    quiet.restart();
                }
                return quiet.elapsed() > 500;
            },
            30000));
        loggers[0]->SetFault(sim::Fault::NoReply);
        loggers[0]->ClearRequests();
        frame->m_serialPort.RecordSendsForTest();
        frame->m_linkTimeScale = scale;
    }

    DialogPrompts prompts;
    std::vector<std::unique_ptr<sim::LoggerSimulator>> loggers;
};

struct FamilyCase {
    sim::SimProfile profile;
    int family;
    std::vector<int> kinds;
    std::vector<int> decimals;
    uint8_t nextCode;
    size_t nextLength;
};

TEST_F(ConnectFrameTest, IdentifiesEveryFamilyAndSendsItsFirstRequest) {
    const FamilyCase cases[] = {
        {Profile(1, 5, 22), 1, {0, 1, 7}, {1, 1, 1}, 'S', 20},
        {Profile(2, 2, 51), 2, {0}, {1}, 'S', 20},
        {Profile(3, 37, 22), 3, {0, 1, 7}, {1, 1, 1}, 'S', 20},
        {Profile(4, 23, 22), 4, {0}, {1}, 'S', 20},
        {Profile(5, 1, 47), 5, {0, 1, 7}, {1, 1, 1}, 'S', 20},
        {Profile(6, 25, 22), 6, {0}, {1}, 'S', 20},
        {Profile(7, 1, 23), 7, {0, 1, 7}, {1, 1, 1}, 'W', 21},
        {Profile(7, 54, 22, "K617-00001"), 7, {11}, {1}, 'W', 21},
        {Profile(9, 41, 22), 9, {0, 0, 0, 0}, {2, 2, 2, 2}, 'S', 20},
        {Profile(10, 40, 22), 10, {0, 0, 0, 10}, {2, 2, 2, 2}, 'S', 20},
        {Profile(12, 51, 22), 12, {8, 8, 8, 8}, {1, 1, 1, 1}, 'S', 20},
        {Profile(16, 39, 22), 16, {0, 0}, {1, 1}, 'S', 20},
        {Profile(17, 50, 22), 17, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 'S', 20},
        {Profile(18, 22, 22), 18, {4}, {1}, 'S', 20}, // decimals of the logger before
        {Profile(19, 56, 22), 19, {9, 0, 1}, {0, 1, 1}, 'S', 20},
        {Profile(20, 133, 22), 20, {0, 1}, {1, 1}, 'S', 20},
        {Profile(21, 21, 22), 21, {17, 18, 19}, {1, 1, 0}, 'S', 20},
        {Profile(24, 98, 22), 24, {0, 1, 0, 1}, {1, 1, 1, 1}, 'S', 20},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.profile.deviceCode << " family " << c.family);
        StartLoggers({c.profile});
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(Connected(20000));
        ASSERT_TRUE(WaitRequests(*loggers[0], 2, 20000));
        EXPECT_EQ(gInfo.PROP_PANE_TYPE, c.family);
        EXPECT_EQ(gInfo.m_deviceType, c.profile.deviceCode);
        EXPECT_EQ(DeviceSerialText(), c.profile.serial);
        EXPECT_EQ(gInfo.m_nIdentifyLength, c.profile.identifyLength);
        ASSERT_EQ(gInfo.CHNUM, c.kinds.size());
        EXPECT_EQ(std::vector<int>(gInfo.CHTYPES, gInfo.CHTYPES + gInfo.CHNUM), c.kinds);
        EXPECT_EQ(std::vector<int>(gInfo.CHDECIMAL, gInfo.CHDECIMAL + gInfo.CHNUM), c.decimals);
        EXPECT_EQ(std::vector<int>(gInfo.CHSHOW, gInfo.CHSHOW + gInfo.CHNUM),
                  std::vector<int>(gInfo.CHNUM, 1));
        if (c.nextCode == 'S') {
            EXPECT_TRUE(ProgressShown());
            EXPECT_EQ(frame->CommProgress()->Text(), "Read properties...");
        } else {
            EXPECT_FALSE(ProgressShown());
        }

        const auto requests = loggers[0]->Requests();
        EXPECT_EQ(sim::Hex(requests[0].bytes), kIdentifyFrame);
        EXPECT_EQ(requests[1].code, c.nextCode);
        EXPECT_EQ(requests[1].bytes.size(), c.nextLength);
        EXPECT_TRUE(requests[1].Valid()); // the serial rule of the family
        if (c.nextCode == 'W') {
            EXPECT_EQ(requests[1].bytes[15], 2); // the working-state read
        }
        EXPECT_TRUE(prompts.shown.empty());

        ASSERT_TRUE(frame->RunCommand(ID_LOG_DISCONNECT));
        gInfo.CHDECIMAL[0] = 1; // family 18 keeps the decimals it finds
    }
    // The 51-byte reply's alarm limits (the simulator sends 40, -10, 90, 10).
    StartLoggers({Profile(2, 2, 51)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    EXPECT_EQ(std::vector<int>(gInfo.m_chHigh, gInfo.m_chHigh + 2), std::vector<int>({40, 90}));
    EXPECT_EQ(std::vector<int>(gInfo.m_chLow, gInfo.m_chLow + 2), std::vector<int>({-10, 10}));
}

TEST_F(ConnectFrameTest, SilentPortWalksTheFiveRatesThenTheNextPort) {
    // At the real period: 1300 ms per try, the first rate tried twice.
    auto silent = Profile(19, 56, 22);
    StartLoggers({silent, Profile(7, 1, 23, "QS00000002")});
    loggers[0]->SetFault(sim::Fault::NoReply);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    EXPECT_TRUE(ProgressShown());
    EXPECT_EQ(frame->CommProgress()->Text(), "Connect to the logger. COM:49, Baud:19200");
    ASSERT_TRUE(Connected(20000));
    EXPECT_GE(t.elapsed(), 6 * 1300 - 200);
    EXPECT_EQ(WalkOf(0), std::vector<int>({19200, 19200, 38400, 115200, 9600, 57600}));
    ExpectOnlyIdentifyRequests(0);
    const auto second = WrittenTo(frame->m_serialPort, *loggers[1]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].baudRate, 19200);
    EXPECT_EQ(gInfo.m_comPort, 50);
    EXPECT_EQ(gInfo.m_baudRate, 19200);
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_K792);
    EXPECT_EQ(frame->CommProgress()->Text(), "Connect to the logger. COM:50, Baud:19200");
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ConnectFrameTest, NextRateComesAfterAPauseWithThePortStopped) {
    // At the real period: 1300 ms of waiting, then 200 ms of rest.
    StartLoggers({Profile(19, 56, 22)});
    loggers[0]->SetFault(sim::Fault::NoReply);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(WaitRequests(*loggers[0], 2, 4000));
    // Between the give-up and the next rate nothing listens on the port.
    ASSERT_TRUE(RunUntil([&] { return !frame->m_serialPort.IsCommThreadRunning(); }, 3000));
    ASSERT_TRUE(WaitRequests(*loggers[0], 4, 6000));
    const auto r = loggers[0]->Requests();
    ASSERT_EQ(WalkOf(0), std::vector<int>({19200, 19200, 38400, 115200}));
    for (size_t i : {size_t(2), size_t(3)}) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(r[i].at - r[i - 1].at);
        EXPECT_GE(gap.count(), 1400) << "before request " << i;
    }
    frame->OnLogDisconnect();
}

TEST_F(ConnectFrameTest, NoLoggerOnAnyPortEndsWithTheNotFoundText) {
    // The walk sped up; the rates are judged by what the program wrote at
    // which rate, not by when the loggers got to read it.
    frame->m_linkTimeScale = 0.1;
    StartLoggers({Profile(19, 56, 22), Profile(19, 56, 22)});
    for (auto& l : loggers)
        l->SetFault(sim::Fault::NoReply);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(RunUntil([&] { return !prompts.shown.empty(); }, 20000));
    const std::vector<int> walk = {19200, 19200, 38400, 115200, 9600, 57600};
    EXPECT_EQ(WalkOf(0), walk);
    EXPECT_EQ(WalkOf(1), walk);
    ExpectOnlyIdentifyRequests(0);
    ExpectOnlyIdentifyRequests(1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "Connect failed: not search the logger,please check drive instal or logger "
              "connect state.");
    EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::Error);
    EXPECT_FALSE(frame->m_bConnected);
    EXPECT_FALSE(ReplyTimerActive());
    EXPECT_FALSE(ProgressShown());
    EXPECT_FALSE(frame->m_serialPort.IsOpen()); // the port is free again
}

TEST_F(ConnectFrameTest, StoredPortFirstAtItsRateThenTheScannedPortsOnce) {
    // Long enough for an answer to arrive (130 ms of quiet end a block).
    frame->m_linkTimeScale = 0.25;
    StartLoggers({Profile(19, 56, 22), Profile(19, 56, 22)});
    loggers[1]->SetFault(sim::Fault::NoReply);
    gInfo.m_bSkipStoredPort = 0;
    gInfo.m_comPort = 50;
    gInfo.m_baudRate = 9600;
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    EXPECT_EQ(frame->CommProgress()->Text(), "Connect to the logger. COM:50, Baud:9600");
    ASSERT_TRUE(Connected(20000));
    // The stored rate was tried first; the other four follow in their order.
    EXPECT_EQ(WalkOf(1), std::vector<int>({9600, 9600, 19200, 38400, 115200, 57600}));
    EXPECT_EQ(gInfo.m_comPort, 49);
    EXPECT_EQ(gInfo.m_baudRate, 19200);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DISCONNECT));

    // The port dialog's choice is tried first at 19200, and not again. New
    // loggers: the old one may still record a request of the connection.
    StartLoggers({Profile(19, 56, 22), Profile(19, 56, 22)});
    loggers[0]->SetFault(sim::Fault::NoReply);
    gInfo.m_bSkipStoredPort = 1;
    gInfo.m_bPortChosen = 1;
    gInfo.m_comPort = 49;
    gInfo.m_baudRate = 115200;
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    EXPECT_EQ(WalkOf(0), std::vector<int>({19200, 19200, 38400, 115200, 9600, 57600}));
    EXPECT_EQ(gInfo.m_comPort, 50);
    EXPECT_TRUE(prompts.shown.empty());
}

struct FailureCase {
    const char* what;
    sim::Fault fault;
    int length;
    const char* text; // nullptr: no message
    int connectFailures;
};

TEST_F(ConnectFrameTest, FailedIdentificationTexts) {
    // Each attempt ends on its answer; a long reply time keeps a late answer
    // on a loaded machine from coming after a resend.
    frame->m_linkTimeScale = 10.0;
    const FailureCase cases[] = {
        {"bad check byte", sim::Fault::WrongCheck, 22, "CRC is invalid!", 0},
        {"wrong length", sim::Fault::None, 30, "Failed to connect to the logger.", 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        gInfo.m_nConnectFailures = 0;
        StartLoggers({Profile(19, 56, c.length)});
        loggers[0]->SetFault(c.fault);
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        // A resend would come this long after the request.
        const int resendMs = frame->LinkTimer(TIMER_REPLY)->interval();
        ASSERT_TRUE(RunUntil([&] { return !prompts.shown.empty(); }, 10000));
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::Error);
        EXPECT_FALSE(frame->m_bConnected);
        EXPECT_FALSE(ReplyTimerActive());
        EXPECT_FALSE(ProgressShown());
        EXPECT_EQ(gInfo.m_nConnectFailures, c.connectFailures);
        // The attempt is over: nothing more is sent than the one request,
        // not even when a resend would have been due.
        ASSERT_TRUE(WaitRequests(*loggers[0], 1, 2000));
        RunFor(resendMs + 1000);
        EXPECT_EQ(WrittenTo(frame->m_serialPort, *loggers[0]).size(), 1u);
        EXPECT_EQ(loggers[0]->Requests().size(), 1u);
        EXPECT_EQ(prompts.shown.size(), 1u);
    }
}

TEST_F(ConnectFrameTest, RepliesThatAreNoAcceptance) {
    frame->m_linkTimeScale = 0.5;
    StartLoggers({Profile(19, 56, 22)});
    loggers[0]->SetFault(sim::Fault::NoReply);
    auto reply = [](uint8_t code, uint8_t accept) {
        sim::ReplyFrame r(22, code, "QS00000001");
        return r.U8(15, accept).U8(16, 56).Finish();
    };

    // Another code than 'R' is waited past like no answer: the request is resent.
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(WaitRequests(*loggers[0], 1, 2000));
    ASSERT_TRUE(loggers[0]->WriteRaw(reply('T', 1)));
    ASSERT_TRUE(WaitRequests(*loggers[0], 2, 2000));
    EXPECT_FALSE(frame->m_bConnected);
    EXPECT_TRUE(ReplyTimerActive());
    EXPECT_EQ(Bauds(WrittenTo(frame->m_serialPort, *loggers[0]))[1], 19200);

    // A logger that does not accept ends the attempt without a word.
    ASSERT_TRUE(loggers[0]->WriteRaw(reply('R', 0)));
    ASSERT_TRUE(RunUntil([&] { return !ReplyTimerActive(); }, 2000));
    RunFor(600);
    EXPECT_FALSE(frame->m_bConnected);
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_GAS);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(loggers[0]->Requests().size(), 2u);
}

TEST_F(ConnectFrameTest, PortsThatCannotBeOpened) {
    // A path that is no serial line is listed but refuses to open.
    home.Write("not-a-tty", "x");
    qputenv("QUENDA_EXTRA_PORTS", (home.File("not-a-tty") + "," + home.File("not-a-tty")).toUtf8());
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_EQ(prompts.dialogTexts.size(), 1u);
    // One line of reason for the two ports of the same device.
    EXPECT_EQ(prompts.dialogTexts[0], "\r\n \r\n Connect failed: port COM49,COM50 can not be opened\r\n" +
                                          home.File("not-a-tty") +
                                          ": The device is no serial line that takes this baud rate.");
    EXPECT_FALSE(ReplyTimerActive());

    // No port at all.
    qputenv("QUENDA_EXTRA_PORTS", "");
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_EQ(prompts.dialogTexts.size(), 2u);
    EXPECT_EQ(
        prompts.dialogTexts[1],
        "Did not find any devices connected to a USB port. \r\nPlease check all the connections and cables, "
        "and try again. \r\nIf a logger is connected, you may have to restart Quenda software or your "
        "computer for the device to be recognized.");

    // During a voice command the result is spoken instead.
    std::vector<QString> spoken;
    frame->m_speakConnectResult = [&](const QString& text) { spoken.push_back(text); };
    gInfo.m_bVoiceCommandActive = 1;
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    gInfo.m_bVoiceCommandActive = 0;
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0], prompts.dialogTexts[1]);
    EXPECT_EQ(prompts.dialogTexts.size(), 2u);
}

TEST_F(ConnectFrameTest, PortGoneBetweenRates) {
    frame->m_linkTimeScale = 0.1;
    StartLoggers({Profile(19, 56, 22)});
    loggers[0]->SetFault(sim::Fault::NoReply);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(WaitRequests(*loggers[0], 1, 2000));
    loggers.clear(); // the device disappears
    ASSERT_TRUE(RunUntil([&] { return !prompts.dialogTexts.empty(); }, 3000));
    EXPECT_TRUE(prompts.dialogTexts[0].startsWith("Connect failed: COM49 can not be opened.\r\n/"));
    EXPECT_TRUE(prompts.dialogTexts[0].endsWith(": No such file or directory"))
        << prompts.dialogTexts[0].toStdString();
    EXPECT_FALSE(frame->m_bConnected);
}

TEST_F(ConnectFrameTest, CableLossWhileSamplingSavesTheSamples) {
    StartLoggers({Profile(19, 56, 22)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    ASSERT_TRUE(WaitRequests(*loggers[0], 2, 20000));
    // Real-time sampling with two samples taken.
    gInfo.m_bRealtime = 1;
    gInfo.m_opState = 4;
    gInfo.LOGNUM = 2;
    std::memcpy(gInfo.LOGTIME[0], "20250102030405", 14);
    std::memcpy(gInfo.LOGTIME[1], "20250102030407", 14);
    for (int i = 0; i < 2; ++i)
        for (int ch = 0; ch < 3; ++ch)
            gInfo.LOGDATA[i][ch] = float(20 + i + ch);
    frame->SetTimer(TIMER_REALTIME, 1000);
    ASSERT_TRUE(ReplyTimerActive()); // the property read still waits

    loggers[0]->HangUp();
    ASSERT_TRUE(RunUntil([&] { return !prompts.shown.empty(); }, 3000));
    EXPECT_EQ(prompts.shown[0].text, "The USB cable was unplugged and the connection was broken!");
    EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::Error);
    EXPECT_FALSE(frame->m_bConnected);
    EXPECT_FALSE(gInfo.m_bRealtime);
    EXPECT_EQ(gInfo.m_opState, 2);
    for (int id : {TIMER_REPLY, TIMER_REALTIME})
        EXPECT_FALSE(frame->LinkTimer(id)->isActive()) << id;
    EXPECT_FALSE(frame->m_serialPort.IsOpen());
    const QStringList saved = QDir(home.File("Logfiles")).entryList({"*.qnda"}, QDir::Files);
    EXPECT_EQ(saved.size(), 1);
    RunFor(1500); // no reconnection follows
    EXPECT_EQ(prompts.shown.size(), 1u);
    frame->Commands().Refresh();
    EXPECT_TRUE(frame->Commands().IsEnabled(ID_LOG_CONNECT));
}

TEST_F(ConnectFrameTest, BlocksWhileConnected) {
    StartLoggers({Profile(19, 56, 22)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    frame->KillTimer(TIMER_REPLY);
    // A real 17-byte block is data and a 9-byte block is dropped.
    EXPECT_EQ(frame->HandleReceivedBlock(9), 0);
    gInfo.m_rxLen = 17;
    EXPECT_EQ(frame->HandleReceivedBlock(17), 1);
    EXPECT_TRUE(frame->m_bConnected);
    // Inside a download stream a short block counts.
    gInfo.PROP_PANE_TYPE = LOGGER_K792;
    gInfo.m_expectedReply = REPLY_STREAM;
    EXPECT_EQ(frame->HandleReceivedBlock(3), 1);
    gInfo.m_expectedReply = 0;
    // A family without a handler.
    gInfo.PROP_PANE_TYPE = 11;
    EXPECT_EQ(frame->HandleReceivedBlock(21), 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Unknown logger type!");
    EXPECT_TRUE(frame->m_bConnected);
}

TEST_F(ConnectFrameTest, UnansweredRequestWhileConnectedEndsQuietly) {
    // At the real period: 1300 ms, two resends.
    // The property reply ends its own wait; a later one would end the next.
    ConnectThenSilence(Profile(19, 56, 22), 2);

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(frame->SendRequest({CMD_MANUAL_LOGS, SerialRule::Device, {}}, {TIMER_REPLY, 1300, 0, 2}));
    CMsgDlg dlg(frame);
    dlg.SetMsgText("\r\nDownload Manu-logs...");
    dlg.m_bButtonsEnabled = 0;
    dlg.DoModal();
    // Never less than the whole time: a load can only make it longer.
    EXPECT_GE(t.elapsed(), 3 * 1300);
    ASSERT_EQ(prompts.dialogTexts.size(), 1u);
    EXPECT_EQ(prompts.dialogTexts[0], "The logger did not reply. Please check the connection and try again.");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(frame->m_bConnected);
    EXPECT_TRUE(frame->m_serialPort.IsOpen());
    EXPECT_FALSE(ReplyTimerActive());
    EXPECT_FALSE(ProgressShown());
    RunFor(1500); // no port scan, no identify request
    EXPECT_EQ(Codes(*loggers[0]), std::vector<uint8_t>({'[', '[', '['}));
}

TEST_F(ConnectFrameTest, UnlimitedResendsGiveUpAfterThirtySeconds) {
    frame->m_linkTimeScale = 0.1;
    // The property reply ends its own wait; a later one would end the next.
    ConnectThenSilence(Profile(19, 56, 22), 2);
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(frame->SendRequest({'Y', SerialRule::ZeroForK931, {}}, {TIMER_REPLY, 1300, REPLY_PAGED, -1}));
    ASSERT_TRUE(RunUntil([&] { return !ReplyTimerActive(); }, 30000));
    // Given up, never before the 30 s (scaled); timers a loaded machine
    // runs late only make it later.
    EXPECT_GE(waited.elapsed(), 3000);
    // Resent, at most once a period: the request and at most 23 resends
    // in 30 s of 1300 ms periods (fewer when the timers run late).
    const size_t sent = WrittenTo(frame->m_serialPort, *loggers[0]).size();
    EXPECT_GE(sent, 2u);
    EXPECT_LE(sent, 25u);
    EXPECT_TRUE(frame->m_bConnected);
}

TEST_F(ConnectFrameTest, DownloadTimerResendsThenEnds) {
    // At the real period: 2600 ms, the request sent three times in all.
    // Identify, property read and the refresh interval read that follows it.
    ConnectThenSilence(Profile(2, 2, 51), 3);
    gInfo.m_downloadLen = 0;
    frame->m_bDownloadDataSeen = 0;

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(frame->SendRequest({CMD_DOWNLOAD, SerialRule::Device, {}}, {TIMER_DOWNLOAD, 2600, 'X', 2}));
    CMsgDlg dlg(frame);
    dlg.m_bButtonsEnabled = 0;
    dlg.DoModal();
    // Never less than the whole time: a load can only make it longer.
    EXPECT_GE(t.elapsed(), 3 * 2600);
    EXPECT_EQ(Codes(*loggers[0]), std::vector<uint8_t>({'W', 'W', 'W'}));
    ASSERT_EQ(prompts.dialogTexts.size(), 1u);
    EXPECT_EQ(prompts.dialogTexts[0], "No logs.");
    EXPECT_EQ(gInfo.m_expectedReply, 0);
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
}

TEST_F(ConnectFrameTest, DownloadStreamStillArrivingIsNotCut) {
    // Long reply waits while connecting: each ends on its answer.
    frame->m_linkTimeScale = 10.0;
    StartLoggers({Profile(2, 2, 51)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    // The property and interval reads of the connection end first: a
    // request sent later would end the download's wait.
    ASSERT_TRUE(WaitRequests(*loggers[0], 3, 20000));
    ASSERT_TRUE(RunUntil([&] { return !ReplyTimerActive(); }, 20000));
    frame->m_linkTimeScale = 0.1; // 260 ms
    gInfo.m_downloadLen = 10;
    frame->m_nRetry = 2;
    frame->SetTimer(TIMER_DOWNLOAD, 2600);
    // Blocks keep coming for a second.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000) {
        frame->m_bDownloadDataSeen = 1;
        RunFor(100);
    }
    EXPECT_TRUE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    gInfo.m_strProgressText.clear();
    ASSERT_TRUE(RunUntil([&] { return !frame->LinkTimer(TIMER_DOWNLOAD)->isActive(); }, 2000));
    EXPECT_EQ(gInfo.m_strProgressText, "No logs."); // 10 bytes are no VR295 download
}

TEST_F(ConnectFrameTest, RealtimeRequestEverySamplingPeriod) {
    // At the real period of a one-second sampling interval.
    StartLoggers({Profile(7, 1, 23)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    // The working mode, then the property read it leads to.
    ASSERT_TRUE(WaitRequests(*loggers[0], 3, 20000));
    RunFor(300);
    frame->KillTimer(TIMER_REPLY);
    loggers[0]->ClearRequests();
    frame->SetTimer(TIMER_REALTIME, 1000);
    RunFor(3300);
    frame->KillTimer(TIMER_REALTIME);
    const auto requests = loggers[0]->Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.code, 'g');
        EXPECT_EQ(r.bytes.size(), 20u);
        EXPECT_EQ(r.bytes[15], 0x5D); // the K792's fixed check byte
        EXPECT_TRUE(r.Valid());
    }
}

TEST_F(ConnectFrameTest, CommandsFollowTheConnection) {
    auto enabled = [&](int id) {
        frame->Commands().Refresh();
        return frame->Commands().IsEnabled(id);
    };
    EXPECT_TRUE(enabled(ID_LOG_CONNECT));
    EXPECT_FALSE(enabled(ID_LOG_DISCONNECT));
    EXPECT_TRUE(enabled(ID_LOG_COMCONFIG));
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_LOG_CONNECT"));
    EXPECT_FALSE(gInfo.m_cmdEnabledMap.Get("ID_LOG_DISCONNECT"));
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_LOG_COMCONFIG"));

    StartLoggers({Profile(19, 56, 22)});
    ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
    ASSERT_TRUE(Connected(20000));
    EXPECT_FALSE(enabled(ID_LOG_CONNECT));
    EXPECT_TRUE(enabled(ID_LOG_DISCONNECT));
    EXPECT_FALSE(enabled(ID_LOG_COMCONFIG));
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_LOG_DISCONNECT"));
    gInfo.m_bRealtime = 1;
    EXPECT_FALSE(enabled(ID_LOG_DISCONNECT));
    gInfo.m_bRealtime = 0;

    // Disconnecting ends every wait and frees the port.
    frame->SetTimer(TIMER_DOWNLOAD, 2600);
    frame->SetTimer(TIMER_REALTIME, 1000);
    frame->CommProgress()->show();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DISCONNECT));
    EXPECT_FALSE(frame->m_bConnected);
    for (int id : {TIMER_DOWNLOAD, TIMER_REPLY, TIMER_REALTIME})
        EXPECT_FALSE(frame->LinkTimer(id)->isActive()) << id;
    EXPECT_FALSE(ProgressShown());
    EXPECT_FALSE(frame->m_serialPort.IsOpen());
    EXPECT_TRUE(enabled(ID_LOG_CONNECT));
    gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
    EXPECT_FALSE(enabled(ID_LOG_CONNECT));
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;

    // The port dialog marks its port as chosen, whatever closed it.
    gInfo.m_bPortChosen = 0;
    ASSERT_TRUE(frame->RunCommand(ID_LOG_COMCONFIG));
    EXPECT_EQ(gInfo.m_bPortChosen, 1);
    EXPECT_EQ(prompts.dialogsRun.back(), "CDSLCom");
    EXPECT_EQ(frame->OnFramePortSetup(0, 0), 0);
}

} // namespace
