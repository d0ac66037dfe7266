// Recognition measured on speech synthesised here: every English phrase of
// the table must come back as its exact form, unrelated sentences as false
// recognitions. One test over the whole table; the rates are printed.
#include "voice/RecognitionGrammar.h"
#include "voice/SpeechRecognizer.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoicePhraseTable.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(RecognitionRates, EnglishPhrasesRecognisedAndUnrelatedSpeechRejected) {
    const std::vector<std::string> forms = VoicePhraseForms(true);
    const RecognitionGrammar grammar = BuildEnglishGrammar(forms);
    RecognizerModel model = DefaultEnglishModel();
    auto recognizer = CreatePocketSphinxRecognizer(model);
    std::string error;
    ASSERT_TRUE(recognizer->Load(grammar, error)) << error;

    int exact = 0;
    for (const std::string& form : forms) {
        const RecognitionResult r = recognizer->Decode(SynthesisedSpeech(form, "en-us"));
        // Forms that differ only in case decode to the first of them.
        const bool ok = r.recognized && HypothesisKey(r.form, true) == HypothesisKey(form, true);
        exact += ok;
        std::printf("%s %-45s -> %-45s %.1f\n", ok ? "ok  " : "MISS", form.c_str(), r.hypothesis.c_str(),
                    0.0);
    }
    int rejected = 0;
    for (const std::string& sentence : UnrelatedSentences()) {
        const RecognitionResult r = recognizer->Decode(SynthesisedSpeech(sentence, "en-us"));
        rejected += !r.recognized;
        std::printf("%s %-45s -> %-45s %.1f\n", r.recognized ? "PASS" : "rej ", sentence.c_str(),
                    r.hypothesis.c_str(), 0.0);
    }
    const double phraseRate = 100.0 * exact / double(forms.size());
    const double rejectRate = 100.0 * rejected / double(UnrelatedSentences().size());
    std::printf("English phrases recognised exactly: %d / %zu (%.1f %%)\n", exact, forms.size(), phraseRate);
    std::printf("Unrelated sentences rejected: %d / %zu (%.1f %%)\n", rejected, UnrelatedSentences().size(),
                rejectRate);
    EXPECT_GE(phraseRate, 95.0);
    EXPECT_GE(rejectRate, 90.0);
}
