#pragma once
// The recogniser's grammar and word list, generated from the phrase forms,
// and the map from what the decoder returns back to the exact forms.

#include <map>
#include <set>
#include <string>
#include <vector>

struct RecognitionGrammar {
    std::string jsgf;                      // the grammar text (JSGF), top rule <command>
    std::set<std::string> words;           // every decoder word the grammar uses
    std::vector<std::string> alternatives; // the forms in decoder words, once each
    // Alternatives of commands that need firmer evidence (NeedsFirmConfidence).
    std::set<std::string> firm;
    // Alternatives of guarded commands (IsGuardedCommand).
    std::set<std::string> guarded;
    // The phrase group of each alternative (0: none): a guarded command is
    // weighed against the phrases of the other groups.
    std::map<std::string, int> groupOf;
    // Decoder text (see HypothesisKey) to the exact form; the first form
    // wins where two differ only in case ("cf switch", "CF switch").
    std::map<std::string, std::string> forms;
    // A JSGF file that replaces the generated phrases (a proper model's
    // own grammar); its results still map back through forms.
    std::string grammarFile;
    // Pronunciations (phones) of words that no dictionary has: the
    // Chinese phrases spelled in the English model's phones.
    std::map<std::string, std::string> pronunciations;
    // Further pronunciations of the grammar's words, beside the
    // dictionary's own: how British voices say them.
    std::map<std::string, std::set<std::string>> variants;
};

// The decoder words of an English form: lower case, hyphens and other
// punctuation as spaces ("Real-time data" -> real time data).
std::vector<std::string> EnglishDecoderWords(const std::string& form);

// English: one alternative per form, spelled in dictionary words.
RecognitionGrammar BuildEnglishGrammar(const std::vector<std::string>& forms);

// Chinese: one alternative per form, the form itself being one dictionary
// word (the default spelled dictionary holds whole phrases).
RecognitionGrammar BuildChineseGrammar(const std::vector<std::string>& forms);

// The key of a hypothesis in RecognitionGrammar::forms: English words
// joined by one space in lower case; Chinese words joined without space.
std::string HypothesisKey(const std::string& hypothesis, bool english);

// The exact form of a hypothesis, empty when it is none.
std::string FormOfHypothesis(const RecognitionGrammar& grammar, const std::string& hypothesis, bool english);
