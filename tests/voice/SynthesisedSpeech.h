#pragma once
// Speech made in the test itself with the program's speech library, at the
// recogniser's 16 kHz, with faint noise so no stretch is digital silence.

#include <cstdint>
#include <string>
#include <vector>

// voice: "en-us" or "cmn-latn-pinyin"; leading and trailing silence in ms.
std::vector<int16_t> SynthesisedSpeech(const std::string& text, const std::string& voice, int rate = 150,
                                       int silenceMs = 300);

// The same, each script spoken with its own voice (Chinese and English).
std::vector<int16_t> SynthesisedPhrase(const std::string& text, int rate = 150, int silenceMs = 300);

// The voice's own samples at 16 kHz: nothing added, so its pauses are
// digital silence.
std::vector<int16_t> CleanSpeech(const std::string& text, const std::string& voice, int rate);

// Silence with the same faint noise.
std::vector<int16_t> QuietNoise(int ms, unsigned seed = 1);

// Sentences that are none of the phrases.
const std::vector<std::string>& UnrelatedSentences();
