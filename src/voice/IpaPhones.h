#pragma once
// Spells espeak-ng's IPA in the phones of pocketsphinx's English model, so
// that phrases no dictionary has (Mandarin read as pinyin) can still be
// decoded by it. An approximation by design.

#include <string>

// chinese: the IPA of the Mandarin voice (tone marks dropped).
std::string IpaToEnglishPhones(const std::string& ipa, bool chinese);
