// Recognition measured on speech synthesised here: every English phrase of
// the table must come back as its exact form, unrelated sentences as false
// recognitions, whether the input's pauses are digital silence or a faint
// floor. One test over the whole table per background; the rates are
// printed.
#include "support/TempProgramFolder.h"
#include "voice/AudioInput.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SREngine.h"
#include "voice/SpeechFrontEnd.h"
#include "voice/SpeechRecognizer.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoicePhraseTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

struct Background {
    const char* name;
    bool silent; // digitally silent pauses, as a noise-gated or line-level input gives
};

void PrintTo(const Background& b, std::ostream* os) {
    *os << b.name;
}

// What the microphone gives for a text: the speech with pauses around it.
std::vector<int16_t> Spoken(const std::string& text, const Background& b) {
    if (!b.silent) return SynthesisedSpeech(text, "en-us");
    std::vector<int16_t> out(16 * 300, 0);
    const std::vector<int16_t> speech = CleanSpeech(text, "en-us", 150);
    out.insert(out.end(), speech.begin(), speech.end());
    out.resize(out.size() + 16 * 300, 0);
    return out;
}

std::vector<int16_t> Pause(const Background& b) {
    return b.silent ? std::vector<int16_t>(16 * 800, 0) : QuietNoise(800, 9);
}

} // namespace

class RecognitionRatesOnBackground : public testing::TestWithParam<Background> {};

// Through the engine as the program has it (its grammar, cutter and front
// end), hearing one continuous capture from memory.
TEST_P(RecognitionRatesOnBackground, EnglishPhrasesRecognisedAndUnrelatedSpeechRejected) {
    TempProgramFolder folder;
    const Background& background = GetParam();
    CSREngine engine;
    MemoryAudioInput* input = nullptr;
    engine.SetAudioInputOverride([&] {
        auto memory = std::make_unique<MemoryAudioInput>();
        input = memory.get();
        return memory;
    });
    ASSERT_EQ(engine.InitializeSapi(nullptr), SR_OK);
    ASSERT_EQ(engine.LoadCmdFromFile(QStringLiteral("CmdCtrl_EN_409.xml")), SR_OK);
    engine.SetRecoState(1);
    ASSERT_TRUE(engine.IsListening());
    // Every event of one utterance and the pause after it.
    const auto hear = [&](const std::string& text) {
        input->Push(Spoken(text, background));
        input->Push(Pause(background));
        input->Drain();
        engine.WaitIdle();
        std::vector<SpeechEvent> events;
        for (SpeechEvent e; engine.GetEvents(e);)
            events.push_back(e);
        return events;
    };

    const std::vector<std::string> forms = VoicePhraseForms(true);
    int exact = 0, wrong = 0;
    for (const std::string& form : forms) {
        const std::vector<SpeechEvent> events = hear(form);
        // The first event is the one acted on; forms that differ only in
        // case decode to the first of them.
        const bool recognised = !events.empty() && events[0].eventId == SPEI_RECOGNITION;
        const bool ok = recognised && HypothesisKey(events[0].text, true) == HypothesisKey(form, true);
        exact += ok;
        wrong += recognised && !ok;
        if (!ok)
            std::printf("missed: %s -> %s\n", form.c_str(),
                        recognised ? events[0].text.c_str() : "(rejected)");
    }
    int rejected = 0;
    for (const std::string& sentence : UnrelatedSentences()) {
        const std::vector<SpeechEvent> events = hear(sentence);
        const auto ran = std::find_if(events.begin(), events.end(),
                                      [](const SpeechEvent& e) { return e.eventId == SPEI_RECOGNITION; });
        rejected += ran == events.end();
        if (ran != events.end()) std::printf("taken: %s -> %s\n", sentence.c_str(), ran->text.c_str());
    }
    engine.Release();
    const double phraseRate = 100.0 * exact / double(forms.size());
    const double rejectRate = 100.0 * rejected / double(UnrelatedSentences().size());
    std::printf("%s: English phrases recognised exactly: %d / %zu (%.1f %%), another command: %d\n",
                background.name, exact, forms.size(), phraseRate, wrong);
    std::printf("%s: unrelated sentences rejected: %d / %zu (%.1f %%)\n", background.name, rejected,
                UnrelatedSentences().size(), rejectRate);
    EXPECT_GE(phraseRate, 95.0);
    EXPECT_GE(rejectRate, 90.0);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, RecognitionRatesOnBackground,
                         testing::Values(Background{"DigitalSilence", true}, Background{"FaintFloor", false}),
                         [](const testing::TestParamInfo<Background>& info) { return info.param.name; });

// Chinese against the English model is approximate: the rate is measured
// on every third form and reported, not required.
TEST(RecognitionRates, ChinesePhrasesSpelledInTheEnglishModel) {
    TempProgramFolder folder;
    const std::vector<std::string> forms = VoicePhraseForms(false);
    RecognitionGrammar grammar = BuildChineseGrammar(forms);
    grammar.pronunciations = SpelledChinesePhrases(forms);
    QString grammarFile;
    auto recognizer = CreatePocketSphinxRecognizer(ModelForGrammar(GrammarSet::CommandsChinese, grammarFile));
    std::string error;
    ASSERT_TRUE(recognizer->Load(grammar, error)) << error;
    int exact = 0, tried = 0;
    for (size_t i = 0; i < forms.size(); i += 3, ++tried) {
        const RecognitionResult r = RecognizeUtterance(*recognizer, SynthesisedPhrase(forms[i]));
        exact += r.recognized && r.form == forms[i];
    }
    std::printf("Chinese phrases recognised exactly: %d / %d (%.1f %%)\n", exact, tried,
                100.0 * exact / tried);
    EXPECT_GT(exact, 0);
}
