/*
 * Turns phrase forms into the grammar text for the decoder and the tables that go with it, and
 * leads a decoded hypothesis back to its form. Both public builders share one routine and differ
 * in how a form is split into words. Forms and hypotheses go through the same key function, so the
 * two meet whatever the spacing between words.
 */
#include "voice/RecognitionGrammar.h"

#include "voice/VoicePhraseTable.h"

#include <cctype>
#include <sstream>

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string Join(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

RecognitionGrammar Build(const std::vector<std::string>& forms, bool english) {
    RecognitionGrammar grammar;
    std::set<std::string> alternatives;
    std::string body;
    for (const std::string& form : forms) {
        const std::vector<std::string> words = english ? EnglishDecoderWords(form) : SplitWords(form);
        if (words.empty()) continue;
        // Recorded before the duplicate check; emplace leaves an existing key alone, so the first
        // form given keeps it.
        grammar.forms.emplace(HypothesisKey(Join(words, " "), english), form);
        const std::string alternative = Join(words, " ");
        // A later form with the same decoder words stops here, so the firm, guarded and group
        // entries come from the first one.
        if (!alternatives.insert(alternative).second) continue;
        grammar.words.insert(words.begin(), words.end());
        grammar.alternatives.push_back(alternative);
        if (NeedsFirmConfidence(form)) grammar.firm.insert(alternative);
        if (IsGuardedCommand(form)) grammar.guarded.insert(alternative);
        const VoicePhraseGroup* group = FindVoicePhraseGroup(form);
        grammar.groupOf[alternative] = group ? group->number : 0;
        // The bar stands before each later alternative, so the rule never ends in a dangling one.
        body += body.empty() ? "\n    " : "\n  | ";
        body += alternative;
    }
    grammar.jsgf = "#JSGF V1.0;\ngrammar quenda;\npublic <command> =" + body + " ;\n";
    return grammar;
}

} // namespace

std::vector<std::string> EnglishDecoderWords(const std::string& form) {
    std::string spaced;
    // Read as unsigned char because isalnum and tolower are undefined for negative values, which
    // bytes of UTF-8 text can be.
    for (unsigned char c : form)
        spaced += std::isalnum(c) || c == '\'' ? char(std::tolower(c)) : ' ';
    return SplitWords(spaced);
}

RecognitionGrammar BuildEnglishGrammar(const std::vector<std::string>& forms) {
    return Build(forms, true);
}

RecognitionGrammar BuildChineseGrammar(const std::vector<std::string>& forms) {
    return Build(forms, false);
}

std::string HypothesisKey(const std::string& hypothesis, bool english) {
    std::vector<std::string> words = SplitWords(hypothesis);
    // Case stays as it is here: "你好 Quenda" gives "你好Quenda".
    if (!english) return Join(words, "");
    for (std::string& w : words)
        for (char& c : w)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    return Join(words, " ");
}

std::string FormOfHypothesis(const RecognitionGrammar& grammar, const std::string& hypothesis, bool english) {
    auto it = grammar.forms.find(HypothesisKey(hypothesis, english));
    return it == grammar.forms.end() ? std::string() : it->second;
}
