#include "voice/RecognitionGrammar.h"
#include "voice/SpeechRecognizer.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/VoicePhraseTable.h"
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
using C = std::chrono::steady_clock;
static double ms(C::time_point a) {
    return std::chrono::duration<double, std::milli>(C::now() - a).count();
}
TEST(Timing, Parts) {
    auto t = C::now();
    auto g = BuildEnglishGrammar(VoicePhraseForms(true));
    auto r = CreatePocketSphinxRecognizer(DefaultEnglishModel());
    std::string e;
    ASSERT_TRUE(r->Load(g, e)) << e;
    printf("load %.0f\n", ms(t));
    fflush(stdout);
    for (auto p : {"Exit Quenda", "Real-time data downloading", "Banana"}) {
        t = C::now();
        auto s = SynthesisedSpeech(p, "en-us");
        printf("synth %.0f (%zu)\n", ms(t), s.size());
        t = C::now();
        auto res = r->Decode(s);
        printf("decode %.0f %s %.1f\n", ms(t), res.hypothesis.c_str(), 0.0);
        fflush(stdout);
    }
}
