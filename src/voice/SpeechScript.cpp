#include "voice/SpeechScript.h"

namespace {

// Decodes the code point at text[i] and advances i; a broken byte reads as
// itself so it can never stop the loop.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + extra >= text.size()) extra = 0;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += size_t(extra) + 1;
    return cp;
}

bool IsHan(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsLetter(char32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp < 0x3000);
}

} // namespace

std::vector<SpeechRun> SplitSpeechRuns(const std::string& utf8) {
    std::vector<SpeechRun> runs;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        const std::string piece = utf8.substr(start, i - start);
        // Only letters and characters decide the script; everything else
        // joins the run in progress.
        const bool decides = IsHan(cp) || IsLetter(cp);
        if (runs.empty() || (decides && runs.back().chinese != IsHan(cp))) {
            runs.push_back({IsHan(cp), piece});
            continue;
        }
        runs.back().text += piece;
    }
    return runs;
}
