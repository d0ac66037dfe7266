#pragma once
// The spoken vocabulary of voice control: every phrase group in the order
// the voice-command thread tests it, with its Chinese and English forms.
// The recogniser's grammars are generated from these forms, so what the
// decoder can return and what the command thread compares never drift apart.

#include <string>
#include <vector>

// What a group does once its checks pass; the thread carries it out.
enum class VoiceGroupKind {
    Command,  // hands a command over (after the table answer)
    Category, // names a section of commands: the table answer only
    Question, // answered from the voice command table
    Opening,  // opens the address or file of the phrase's table item
    Given,    // answers with a given text; nothing is opened
};

struct VoicePhraseGroup {
    int number; // 1 to 58, the test order
    const char* name;
    VoiceGroupKind kind;
    std::vector<std::string> chinese;
    std::vector<std::string> english;
};

// The two phrases the thread tests before group 1.
inline constexpr const char* kUnrecognizedPhraseEn = "Unrecognized";
inline constexpr const char* kUnrecognizedPhraseZh = "未识别";

// The maker's name in English phrases.
inline constexpr const char* kMakerName = "Vireo";

// Every group, in test order.
const std::vector<VoicePhraseGroup>& VoicePhraseGroups();

// The forms of one language in table order, duplicates kept once.
// english false: the Chinese forms.
std::vector<std::string> VoicePhraseForms(bool english);

// Commands whose mistaken run costs the user something (a dialog opens, the
// link or the logger changes, data is imported, deleted or stopped, the
// program closes): the recogniser accepts them only on firmer evidence.
bool NeedsFirmConfidence(const std::string& form);

// Commands that delete, stop, disconnect, reset or write to the logger,
// or close the program or the listening.
bool IsDestructiveCommand(const std::string& form);

// Forms of two commands that undo each other ("Start recording", "Stop
// recording"; "Connect", "Disconnect"; ...).
bool AreOppositeCommands(const std::string& a, const std::string& b);

// Destructive commands and both members of every opposite pair: the
// recogniser runs them only when they fit clearly better than any other
// phrase of another group (see RecognizerModel::rivalMargin).
bool IsGuardedCommand(const std::string& form);

// The group that holds form exactly, nullptr when none does.
const VoicePhraseGroup* FindVoicePhraseGroup(const std::string& form);
