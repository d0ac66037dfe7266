// Recognition measured on speech synthesised here: every English phrase of
// the table must come back as its exact form, unrelated sentences as false
// recognitions. One test over the whole table; the rates are printed.
#include "support/TempProgramFolder.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SREngine.h"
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
        if (!ok) std::printf("missed: %s -> %s\n", form.c_str(), r.hypothesis.c_str());
    }
    int rejected = 0;
    for (const std::string& sentence : UnrelatedSentences()) {
        const RecognitionResult r = recognizer->Decode(SynthesisedSpeech(sentence, "en-us"));
        rejected += !r.recognized;
        if (r.recognized) std::printf("taken: %s -> %s\n", sentence.c_str(), r.form.c_str());
    }
    const double phraseRate = 100.0 * exact / double(forms.size());
    const double rejectRate = 100.0 * rejected / double(UnrelatedSentences().size());
    std::printf("English phrases recognised exactly: %d / %zu (%.1f %%)\n", exact, forms.size(), phraseRate);
    std::printf("Unrelated sentences rejected: %d / %zu (%.1f %%)\n", rejected, UnrelatedSentences().size(),
                rejectRate);
    EXPECT_GE(phraseRate, 95.0);
    EXPECT_GE(rejectRate, 90.0);
}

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
        const RecognitionResult r = recognizer->Decode(SynthesisedPhrase(forms[i]));
        exact += r.recognized && r.form == forms[i];
    }
    std::printf("Chinese phrases recognised exactly: %d / %d (%.1f %%)\n", exact, tried,
                100.0 * exact / tried);
    EXPECT_GT(exact, 0);
}
