// What the decoder is given does not depend on the input's noise floor,
// and which commands need firmer evidence.
#include "voice/SpeechFrontEnd.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoicePhraseTable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SpeechFrontEnd, DigitalSilenceGetsTheFloorAndLouderInputIsLeftAlone) {
    std::vector<int16_t> silent(16000, 0);
    const std::vector<int16_t> raised = WithNoiseFloor(silent, kUtteranceFloorRms);
    EXPECT_NEAR(QuietestLevelRms(raised), kUtteranceFloorRms, 0.5);
    EXPECT_EQ(WithNoiseFloor(silent, kUtteranceFloorRms), raised) << "the same utterance gets the same noise";

    const std::vector<int16_t> faint = QuietNoise(1000, 3); // rms 3
    EXPECT_NEAR(QuietestLevelRms(WithNoiseFloor(faint, kUtteranceFloorRms)), kUtteranceFloorRms, 0.5);

    std::vector<int16_t> noisy = QuietNoise(1000, 4);
    for (int16_t& s : noisy)
        s = int16_t(s * 10); // rms 30
    EXPECT_EQ(WithNoiseFloor(noisy, kUtteranceFloorRms), noisy);
}

TEST(SpeechFrontEnd, SpeechKeepsItsQuietestStretchAsFloor) {
    // Speech between digitally silent pauses: the pauses set the level.
    std::vector<int16_t> utterance(8000, 0);
    const std::vector<int16_t> words = CleanSpeech("Disconnect", "en-us", 160);
    utterance.insert(utterance.end(), words.begin(), words.end());
    utterance.resize(utterance.size() + 8000, 0);
    EXPECT_LT(QuietestLevelRms(utterance), 1.0);
    EXPECT_NEAR(QuietestLevelRms(WithNoiseFloor(utterance, kUtteranceFloorRms)), kUtteranceFloorRms, 0.5);
}

TEST(RecognitionGrammar, WeightyCommandsNeedFirmerEvidence) {
    struct Case {
        const char* form;
        bool firm;
    };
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
    EXPECT_TRUE(g.firm.count("stop real time data collection"));
    EXPECT_FALSE(g.firm.count("help"));
}
