// Spoken commands end to end: the started program offscreen hears
// synthesised speech through the recogniser's memory source, and the
// voice-command thread runs the command as the menu would; a download
// runs against the simulated logger.
#include "replies/FrameFixture.h"

#include "records/DataFileFormat.h"
#include "voice/RecordingSpeechSink.h"
#include "voice/SREngine.h"
#include "voice/SpeechDlg.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoiceConfigReader.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

const QString kShipped = QStringLiteral(QUENDA_SOURCE_DIR "/res/VoiceConfig.csv");

// Runs a spoken command through the whole chain. Say pushes synthesised sound into the memory
// input, the recogniser turns it into the frame's phrase, and the voice thread handles that
// phrase. The tests then look at the answer box, the recorded speech and the state of the frame.
class VoiceFrameTest : public LoggerFrameTest {
  protected:
    void SetUp() override {
        QFile table(kShipped);
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        // Written before the base fixture's SetUp, so that the program finds the table in its base
        // folder.
        home.Write("VoiceConfig.csv", table.readAll());
        LoggerFrameTest::SetUp();
        // The program's recogniser, hearing from memory, speaking to the test.
        SrEngine().SetSpeechSink(&sink);
        // The engine owns the input it is given, and the test keeps a plain pointer just to push
        // sound. The override has to be in place before InitVoiceControl, or the recogniser would
        // not hear from memory.
        SrEngine().SetAudioInputOverride([this] {
            auto memory = std::make_unique<MemoryAudioInput>();
            input = memory.get();
            return memory;
        });
        ASSERT_TRUE(frame->InitVoiceControl());
        // The table is filled in while the program runs, so a phrase said too early would get no
        // answer.
        ASSERT_TRUE(RunUntil([] { return !gInfo.m_voiceConfigMap.Get("Maximize").strAnswer.empty(); }, 5000))
            << "the table of the base folder was read";
    }
    // The program goes first, then the engine lets go of its input. The override captures this
    // fixture and the sink is one of its members, so both are taken out of the shared engine
    // before the fixture is destroyed.
    void TearDown() override {
        LoggerFrameTest::TearDown();
        SrEngine().Release();
        SrEngine().SetAudioInputOverride(nullptr);
        SrEngine().SetSpeechSink(nullptr);
    }
    // Clicks the microphone and says text; true once the phrase was handled.
    bool Say(const std::string& text) {
        // Emptied so that a phrase said twice in a row cannot pass on the text left from the first
        // time.
        frame->m_speechDlg->ShowAnswerText("");
        // A handled phrase leaves recognition paused, so it is switched on again for each phrase.
        SrEngine().SetRecoState(1);
        input->Push(SynthesisedSpeech(text, "en-us"));
        // An utterance is cut only at a long pause, so this quiet is what ends the phrase.
        input->Push(QuietNoise(800, 3));
        input->Drain();
        SrEngine().WaitIdle();
        // An empty phrase alone would also be true before anything was recognised, so the box must
        // show the phrase as well. The line break after it means an answer has to follow; a phrase
        // echoed without one makes this return false.
        return RunUntil(
            [&] {
                std::lock_guard<std::mutex> lock(frame->m_voicePhraseMutex);
                return frame->m_strVoicePhrase.empty() && !SrEngine().IsListening() &&
                       BoxText().startsWith(QString::fromStdString(text) + "\n");
            },
            10000);
    }
    // The box's text with its line breaks as "\n".
    QString BoxText() const {
        return frame->m_speechDlg->AnswerBox()->toPlainText().remove('\r').replace(QChar(0x2029), '\n');
    }
    // Flushes first, so that an answer still being spoken is counted. The record is not emptied
    // between phrases, so a text from earlier in the same test is found too.
    bool Heard(const std::string& text) {
        SpeechWorker::Instance().Flush();
        for (const auto& s : sink.Heard())
            if (s.text == text) return true;
        return false;
    }

    RecordingSpeechSink sink;
    // Not owned, and null until the engine asks the override for its input.
    MemoryAudioInput* input = nullptr;
};

TEST_F(VoiceFrameTest, MaximiseAndTheSerialTraceBySpeech) {
    // Starts from a normal window, so that a maximized one can only come from the spoken command.
    frame->showNormal();
    ASSERT_TRUE(RunUntil([&] { return !frame->isMaximized(); }, 3000));
    ASSERT_TRUE(Say("Maximize"));
    EXPECT_TRUE(RunUntil([&] { return frame->isMaximized(); }, 3000));
    EXPECT_EQ(BoxText(), "Maximize\nThe window is maximized");
    EXPECT_TRUE(Heard("The window is maximized"));
    EXPECT_FALSE(SrEngine().IsListening()) << "a handled phrase leaves recognition paused";

    ASSERT_FALSE(frame->m_bTraceOn);
    ASSERT_TRUE(Say("Open serial debugging"));
    EXPECT_TRUE(RunUntil([&] { return frame->m_bTraceOn != 0; }, 3000));
    // Said again while it is shown: refused, and nothing changes.
    ASSERT_TRUE(Say("Open serial debugging"));
    EXPECT_EQ(BoxText(),
              "Open serial debugging\nThe serial port debugging window has been opened. You can say "
              "to close the serial port debugging window");
    // Allows time for a command that was wrongly handed over to close the window before the state
    // is checked.
    RunFor(300);
    EXPECT_TRUE(frame->m_bTraceOn);
}

TEST_F(VoiceFrameTest, DownloadBySpeechAgainstTheLogger) {
    // Without a logger the download is refused by voice, nothing is sent.
    ASSERT_TRUE(Say("Download data"));
    EXPECT_EQ(BoxText(), "Download data\nPlease connect the device first");
    EXPECT_TRUE(Heard("Please connect the device first"));

    sim::SimProfile profile = sim::DefaultProfile(LOGGER_VR536_B);
    // Five records a minute apart, from 10:00 to 10:04. At two a package they take three packages,
    // the last holding a single record.
    for (int i = 0; i < 5; ++i)
        profile.records.push_back({sim::PackTime(2024, 3, 5, 10, i, 0), {2530 + i, -150, 4560, 1}});
    profile.logCount = 5;
    profile.recordsPerPackage = 2;
    ASSERT_TRUE(Connect(profile));
    const QStringList before = DataFiles();
    prompts.Take();

    ASSERT_TRUE(Say("Download data"));
    ASSERT_TRUE(RunUntil([&] { return DataFiles().size() > before.size(); }, 20000));
    ASSERT_TRUE(Settled(20000));
    EXPECT_EQ(BoxText(), "Download data\nDownloading the data of the logger");
    const auto content = DecodeDataFile(NewDataFile(before));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->recordCount, 5u);
    // The time of the first record, 5 March 2024 at 10:00:00, as 14 digits. The length is given,
    // so no terminator is needed.
    EXPECT_EQ(QByteArray(content->Time(0), 14), "20240305100000");
}

TEST_F(VoiceFrameTest, PortSetOpensThePortDialogInTheClassicUi) {
    // The classic UI builds no Options popup; the command's own rule decides.
    ASSERT_EQ(gInfo.m_nUIStyle, 0);
    ASSERT_FALSE(frame->m_bConnected);
    ASSERT_TRUE(Say("Port set"));
    // The dialog opens some time after the phrase is handled, so the test waits for its entry;
    // back() may be called only once the list has one.
    EXPECT_TRUE(RunUntil(
        [&] { return !prompts.dialogsRun.empty() && prompts.dialogsRun.back() == "CDSLCom"; }, 5000));
    EXPECT_EQ(BoxText(), "Port set\nThe serial port setup is open");
    EXPECT_EQ(gInfo.m_bPortChosen, 1);

    // While connected the port cannot be changed, by menu or by voice.
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR536_B)));
    // Counted after connecting, so that just the refused phrase could add a dialog.
    const size_t dialogs = prompts.dialogsRun.size();
    ASSERT_TRUE(Say("COM set"));
    EXPECT_EQ(BoxText(), "COM set\nThis command is currently not operable");
    RunFor(300);
    EXPECT_EQ(prompts.dialogsRun.size(), dialogs);
}

TEST_F(VoiceFrameTest, SpeechOffStopsListeningAndDropsPhrases) {
    frame->showNormal();
    ASSERT_TRUE(RunUntil([&] { return !frame->isMaximized(); }, 3000));
    frame->m_speechDlg->OnCommand(ID_SPEECH_OFF);
    EXPECT_FALSE(SrEngine().IsListening());
    // A phrase heard anyway (the moment speech went off) runs nothing.
    {
        // The lock must end with this block, because the wait below takes the same mutex on this
        // thread and would block itself.
        std::lock_guard<std::mutex> lock(frame->m_voicePhraseMutex);
        frame->m_strVoicePhrase = "Maximize";
    }
    // The phrase is cleared although it is not run; left in place, it could still run once speech
    // is on again.
    ASSERT_TRUE(RunUntil(
        [&] {
            std::lock_guard<std::mutex> lock(frame->m_voicePhraseMutex);
            return frame->m_strVoicePhrase.empty();
        },
        3000));
    RunFor(200);
    EXPECT_FALSE(frame->isMaximized());
    frame->m_speechDlg->OnCommand(ID_SPEECH_ON);
}

TEST_F(VoiceFrameTest, ADamagedTableIsReportedAtStartUp) {
    // The program from SetUp has already read the good table, so it is stopped and started again
    // to read the damaged one.
    StopProgram();
    home.Write("VoiceConfig.csv", "Number,Command,Phrase 1\n1,exit\n");
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    // The old frame went with the stopped program, so the pointer has to be fetched anew.
    frame = MainFrame();
    // Row 2 is "1,exit", which ends before its phrase; the title is row 1.
    const QString expected = "?:The voice command table could not be read completely; spoken commands still "
                             "run, but some give no answer:\n" +
                             home.File("VoiceConfig.csv") + "\nRows without a phrase: 2";
    EXPECT_TRUE(RunUntil(
        [&] {
            return std::find(prompts.events.begin(), prompts.events.end(), expected) != prompts.events.end();
        },
        5000));
}

} // namespace
