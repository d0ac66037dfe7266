#pragma once
// Splits a text into runs by script, so each run is spoken with the voice
// that reads it: Chinese characters with Mandarin read as pinyin, the rest
// with English. Punctuation, digits and spaces stay with the run they follow.

#include <string>
#include <vector>

struct SpeechRun {
    bool chinese;
    std::string text; // UTF-8
};

std::vector<SpeechRun> SplitSpeechRuns(const std::string& utf8);

// The voices by script.
inline constexpr const char* kEnglishVoice = "en-us";
inline constexpr const char* kChineseVoice = "cmn-latn-pinyin";
