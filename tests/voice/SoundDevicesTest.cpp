// The sound devices as a user has them, through a private PulseAudio
// daemon: the program's spoken answers recorded from the speakers keep
// their length however many are spoken; the microphone is opened only when
// voice is used; a lost sound server is said in the prompt box and
// listening goes on once it is back.
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/PulseAudioRig.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "voice/QtSpeechOutput.h"
#include "voice/SREngine.h"
#include "voice/SpeechDlg.h"
#include "voice/SpeechScript.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoiceConfigReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace {

constexpr int kRecordRate = 16000;
constexpr int kLoud = 300; // above this a sample is speech

// One daemon for the whole process: Qt Multimedia keeps its connection to
// the first server it reached, so every test uses the same one.
PulseAudioRig* SharedRig() {
    static PulseAudioRig rig;
    static const bool started = [] {
        std::string why;
        if (rig.Start(&why)) return true;
        std::fprintf(stderr, "no PulseAudio daemon: %s\n", why.c_str());
        return false;
    }();
    return started ? &rig : nullptr;
}

QProcessEnvironment ClientEnvironment(const PulseAudioRig& rig) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const std::string& e : rig.ClientEnvironment()) {
        const size_t eq = e.find('=');
        env.insert(QString::fromStdString(e.substr(0, eq)), QString::fromStdString(e.substr(eq + 1)));
    }
    return env;
}

// What the speakers play, at 16 kHz, read while the test runs.
class SpeakerTap {
  public:
    explicit SpeakerTap(const PulseAudioRig& rig) {
        m_parec.setProcessEnvironment(ClientEnvironment(rig));
        m_parec.start("parec", {"--device=speakers.monitor", "--raw", "--format=s16le", "--rate=16000",
                                "--channels=1", "--latency-msec=20"});
    }
    ~SpeakerTap() {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }
    bool Started() { return m_parec.waitForStarted(5000); }
    const std::vector<int16_t>& Heard() {
        m_bytes += m_parec.readAllStandardOutput();
        const qsizetype whole = m_bytes.size() / 2;
        const auto* s = reinterpret_cast<const int16_t*>(m_bytes.constData());
        m_heard.insert(m_heard.end(), s, s + whole);
        m_bytes.remove(0, whole * 2);
        return m_heard;
    }

  private:
    QProcess m_parec;
    QByteArray m_bytes;
    std::vector<int16_t> m_heard;
};

struct Span {
    size_t first = 0, last = 0; // loud samples, inclusive
    size_t longestPause = 0;    // inside the span, in samples
    bool found = false;
};

Span LoudSpan(const std::vector<int16_t>& s, size_t from = 0) {
    Span span;
    size_t previous = 0;
    for (size_t i = from; i < s.size(); ++i) {
        if (std::abs(int(s[i])) <= kLoud) continue;
        if (!span.found) {
            span.found = true;
            span.first = i;
        } else {
            span.longestPause = std::max(span.longestPause, i - previous);
        }
        previous = i;
        span.last = i;
    }
    return span;
}

double Ms(size_t samples, int rate) {
    return 1000.0 * double(samples) / rate;
}

// The answers of the shipped table that the box speaks most, long and short.
std::vector<std::string> Answers() {
    const VoiceConfigRead table =
        ReadVoiceConfigFile(QStringLiteral(QUENDA_SOURCE_DIR "/res/VoiceConfig.csv"));
    std::vector<std::string> answers;
    for (const char* phrase : {"Help", "Maximize", "Download data", "Connect", "About", "Print preview"}) {
        const auto it = table.items.find(phrase);
        if (it != table.items.end() && !it->second.strAnswer.empty()) answers.push_back(it->second.strAnswer);
    }
    return answers;
}

} // namespace

TEST(SpeechOutput, ThirtyAnswersInARowKeepTheirLength) {
    TempProgramFolder folder;
    PulseAudioRig* rig = SharedRig();
    if (!rig) GTEST_SKIP() << "no PulseAudio daemon could be started";
    SpeakerTap speakers(*rig);
    ASSERT_TRUE(speakers.Started());
    const std::vector<std::string> answers = Answers();
    ASSERT_GE(answers.size(), 5u);

    // What each answer sounds like when nothing goes wrong: the program's
    // own voice, synthesised straight into memory.
    SpeechWorker& worker = SpeechWorker::Instance();
    CSpeechVoice voice(ProgramSpeechSink());
    std::vector<double> latency;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const std::string& text = answers[size_t(i) % answers.size()];
        ASSERT_EQ(SplitSpeechRuns(text).size(), 1u) << "one English run: " << text;
        const Span expected = LoudSpan(worker.Synthesise(text, kEnglishVoice, 215));
        ASSERT_TRUE(expected.found);
        // The answer has ended once the speakers are quiet for longer than
        // its own longest pause.
        const size_t gap =
            size_t(kRecordRate) * 3 / 4 + size_t(expected.longestPause * kRecordRate / worker.SampleRate());
        const size_t from = speakers.Heard().size();
        const qint64 spokenAt = clock.elapsed();
        qint64 startHeardAt = -1;
        // As after a click on the microphone: whatever is said stops, then the answer.
        voice.Speak(std::string());
        voice.Speak(text);
        Span heard;
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto& s = speakers.Heard();
                heard = LoudSpan(s, from);
                if (heard.found && startHeardAt < 0) startHeardAt = clock.elapsed();
                return heard.found && s.size() > heard.last + gap;
            },
            30000))
            << "the answer was not heard to its end: " << text;
        const double expectedMs = Ms(expected.last - expected.first, worker.SampleRate());
        const double heardMs = Ms(heard.last - heard.first, kRecordRate);
        EXPECT_NEAR(heardMs, expectedMs, std::max(100.0, expectedMs * 0.05)) << text;
        // Figures only: from the call to the first sound read back.
        latency.push_back(double(startHeardAt - spokenAt));
        std::printf("answer %2d: %6.0f ms heard, %6.0f ms expected, heard %4.0f ms after the call\n", i + 1,
                    heardMs, expectedMs, latency.back());
    }
    const auto mean = [](auto first, auto last) {
        return std::accumulate(first, last, 0.0) / double(last - first);
    };
    std::printf("start heard after the call: first five %.0f ms, last five %.0f ms on average\n",
                mean(latency.begin(), latency.begin() + 5), mean(latency.end() - 5, latency.end()));
}

namespace {

// The started program, its sound through the private daemon.
class VoiceDevicesProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig = SharedRig();
        if (!rig) GTEST_SKIP() << "no PulseAudio daemon could be started";
        UseTestProgramFolder(home);
        QDir().mkpath(home.File("pic"));
        for (const char* name :
             {"mike_normal.bmp", "mike_hover.bmp", "mike_off.bmp", "mike_ing.gif", "mike_off.gif"})
            QFile::copy(QStringLiteral(QUENDA_SOURCE_DIR "/res/pic/") + name,
                        home.File(QStringLiteral("pic/") + name));
        QFile::copy(QStringLiteral(QUENDA_SOURCE_DIR "/res/VoiceConfig.csv"), home.File("VoiceConfig.csv"));
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        box = frame->m_speechDlg;
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        if (frame) StopProgram();
    }
    // Recording streams the program has open on the server.
    int RecordingStreams() const {
        std::string out;
        if (rig->RunTool({"pactl", "list", "source-outputs"}, &out) != 0) return -1;
        m_streams = out;
        // The server's own remapping stream is not the program's.
        int streams = 0;
        for (size_t at = out.find("protocol-native"); at != std::string::npos;
             at = out.find("protocol-native", at + 1))
            ++streams;
        return streams;
    }
    void ClickMicrophone() {
        const QPointF at(box->width() - 20, 30);
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          {});
        QCoreApplication::sendEvent(box, &press);
    }
    QString BoxText() const {
        return box->AnswerBox()->toPlainText().remove('\r').replace(QChar(0x2029), '\n');
    }
    // Plays speech into the room the microphone hears.
    void SayIntoTheRoom(const std::string& text) {
        const std::vector<int16_t> speech = SynthesisedSpeech(text, "en-us", 150, 600);
        QProcess pacat;
        pacat.setProcessEnvironment(ClientEnvironment(*rig));
        pacat.start("pacat", {"--playback", "--device=room", "--raw", "--format=s16le", "--rate=16000",
                              "--channels=1"});
        ASSERT_TRUE(pacat.waitForStarted(5000));
        pacat.write(reinterpret_cast<const char*>(speech.data()), qint64(speech.size() * 2));
        pacat.closeWriteChannel();
        ASSERT_TRUE(RunUntil([&] { return pacat.state() == QProcess::NotRunning; }, 30000));
    }

    PulseAudioRig* rig = nullptr;
    mutable std::string m_streams;
    TempProgramFolder home;
    PromptsRecorder prompts;
    CMainFrame* frame = nullptr;
    CSpeechDlg* box = nullptr;
};

} // namespace

TEST_F(VoiceDevicesProgramTest, TheMicrophoneIsOpenedOnlyWhenVoiceIsUsed) {
    RunFor(1000);
    EXPECT_EQ(RecordingStreams(), 0) << "nothing records while voice is not used:\n" << m_streams;
    ClickMicrophone();
    ASSERT_TRUE(SrEngine().IsListening());
    EXPECT_TRUE(RunUntil([&] { return RecordingStreams() == 1; }, 5000));
}

TEST_F(VoiceDevicesProgramTest, ALostSoundServerIsSaidAndListeningGoesOnWhenItIsBack) {
    ClickMicrophone();
    ASSERT_TRUE(SrEngine().IsListening());
    ASSERT_TRUE(RunUntil([&] { return RecordingStreams() == 1; }, 5000));
    RunFor(500);

    QElapsedTimer lost;
    rig->StopServer();
    lost.start();
    const QString lostText =
        "The microphone or the sound server was lost. Listening goes on as soon as it is back; after a long "
        "outage, start Quenda again.";
    // (A lost output, when it spoke before, is said on a line of its own below.)
    ASSERT_TRUE(RunUntil([&] { return BoxText().startsWith(lostText); }, 10000));
    std::printf("the lost sound server was said after %lld ms\n", lost.elapsed());
    EXPECT_FALSE(SrEngine().IsListening());
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_off.gif")) << box->PictureFile().toStdString();
    // A click while it is gone says so again and starts nothing.
    box->ShowAnswerText("");
    ClickMicrophone();
    EXPECT_TRUE(BoxText().startsWith(lostText));
    EXPECT_FALSE(SrEngine().IsListening());
    EXPECT_TRUE(prompts.Texts().empty());

    std::string why;
    ASSERT_TRUE(rig->RestartServer(&why)) << why;
    ASSERT_TRUE(
        RunUntil([&] { return BoxText() == "The microphone works again; listening goes on"; }, 20000));
    EXPECT_TRUE(SrEngine().IsListening());
    EXPECT_TRUE(RunUntil([&] { return box->PictureFile().endsWith("pic/mike_ing.gif"); }, 2000));

    // And it hears again: a phrase said into the room is recognised.
    SayIntoTheRoom("Maximize window");
    EXPECT_TRUE(RunUntil([&] { return BoxText().startsWith("Maximize window\n"); }, 20000))
        << BoxText().toStdString();
}
