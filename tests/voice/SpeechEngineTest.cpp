// The speech engine with a capture from memory: it listens only while
// active, names the exact phrase, reports other speech as a false
// recognition, and speaks with or without a capture device.
#include "support/TempProgramFolder.h"
#include "voice/RecordingSpeechSink.h"
#include "voice/SREngine.h"
#include "voice/SynthesisedSpeech.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Feeds synthesised speech to an engine through an input in memory and checks what comes out as
// events and as spoken answers. Samples are pushed, drained and worked off before the event queue
// is emptied here, so no test has to poll. The queue is read until GetEvents returns false, which
// leaves nothing behind for the next check. Other tests start the engine without a device and
// choose the model for a grammar from the settings file.
std::vector<SpeechEvent> TakeEvents(CSREngine& engine) {
    std::vector<SpeechEvent> events;
    SpeechEvent e;
    while (engine.GetEvents(e))
        events.push_back(e);
    return events;
}

} // namespace

TEST(SpeechEngine, ListensWhileActiveAndReportsPhrasesAndFalseRecognitions) {
    TempProgramFolder folder;
    RecordingSpeechSink sink;
    CSREngine engine;
    engine.SetSpeechSink(&sink);
    MemoryAudioInput* input = nullptr;
    // The engine takes ownership; the bare pointer is kept so the test can go on pushing samples
    // into it.
    engine.SetAudioInputOverride([&] {
        auto memory = std::make_unique<MemoryAudioInput>();
        input = memory.get();
        return memory;
    });
    // Atomic, because the engine may notify from a thread other than the test's.
    std::atomic<int> notified{0};
    ASSERT_EQ(engine.InitializeSapi([&] { ++notified; }), SR_OK);
    EXPECT_EQ(engine.m_bAudioReady, 1);
    // The name without the language number is refused; the next line loads the same grammar set by
    // its full name.
    EXPECT_NE(engine.LoadCmdFromFile(QStringLiteral("CmdCtrl_EN.xml")), SR_OK);
    ASSERT_EQ(engine.LoadCmdFromFile(QStringLiteral("CmdCtrl_EN_409.xml")), SR_OK);

    const auto feed = [&](std::initializer_list<std::vector<int16_t>> parts) {
        for (const auto& p : parts)
            input->Push(p);
        input->Push(QuietNoise(800, 9));
        input->Drain();
        // Without this wait the events could be read while the engine is still recognising, and a
        // check for no events would prove nothing.
        engine.WaitIdle();
    };
    // Paused: what is said is not heard.
    feed({SynthesisedSpeech("Disconnect", "en-us")});
    EXPECT_TRUE(TakeEvents(engine).empty());

    engine.SetRecoState(1);
    EXPECT_TRUE(engine.IsListening());
    feed({SynthesisedSpeech("Switch to classic interface", "en-us"),
          SynthesisedSpeech("Please bring me a cup of coffee", "en-us")});
    const auto events = TakeEvents(engine);
    // Exactly two: the phrase fed while paused was dropped, not kept until listening began.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, SPEI_RECOGNITION);
    EXPECT_EQ(events[0].text, "Switch to classic interface");
    EXPECT_EQ(events[1].eventId, SPEI_FALSE_RECOGNITION);
    // One call is enough here, so a notification is a signal to empty the queue, not a count of
    // events.
    EXPECT_GE(notified.load(), 1);

    engine.SetRecoState(0);
    feed({SynthesisedSpeech("Disconnect", "en-us")});
    EXPECT_TRUE(TakeEvents(engine).empty());

    // The answer is spoken through the engine's voice.
    engine.Speak("Switch to classic interface\r\nThe classic interface is shown after a restart");
    SpeechWorker::Instance().Flush();
    ASSERT_FALSE(sink.Heard().empty());
    EXPECT_EQ(sink.Heard().back().text,
              "Switch to classic interface\r\nThe classic interface is shown after a restart");
    EXPECT_GT(sink.Heard().back().samples, 0u);
    // The engine's callbacks refer to input and notified, which are declared after the engine and
    // destroyed before it. Releasing here stops it while both still exist.
    engine.Release();
}

TEST(SpeechEngine, WithoutACaptureDeviceNothingListensButTheVoiceSpeaks) {
    TempProgramFolder folder;
    RecordingSpeechSink sink;
    CSREngine engine;
    engine.SetSpeechSink(&sink);
    engine.SetAudioInputOverride([] { return std::unique_ptr<IAudioInput>(); });
    // A null input is reported as an error, yet the engine stays usable: loading a grammar and
    // listening fail below, and speaking works.
    EXPECT_EQ(engine.InitializeSapi(nullptr), SR_E_NOAUDIO);
    EXPECT_EQ(engine.m_bAudioReady, 0);
    EXPECT_NE(engine.LoadCmdFromFile(QStringLiteral("CmdCtrl_EN_409.xml")), SR_OK);
    engine.SetRecoState(1);
    EXPECT_FALSE(engine.IsListening());
    engine.Speak("Please check the microphone");
    SpeechWorker::Instance().Flush();
    ASSERT_EQ(sink.Heard().size(), 1u);
    EXPECT_GT(sink.Heard()[0].samples, 0u);
}

TEST(SpeechEngine, ChineseGrammarComesFromTheVoiceSettings) {
    TempProgramFolder folder;
    QString grammarFile;
    // Without settings: the English model with the phrases spelled in it.
    RecognizerModel model = ModelForGrammar(GrammarSet::CommandsChinese, grammarFile);
    EXPECT_FALSE(model.english);
    EXPECT_TRUE(model.everydayWords);
    EXPECT_TRUE(grammarFile.isEmpty());
    folder.Write("SysConfig.ini", "[Voice]\nChineseModel=/opt/zh/model\nChineseDictionary=/opt/zh/zh.dict\n"
                                  "ChineseGrammar=/opt/zh/commands.gram\n");
    // The settings are read again on each call, so the file written just above takes effect
    // without a restart. The grammar path comes back through the second argument.
    model = ModelForGrammar(GrammarSet::CommandsChinese, grammarFile);
    EXPECT_EQ(model.modelFolder, "/opt/zh/model");
    EXPECT_EQ(model.dictionary, "/opt/zh/zh.dict");
    EXPECT_FALSE(model.everydayWords);
    EXPECT_EQ(grammarFile, "/opt/zh/commands.gram");
    // English is never changed by them.
    EXPECT_TRUE(ModelForGrammar(GrammarSet::CommandsEnglish, grammarFile).english);
    // Each Chinese syllable becomes its sounds, here SH ER twice, while the Latin word inside a
    // mixed phrase is spelled with English sounds. Only that part of the mixed phrase is looked
    // for.
    const auto spelled = SpelledChinesePhrases({"实时", "导出Excel"});
    EXPECT_EQ(spelled.at("实时"), "SH ER SH ER");
    EXPECT_NE(spelled.at("导出Excel").find("EH K S EH L"), std::string::npos);
}
