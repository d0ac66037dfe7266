#pragma once
// What a recognised phrase does: the group of the phrase table that holds
// it, the checks that may refuse it, the answer spoken and shown, and the
// command handed to the user-interface thread. Pure: the program's state
// comes in as a snapshot taken on the user-interface thread.

#include "app/ResourceIds.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The system commands a phrase may hand over.
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_MAXIMIZE = 0xF030;
inline constexpr int SC_RESTORE = 0xF120;
inline constexpr int SC_MINIMIZE = 0xF020;

// The program's state as a phrase's checks see it.
struct VoiceProgramState {
    bool connected = false;
    bool traceOn = false;
    bool realtime = false;
    bool fileLoaded = false;
    int dataFileState = 0;
    uint32_t logNum = 0;
    int uiStyle = 0; // 0 classic, any other new
    int paneType = 0;
    int deviceType = 0;
    int opState = 0;
    int workMode = 0;
    int activePane = 0; // 0 file list, 1 data list, 2 query
    // Start, Standby and Stop of the active pane's Record Operation popup
    // exist and are enabled.
    std::array<bool, 3> recordButtons{};
    bool speechOff = false;
    std::map<std::string, bool> enabled;      // command-enabled map
    std::map<std::string, bool> popupButtons; // Options popup buttons
};

// How a command reaches the user-interface thread.
enum class VoiceHandOver {
    None,
    PostCommand,       // queued, through the command table (as a menu click)
    SendCommand,       // the same, waiting for it
    RunOperation,      // the command's handler, no enabled test, waiting
    SendViewMessage,   // to the chart view, waiting; nothing without a view
    PostFrameMessage,  // WM_FRAME_PORT_SETUP or WM_FRAME_CF_CONVERT
    PostPromptCommand, // a command of the voice prompt box
    SystemCommand,     // close, maximise, restore, minimise; waiting
    Open,              // a web page or file named by the voice command table
};

// The voice command flags that other code reads while the command runs.
enum class VoiceFlag { None, ExportExcel, ExportPdf, ExportBmp, CommandActive };

struct VoiceAction {
    VoiceHandOver kind = VoiceHandOver::None;
    int id = 0; // command, message or system command
    int wParam = 0;
    int lParam = 0;
    VoiceFlag flag = VoiceFlag::None;
    int delayMs = 0;               // wait after the answer, before the hand-over
    bool hideRecordPopups = false; // before the hand-over
    std::string target;            // what an opening opens (checked before use)
};

// What happens to recognition after the phrase.
enum class VoiceOutcome {
    Handled,   // paused until the microphone is clicked again
    Unmatched, // listening again at once
    Untouched, // the two "unrecognized" phrases
};

struct VoiceDecision {
    int group = 0; // the phrase table's group, 0 for none
    bool refused = false;
    // Spoken, and shown after the phrase and a line break; unset: nothing
    // is spoken and the box shows `shown`.
    std::optional<std::string> spoken;
    std::string shown;
    VoiceAction action;
    VoiceOutcome outcome = VoiceOutcome::Handled;
    std::string trace;
};

// The answer of a phrase in the voice command table ("" when it has none).
using VoiceAnswerOf = std::function<std::string(const std::string& phrase)>;

VoiceDecision DecideVoicePhrase(const std::string& phrase, const VoiceProgramState& state,
                                const VoiceAnswerOf& answerOf);

// What an opening may open: an http or https address, or an existing file
// inside one of the folders (a relative name is taken from the first folder
// that holds it). Empty for anything else.
QString VoiceOpeningTarget(const std::string& text, const QStringList& folders);

// An opening whose table text is not an address or a file of the folders
// becomes a refusal that says so; other decisions are left as they are.
void CheckVoiceOpening(VoiceDecision& decision, const std::string& phrase, const QStringList& folders);

// The six item states of the active pane's Options popup.
std::array<int, 6> PopupLevelStates(const VoiceProgramState& state, uint32_t chNum, const uint8_t* chTypes);
