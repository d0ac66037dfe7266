/*
 * Rewrites an IPA string as phones separated by spaces, using one table for Mandarin and one for
 * English. Each table is sorted once, longest spelling first, and the text is then read from left
 * to right, taking the first entry that fits at each position. What no entry fits is skipped
 * without a sign, so the result can be empty.
 */
#include "voice/IpaPhones.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Map = std::vector<std::pair<std::string, std::string>>;

// Longest spellings first, so "ts.h" wins over "ts." and "ts".
Map Sorted(Map map) {
    // Length is counted in UTF-8 bytes, not characters. That is enough, since a spelling that
    // begins another is always the shorter one; equal lengths keep their table order.
    std::stable_sort(map.begin(), map.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return map;
}

// Aspiration decides the phone: "th" gives T while plain "t" gives D. An entry may also give two
// phones, as "tsh" gives "T S".
const Map& MandarinMap() {
    static const Map map = Sorted({
        {"ts.h", "CH"}, {"ts.", "JH"}, {"s.", "SH"}, {"tɕh", "CH"}, {"tɕ", "JH"}, {"ɕ", "SH"}, {"tsh", "T S"},
        {"ts", "D Z"},  {"ʐ", "R"},    {"th", "T"},  {"kh", "K"},   {"ph", "P"},  {"t", "D"},  {"k", "G"},
        {"p", "B"},     {"χ", "HH"},   {"f", "F"},   {"m", "M"},    {"n", "N"},   {"ŋ", "NG"}, {"l", "L"},
        {"w", "W"},     {"j", "Y"},    {"ʲ", "Y"},   {"s", "S"},    {"i.", "ER"}, {"i̪", "IH"}, {"ɑu", "AW"},
        {"au", "AW"},   {"ai", "AY"},  {"ei", "EY"}, {"ou", "OW"},  {"ɑ", "AA"},  {"a", "AA"}, {"o-", "AH"},
        {"o", "AO"},    {"ə", "AH"},   {"ɛ", "EH"},  {"æ", "AE"},   {"e", "EH"},  {"i", "IY"}, {"u", "UW"},
        {"y", "Y UW"},  {"ɚ", "ER"},   {"ɹ", "R"},
    });
    return map;
}

const Map& EnglishMap() {
    static const Map map = Sorted({
        {"dʒ", "JH"}, {"tʃ", "CH"}, {"eɪ", "EY"}, {"aɪ", "AY"}, {"aʊ", "AW"}, {"oʊ", "OW"}, {"ɔɪ", "OY"},
        {"iː", "IY"}, {"uː", "UW"}, {"ɑː", "AA"}, {"ɔː", "AO"}, {"oː", "AO"}, {"ɜː", "ER"}, {"ɚ", "ER"},
        {"ɛ", "EH"},  {"æ", "AE"},  {"ʌ", "AH"},  {"ə", "AH"},  {"ɐ", "AH"},  {"ɪ", "IH"},  {"ᵻ", "IH"},
        {"ʊ", "UH"},  {"ɒ", "AA"},  {"ɔ", "AO"},  {"ɑ", "AA"},  {"i", "IY"},  {"u", "UW"},  {"a", "AA"},
        {"e", "EH"},  {"o", "OW"},  {"p", "P"},   {"b", "B"},   {"t", "T"},   {"d", "D"},   {"ɾ", "D"},
        {"k", "K"},   {"ɡ", "G"},   {"g", "G"},   {"f", "F"},   {"v", "V"},   {"θ", "TH"},  {"ð", "DH"},
        {"s", "S"},   {"z", "Z"},   {"ʃ", "SH"},  {"ʒ", "ZH"},  {"h", "HH"},  {"m", "M"},   {"n", "N"},
        {"ŋ", "NG"},  {"l", "L"},   {"ɹ", "R"},   {"r", "R"},   {"w", "W"},   {"j", "Y"},
    });
    return map;
}

} // namespace

std::string IpaToEnglishPhones(const std::string& ipa, bool chinese) {
    const Map& map = chinese ? MandarinMap() : EnglishMap();
    std::string phones;
    for (size_t i = 0; i < ipa.size();) {
        bool matched = false;
        for (const auto& [spelling, phone] : map) {
            // Near the end of the text compare sees only the bytes left, so a longer spelling
            // simply does not match.
            if (ipa.compare(i, spelling.size(), spelling) == 0) {
                // With the Mandarin table "ts.ha" first matches "ts.h" and then "a", giving "CH
                // AA".
                phones += (phones.empty() ? "" : " ") + phone;
                i += spelling.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // Stress and length marks, tone numbers, spaces: skip one character.
        const unsigned char c = static_cast<unsigned char>(ipa[i]);
        // The lead byte tells the length of a UTF-8 character: the stress mark ˈ starts with 0xCB,
        // so 2 bytes are skipped, and a tone digit takes 1. Skipping fewer would leave the loop
        // inside a character.
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    }
    return phones;
}
