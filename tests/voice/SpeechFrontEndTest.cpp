// What the decoder is given does not depend on the input's noise floor,
// and which commands need firmer evidence.
#include "voice/SpeechFrontEnd.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SREngine.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoicePhraseTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// Follows speech from raw samples to the decision whether a command may run. First the samples get
// a noise floor, so that the decoder sees the same quietest level from a silent input as from a
// faint one. Then the phrase tables tell which commands need firm evidence, which are guarded and
// which are opposites, and the grammar carries these marks under normalised phrases. Last,
// PocketSphinx recognisers decode synthesised speech, where a guarded phrase also has to beat its
// best rival by a margin, even while other recognisers are being built.
TEST(SpeechFrontEnd, DigitalSilenceGetsTheFloorAndLouderInputIsLeftAlone) {
    std::vector<int16_t> silent(16000, 0);
    const std::vector<int16_t> raised = WithNoiseFloor(silent, kUtteranceFloorRms);
    EXPECT_NEAR(QuietestLevelRms(raised), kUtteranceFloorRms, 0.5);
    // The noise is repeatable: were it random, one recording could be recognised on one run and
    // refused on the next.
    EXPECT_EQ(WithNoiseFloor(silent, kUtteranceFloorRms), raised) << "the same utterance gets the same noise";

    const std::vector<int16_t> faint = QuietNoise(1000, 3); // rms 3
    EXPECT_NEAR(QuietestLevelRms(WithNoiseFloor(faint, kUtteranceFloorRms)), kUtteranceFloorRms, 0.5);

    std::vector<int16_t> noisy = QuietNoise(1000, 4);
    // The samples are small, so ten times their value still fits in 16 bits.
    for (int16_t& s : noisy)
        s = int16_t(s * 10); // rms 30
    // Compared sample by sample: input already above the floor comes back unchanged, not merely at
    // a similar level.
    EXPECT_EQ(WithNoiseFloor(noisy, kUtteranceFloorRms), noisy);
}

TEST(SpeechFrontEnd, SpeechKeepsItsQuietestStretchAsFloor) {
    // Speech between digitally silent pauses: the pauses set the level.
    std::vector<int16_t> utterance(8000, 0);
    const std::vector<int16_t> words = CleanSpeech("Disconnect", "en-us", 160);
    utterance.insert(utterance.end(), words.begin(), words.end());
    // Adds 8000 zeros after the words, to match the 8000 before them.
    utterance.resize(utterance.size() + 8000, 0);
    // Confirms the starting point: the words are loud, but the level measured is that of the
    // silent pauses.
    EXPECT_LT(QuietestLevelRms(utterance), 1.0);
    EXPECT_NEAR(QuietestLevelRms(WithNoiseFloor(utterance, kUtteranceFloorRms)), kUtteranceFloorRms, 0.5);
}

TEST(RecognitionGrammar, WeightyCommandsNeedFirmerEvidence) {
    struct Case {
        const char* form;
        bool firm;
    };
    // The whole phrase decides, not a word in it: Delete data is firm and What is delete mean is
    // not. Data import is firm while Data export is not, and an unknown phrase counts as not firm.
    for (const Case& c : {Case{"Connect", true}, Case{"Disconnect", true}, Case{"Data import", true},
                          Case{"Delete data", true}, Case{"Stop", true}, Case{"Stop recording", true},
                          Case{"Open file", true}, Case{"Port set", true}, Case{"Exit Quenda", true},
                          Case{"Help", false}, Case{"Data export", false}, Case{"Maximize", false},
                          Case{"What is delete mean", false}, Case{"No such phrase", false}}) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(NeedsFirmConfidence(c.form), c.firm);
    }
    const RecognitionGrammar g = BuildEnglishGrammar(VoicePhraseForms(true));
    EXPECT_TRUE(g.firm.count("disconnect"));
    // The grammar's keys are in lower case with the hyphen of real-time turned into a space;
    // looking up the phrase as displayed would miss it.
    EXPECT_TRUE(g.firm.count("stop real time data collection"));
    EXPECT_FALSE(g.firm.count("help"));
}

TEST(RecognitionGrammar, DestructiveAndOppositeCommandsAreGuarded) {
    struct Case {
        const char* form;
        bool destructive;
        bool guarded;
    };
    // In these rows a destructive command is also guarded, but not the reverse: Connect and
    // Maximize destroy nothing, yet have an opposite they could be mistaken for.
    for (const Case& c : {Case{"Delete data", true, true}, Case{"Data delete", true, true},
                          Case{"Stop recording", true, true}, Case{"Start recording", true, true},
                          Case{"Standby", true, true}, Case{"Factory reset", true, true},
                          Case{"Disconnect recorder", true, true}, Case{"Stop", true, true},
                          Case{"Exit Quenda", true, true}, Case{"Turn off Mike", true, true},
                          Case{"Connect", false, true}, Case{"Real-time data", false, true},
                          Case{"Maximize", false, true}, Case{"Minimize windows", false, true},
                          Case{"Open serial debugging", false, true}, Case{"Hide the voice prompt", false, true},
                          Case{"Switch to New UI", false, true}, Case{"Data import", false, true},
                          Case{"Data list", false, false}, Case{"Help", false, false},
                          Case{"Download data", false, false}, Case{"Vireo video", false, false},
                          Case{"What is delete mean", false, false}, Case{"No such phrase", false, false}}) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(IsDestructiveCommand(c.form), c.destructive);
        EXPECT_EQ(IsGuardedCommand(c.form), c.guarded);
    }
    // The relation holds in both directions.
    EXPECT_TRUE(AreOppositeCommands("Start recording", "Stop recording"));
    EXPECT_TRUE(AreOppositeCommands("Stop recording", "Start recording"));
    EXPECT_TRUE(AreOppositeCommands("Connecting device", "Disconnect"));
    EXPECT_TRUE(AreOppositeCommands("Stop real-time curve", "Real-time"));
    EXPECT_TRUE(AreOppositeCommands("Turn on the voice prompt", "Hide the voice prompt"));
    EXPECT_FALSE(AreOppositeCommands("Data list", "Data delete"));
    // A phrase is not its own opposite, and neither are two phrases for the same action.
    EXPECT_FALSE(AreOppositeCommands("Stop recording", "Stop recording"));
    EXPECT_FALSE(AreOppositeCommands("Connect", "Connecting device"));

    const RecognitionGrammar g = BuildEnglishGrammar(VoicePhraseForms(true));
    EXPECT_TRUE(g.guarded.count("start recording"));
    EXPECT_TRUE(g.guarded.count("data delete"));
    EXPECT_FALSE(g.guarded.count("data list"));
    // Phrases for one command share a group. A rival comes from another group, so Delete data and
    // Data delete do not compete with each other, while Data list can compete with both.
    EXPECT_EQ(g.groupOf.at("delete data"), g.groupOf.at("data delete"));
    EXPECT_NE(g.groupOf.at("data list"), g.groupOf.at("data delete"));
}

namespace {

std::unique_ptr<IRecognizer> CommandRecognizer(double margin) {
    RecognizerModel model = DefaultEnglishModel();
    // One value for both margins, so the caller sets the demand whether the rival is a phrase or
    // loose words.
    model.rivalMargin = model.wordsMargin = margin;
    auto recognizer = CreatePocketSphinxRecognizer(model);
    RecognitionGrammar grammar = BuildEnglishGrammar(VoicePhraseForms(true));
    AddBritishPronunciations(grammar);
    std::string error;
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_TRUE(recognizer->Load(grammar, error)) << error;
    return recognizer;
}

} // namespace

// A guarded command is weighed against the best phrase of another group:
// it runs only when it wins by the program's margin, and is never taken
// for another command; asked for an impossible margin it is not
// understood, while other phrases still run.
TEST(RecognitionGrammar, GuardedCommandsRunOnlyOnAClearMargin) {
    const RecognizerModel model = DefaultEnglishModel();
    auto recognizer = CreatePocketSphinxRecognizer(model);
    RecognitionGrammar grammar = BuildEnglishGrammar(VoicePhraseForms(true));
    AddBritishPronunciations(grammar);
    std::string error;
    ASSERT_TRUE(recognizer->Load(grammar, error)) << error;
    int ran = 0;
    for (const char* form : {"Start recording", "Stop recording", "Disconnect", "Data delete", "Factory reset"}) {
        SCOPED_TRACE(form);
        const RecognitionResult r = RecognizeUtterance(*recognizer, SynthesisedSpeech(form, "en-us"));
        EXPECT_TRUE(r.checked);
        EXPECT_FALSE(r.rival.empty()) << "some other phrase or words always fit";
        // Both sides are reduced to a key first, so a difference in spelling alone cannot make the
        // command look like its own rival.
        EXPECT_NE(HypothesisKey(r.rival, true), HypothesisKey(form, true));
        // A refusal is allowed for a single command. The count after the loop asks that at least
        // three of the five run.
        if (!r.recognized) continue;
        ++ran;
        EXPECT_EQ(r.form, form);
        // The margin demanded depends on the kind of rival: one value against another phrase,
        // another against loose words.
        EXPECT_GE(r.margin, r.rivalIsPhrase ? model.rivalMargin : model.wordsMargin);
    }
    EXPECT_GE(ran, 3) << "said clearly, most guarded commands run";
    const RecognitionResult list = RecognizeUtterance(*recognizer, SynthesisedSpeech("Data list", "en-us"));
    EXPECT_EQ(list.form, "Data list");
    EXPECT_FALSE(list.checked) << "only guarded commands are weighed";

    // No utterance can win by this much, so every guarded command is refused.
    auto strict = CommandRecognizer(1e8);
    const RecognitionResult stop = RecognizeUtterance(*strict, SynthesisedSpeech("Stop recording", "en-us"));
    EXPECT_FALSE(stop.recognized);
    EXPECT_TRUE(stop.form.empty());
    EXPECT_TRUE(stop.checked);
    EXPECT_EQ(stop.hypothesis, "stop recording") << "what was heard is kept for the log";
    // Not a guarded command, so the impossible margin is never applied to it.
    EXPECT_EQ(RecognizeUtterance(*strict, SynthesisedSpeech("System settings", "en-us")).form, "System settings");
}

// The commands and the wake-up words are two engines that may load and
// listen at the same moment: recognisers built while another decodes
// leave it hearing its phrases, and a guarded command weighed twice is
// weighed against the same rival.
TEST(RecognitionGrammar, RecognisersLoadWhileAnotherDecodes) {
    // Both utterances are made before the loader starts, which leaves the loop below with nothing
    // but decoding.
    const std::vector<int16_t> settings = SynthesisedSpeech("System settings", "en-us");
    const std::vector<int16_t> guarded = SynthesisedSpeech("Disconnect", "en-us");
    auto listening = CommandRecognizer(DefaultEnglishModel().rivalMargin);
    std::atomic<bool> loading{true};
    std::thread loader([&] {
        // Small grammars load quickly: many decoders are built while the
        // other one decodes.
        for (int i = 0; i < 12; ++i) {
            // Each recogniser is destroyed at the end of its round, so tearing down overlaps with
            // the decoding as well as loading.
            auto other = CreatePocketSphinxRecognizer(DefaultEnglishModel());
            std::string error;
            // EXPECT, not ASSERT: a failed ASSERT would leave the lambda before loading becomes
            // false, and the loop below would never end.
            EXPECT_TRUE(other->Load(BuildEnglishGrammar({"Help", "About"}), error)) << error;
        }
        loading = false;
    });
    int heard = 0, decoded = 0;
    // The test comes at the end, so at least one utterance is decoded even if the loader has
    // already finished.
    do {
        heard += RecognizeUtterance(*listening, settings).form == "System settings";
        ++decoded;
    } while (loading);
    // Joined before the checks, since destroying a thread that is still joinable ends the program.
    loader.join();
    // No miss is tolerated: each decode made during the loading has to give the phrase.
    EXPECT_EQ(heard, decoded);
    const RecognitionResult first = RecognizeUtterance(*listening, guarded);
    const RecognitionResult second = RecognizeUtterance(*listening, guarded);
    EXPECT_TRUE(first.checked);
    EXPECT_EQ(first.hypothesis, "disconnect");
    EXPECT_EQ(second.hypothesis, first.hypothesis);
    EXPECT_EQ(second.rival, first.rival);
    // Only sameness is asked for: the command may be accepted or refused, but the second time must
    // end like the first.
    EXPECT_EQ(second.recognized, first.recognized);
}
