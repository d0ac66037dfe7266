/*
 * Turns a recognised phrase and a snapshot of the program's state into a decision, without
 * carrying anything out itself. DecideVoicePhrase sorts out the unrecognised and unmatched
 * phrases, then lets DecideGroup run the checks of the phrase's group through a Decider, which
 * keeps the first refusal or else the answer and the action. A phrase that opens something leaves
 * with the raw table text as its target, so CheckVoiceOpening has to run on the decision before
 * that target is used. PopupLevelStates stands apart and derives menu states from the same
 * snapshot.
 */
#include "voice/VoiceCommandRules.h"

#include "app/ResourceIds.h"
#include "base/TextLookup.h"
#include "display/ViewMessages.h"
#include "voice/VoicePhraseTable.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

std::string Text(const char* key, const char* fallback) {
    return GetMsgBoxText(key, QString::fromUtf8(fallback)).toStdString();
}

// A key missing from the map counts as disabled, so a command the snapshot does not list is
// refused.
bool Enabled(const VoiceProgramState& s, const std::string& key) {
    auto it = s.enabled.find(key);
    return it != s.enabled.end() && it->second;
}

bool PopupButton(const VoiceProgramState& s, const std::string& key) {
    auto it = s.popupButtons.find(key);
    return it != s.popupButtons.end() && it->second;
}

// Any one of the three signs is enough; they are not required to agree.
bool DataPresent(const VoiceProgramState& s) {
    return s.dataFileState == 1004 || s.fileLoaded || s.logNum != 0;
}

bool NewUi(const VoiceProgramState& s) {
    return s.uiStyle != 0;
}

// Builds one phrase's decision: the checks in order, the first that fails
// gives its refusal; otherwise the answer and the hand-over.
class Decider {
  public:
    // Phrase, state and answerOf are kept as references, so they must outlive the Decider.
    Decider(const std::string& phrase, const VoiceProgramState& state, const VoiceAnswerOf& answerOf)
        : m_phrase(phrase), s(state), m_answerOf(answerOf) {}

    // A check; false (with the refusal set) when it failed or an earlier one did.
    bool Check(bool passes, const char* key, const char* fallback) {
        // Once refused, later checks leave the first text alone and Answer does nothing. This lets
        // each group list its checks and then call Answer without any branching, and makes the
        // order of the checks decide which reason the user hears.
        if (d.refused) return false;
        if (!passes) Refuse(Text(key, fallback));
        return passes;
    }
    // Has no test for an earlier refusal and overwrites its text, so a direct caller must make
    // sure that none was given.
    void Refuse(const std::string& text) {
        d.refused = true;
        d.spoken = text;
    }
    // A given answer: spoken and shown, nothing handed over.
    void Give(const std::string& text) { d.spoken = text; }
    // The table answer of `key` (the phrase itself by default), then the hand-over.
    void Answer(VoiceAction action = {}, const std::string& key = {}) {
        // Skipping this test would replace the refusal text with the table answer and hand the
        // command over after all.
        if (d.refused) return;
        d.spoken = m_answerOf(key.empty() ? m_phrase : key);
        d.action = action;
    }

    const std::string& m_phrase;
    const VoiceProgramState& s;
    const VoiceAnswerOf& m_answerOf;
    VoiceDecision d;
};

// Fields not passed here keep their defaults: no delay, zero parameters and no popups to hide.
VoiceAction Hand(VoiceHandOver kind, int id, VoiceFlag flag = VoiceFlag::None) {
    VoiceAction a;
    a.kind = kind;
    a.id = id;
    a.flag = flag;
    return a;
}

VoiceAction Post(int id) {
    return Hand(VoiceHandOver::PostCommand, id);
}

VoiceAction Run(int id, VoiceFlag flag = VoiceFlag::None) {
    return Hand(VoiceHandOver::RunOperation, id, flag);
}

VoiceAction RecordOperation(int id) {
    VoiceAction a = Run(id);
    a.hideRecordPopups = true;
    return a;
}

// "The current cannot execute this command": the record operations' own default.
constexpr const char* kRecordRefusal = "The current cannot execute this command";
// The checks pass this with key 54627, the same key that goes with kRecordRefusal; the two differ
// only in the fallback.
constexpr const char* kNotOperable = "This command is currently not operable";

// Group numbers are those of the phrase table, so a number changed there must be changed here too.
// A group that has no case falls to the default and gets an answer without a command.
void DecideGroup(int group, Decider& x) {
    const VoiceProgramState& s = x.s;
    switch (group) {
    case 1: {
        VoiceAction a = Hand(VoiceHandOver::SystemCommand, SC_CLOSE);
        // The only group with a delay; without it the close would be handed over directly after
        // the answer.
        a.delayMs = 500;
        x.Answer(a);
        break;
    }
    case 2:
        x.Answer(Hand(VoiceHandOver::SystemCommand, SC_MAXIMIZE));
        break;
    case 3:
        x.Answer(Hand(VoiceHandOver::SystemCommand, SC_RESTORE));
        break;
    case 4:
        x.Answer(Hand(VoiceHandOver::SystemCommand, SC_MINIMIZE));
        break;
    case 5:
        // The connection is tested before the enabled state, so a missing device is named as the
        // reason even when the command is disabled as well.
        x.Check(s.connected, "54622", "The device is not connected and cannot execute this command");
        x.Check(Enabled(s, "ID_COMM_PROPERTY"), "54627", kNotOperable);
        x.Answer(Hand(VoiceHandOver::SendCommand, ID_COMM_PROPERTY));
        break;
    case 7:
        x.Answer(Hand(VoiceHandOver::SendCommand, ID_FILE_OPEN));
        break;
    case 8:
        x.Answer(Post(ID_LOG_FILELIST));
        break;
    case 10:
        x.Check(DataPresent(s), "54604", "Please open a data file first");
        x.Answer(Post(ID_LOG_DATALIST));
        break;
    case 11:
        x.Check(!s.realtime, "54627", kNotOperable);
        // Here a disabled command is reported as a missing data file, which is why the sampling
        // test with its own text has to come first.
        x.Check(Enabled(s, "ID_VIEW_QUERY"), "54604", "Please open a data file first");
        x.Answer(Post(ID_VIEW_QUERY));
        break;
    case 12:
        x.Check(s.connected, "54605", "Please connect the device first");
        x.Check(Enabled(s, "ID_LOG_DOWN_AUTO"), "54627", kNotOperable);
        x.Answer(Post(ID_LOG_DOWN_AUTO));
        break;
    case 13:
        x.Check(s.connected, "54605", "Please connect the device first");
        // RunOperation calls the handler without an enabled test, unlike a posted command, so this
        // check is what keeps a disabled operation from running. The same holds for group 14.
        x.Check(Enabled(s, "ID_LOG_DEL_AUTO"), "54627", kNotOperable);
        x.Answer(Run(ID_LOG_DEL_AUTO));
        break;
    case 14:
        x.Check(s.connected, "54606", "The device is not connected and cannot operate this command");
        x.Check(Enabled(s, "ID_COMM_REALTIME"), "54627", kNotOperable);
        x.Answer(Run(ID_COMM_REALTIME));
        break;
    case 15:
        x.Check(s.connected, "54606", "The device is not connected and cannot operate this command");
        x.Check(Enabled(s, "ID_COMM_STOPREAL"), "54627", kNotOperable);
        // Stopping is only handed over while sampling runs.
        x.Answer(s.realtime ? Post(ID_COMM_STOPREAL) : VoiceAction{});
        break;
    case 17:
    case 18:
    case 19: {
        x.Check(DataPresent(s), "54604", "Please open a data file first");
        // The message and the flag must name the same format. Group 18, for example, gives
        // WM_VIEW_EXPORT_PDF with ExportPdf and wParam 0; only the Excel export carries wParam 1.
        const int message = group == 17   ? WM_VIEW_EXPORT_EXCEL
                            : group == 18 ? WM_VIEW_EXPORT_PDF
                                          : WM_VIEW_EXPORT_BMP;
        const VoiceFlag flag = group == 17   ? VoiceFlag::ExportExcel
                               : group == 18 ? VoiceFlag::ExportPdf
                                             : VoiceFlag::ExportBmp;
        VoiceAction a = Hand(VoiceHandOver::SendViewMessage, message, flag);
        a.wParam = group == 17 ? 1 : 0;
        x.Answer(a);
        break;
    }
    case 21:
        x.Check(!s.realtime, "54627", kNotOperable);
        x.Check(DataPresent(s), "54604", "Please open a data file first");
        x.Answer(Post(ID_VIEW_ACTUALSIZE));
        break;
    case 22:
        x.Check(DataPresent(s), "54607", "No printing content, please open a data file first");
        x.Answer(Hand(VoiceHandOver::SendViewMessage, WM_VIEW_PRINT));
        break;
    case 23:
        x.Check(DataPresent(s), "54608", "No print preview content, please open a file first");
        x.Answer(Hand(VoiceHandOver::SendViewMessage, WM_VIEW_PRINT_PREVIEW));
        break;
    case 25: {
        x.Check(s.connected, "54609", "Please connect the device first");
        // Both user interfaces need this idle state; they differ in how they recognise a fitting
        // device and in the refusal text. In the new one, pane type 9 while idle passes, but pane
        // type 11 is refused with 54627.
        const bool idle = !s.realtime && s.opState == 2;
        if (NewUi(s)) {
            const int t = s.paneType;
            x.Check(idle && (t == 9 || t == 10 || t == 12 || t == 16 || t == 17), "54627", kNotOperable);
        } else {
            x.Check(idle && Enabled(s, "ID_CMD_K468VA"), "54623",
                    "The current device cannot execute this command");
        }
        x.Answer(Post(ID_CMD_K468VA));
        break;
    }
    case 26:
        x.Check(s.connected, "54609", "Please connect the device first");
        // The new interface decides by pane or device type, the classic one by the command's
        // enabled state. Either type is enough: device type 64 passes whatever the pane is.
        x.Check(NewUi(s) ? (s.paneType == 33 || s.deviceType == 64) : Enabled(s, "ID_CO2DATA"), "54623",
                "The current device cannot execute this command");
        x.Answer(Post(ID_CO2DATA));
        break;
    case 27:
        x.Check(s.connected, "54609", "Please connect the device first");
        x.Check(NewUi(s) ? PopupButton(s, "IDC_POPUP_MENU_BTN3") : Enabled(s, "ID_GPRS_SETUP"), "54623",
                "The current device cannot execute this command");
        x.Answer(Post(ID_GPRS_SETUP));
        break;
    // Both ask the command's own enable rule, as its menu item does: the
    // classic UI never builds the Options popup, so its presence says
    // nothing about whether the dialog can open.
    case 28:
        x.Check(s.connected, "54609", "Please connect the device first");
        x.Check(Enabled(s, "ID_GSM_ALARMSETUP"), "54623", "The current device cannot execute this command");
        x.Answer(Post(ID_GSM_ALARMSETUP));
        break;
    case 29:
        // No connection is asked for here or in group 30, so both can be used without a device.
        x.Check(Enabled(s, "ID_LOG_COMCONFIG"), "54627", kNotOperable);
        x.Answer(Hand(VoiceHandOver::PostFrameMessage, WM_FRAME_PORT_SETUP));
        break;
    case 30:
        x.Check(NewUi(s) ? (PopupButton(s, "IDC_POPUP_MENU_BTN5") || s.paneType == 20 || s.paneType == 17)
                         : Enabled(s, "ID_OTHERS_CF"),
                "54627", kNotOperable);
        x.Answer(Hand(VoiceHandOver::PostFrameMessage, WM_FRAME_CF_CONVERT));
        break;
    case 31:
        x.Check(s.connected, "54622", "The device is not connected and cannot execute this command");
        x.Answer(Post(ID_EXCEL_LEAD));
        break;
    case 32:
        // Groups 32 and 33 post the same ID_SERIAL_TRACE, so traceOn is all that tells opening
        // from closing. Without the check, asking to open a window that is already open would send
        // the same command that closes it.
        x.Check(!s.traceOn, "54625",
                "The serial port debugging window has been opened. You can say to close the serial port "
                "debugging window");
        x.Answer(Post(ID_SERIAL_TRACE));
        break;
    case 33:
        x.Check(s.traceOn, "54626",
                "The serial port debugging window has been closed. You can say to open the serial port "
                "debugging");
        x.Answer(Post(ID_SERIAL_TRACE));
        break;
    case 35:
        x.Check(!s.connected, "54610", "You can say:disconnect the device or disconnect the device");
        x.Check(!s.realtime, "54627", kNotOperable);
        // The only action that carries CommandActive; disconnecting in group 36 goes without a
        // flag.
        x.Answer(Run(ID_LOG_CONNECT, VoiceFlag::CommandActive));
        break;
    case 36:
        x.Check(s.connected, "54611", "The device has been disconnected from the Quenda software");
        x.Check(!s.realtime, "54627", kNotOperable);
        x.Answer(Run(ID_LOG_DISCONNECT));
        break;
    case 38:
        // Check returns false when the device is not connected, and the && then skips the block.
        // That matters because Refuse inside it would overwrite the connection text. With a
        // device, a disabled Start button and workMode 1, the user gets the Standby hint; any
        // other mode gets the plain refusal.
        if (x.Check(s.connected, "54611", "The device has been disconnected from the Quenda software") &&
            !s.recordButtons[0]) {
            // Already logging: the hint to say "Standby" instead.
            if (s.workMode == 1)
                x.Refuse(Text("54632", "You can say") + Text("52043", "Standby"));
            else
                x.Check(false, "54627", kRecordRefusal);
        }
        x.Answer(RecordOperation(ID_LOG_START));
        break;
    case 39:
        x.Check(s.connected, "54611", "The device has been disconnected from the Quenda software");
        x.Check(s.recordButtons[1], "54627", kRecordRefusal);
        x.Answer(RecordOperation(ID_LOG_STANDBY));
        break;
    case 40:
        x.Check(s.connected, "54611", "The device has been disconnected from the Quenda software");
        x.Check(s.recordButtons[2], "54627", kRecordRefusal);
        x.Answer(RecordOperation(ID_LOG_STOP));
        break;
    case 41:
        x.Check(s.connected, "54611", "The device has been disconnected from the Quenda software");
        // Unlike Start, Standby and Stop, this tests no popup button: a connection is enough.
        x.Answer(RecordOperation(ID_RESET));
        break;
    case 42:
        x.Answer(Post(ID_APP_ABOUT));
        break;
    case 43:
        x.Answer(Post(ID_UI_CLASSIC));
        break;
    case 44:
        x.Answer(Post(ID_UI_NEW));
        break;
    case 45:
        x.Answer(Hand(VoiceHandOver::PostPromptCommand, ID_VOICE_PROMPT_HIDE));
        break;
    case 46:
        x.Answer(Hand(VoiceHandOver::PostPromptCommand, ID_VOICE_PROMPT_SHOW));
        break;
    case 47:
        x.Answer(Hand(VoiceHandOver::PostPromptCommand, ID_SPEECH_OFF));
        break;
    case 51:
        // Groups 51 to 54 look their answer up under a fixed key instead of the spoken phrase, so
        // every wording in the group gets the same answer. The empty action hands nothing over.
        x.Answer({}, "可操控指令");
        break;
    case 52:
        x.Answer({}, "Controllable commands");
        break;
    case 53:
        x.Answer({}, "维瑞奥");
        break;
    case 54:
        x.Answer({}, kMakerName);
        break;
    case 57:
        // This text comes from the messages and not from the command table, so no table entry for
        // the phrase is looked up.
        x.Give(Text("54631", "There are currently no videos available for playback "));
        break;
    default: // categories, help and questions: the table answer only
        x.Answer();
        break;
    }
}

} // namespace

VoiceDecision DecideVoicePhrase(const std::string& phrase, const VoiceProgramState& state,
                                const VoiceAnswerOf& answerOf) {
    // The outcome starts as Handled and is changed only on the early returns below, so a refused
    // phrase counts as handled too.
    VoiceDecision d;
    d.trace = "[VoiceLogicCtrl_ThreadProc]";
    d.shown = phrase;
    const std::string prefix = Text("54601", "[Speech recognition]");
    // Both "unrecognized" phrases are caught before the table lookup, so they never reach a group.
    // spoken stays unset and nothing is said; the Chinese one also shows a request to repeat on a
    // second line.
    if (phrase == kUnrecognizedPhraseEn) {
        d.outcome = VoiceOutcome::Untouched;
        d.trace += prefix + phrase + "\r\n";
        return d;
    }
    if (phrase == kUnrecognizedPhraseZh) {
        d.outcome = VoiceOutcome::Untouched;
        d.trace += prefix + Text("54603", "Unrecognized") + "\r\n";
        d.shown = phrase + "\r\n" + Text("54602", "Unrecognized, please state what you want to do");
        return d;
    }
    const VoicePhraseGroup* group = FindVoicePhraseGroup(phrase);
    // Leaves group at 0 and shows the bare phrase, with nothing spoken.
    if (!group) {
        d.outcome = VoiceOutcome::Unmatched;
        d.trace += Text("54612", "[Non system instructions] [Speech recognition results] ") + phrase + "\r\n";
        return d;
    }
    Decider x(phrase, state, answerOf);
    if (group->kind == VoiceGroupKind::Opening) {
        // The announcement is set before anyone knows whether the target can be opened;
        // CheckVoiceOpening replaces it if not.
        x.d.spoken = Text("54629", "Opening ") + Text("54630", " One moment please") + "...";
        x.d.action.kind = VoiceHandOver::Open;
        x.d.action.target = answerOf(phrase);
    } else {
        DecideGroup(group->number, x);
    }
    d.group = group->number;
    // The fields are copied one by one because x.d has its own empty trace and default outcome,
    // which would wipe those set above.
    d.refused = x.d.refused;
    d.spoken = x.d.spoken;
    d.action = x.d.action;
    d.shown = phrase + "\r\n" + d.spoken.value_or(std::string());
    // Only questions and group 56 add the phrase to the trace; other matched groups leave just the
    // opening tag.
    if (group->kind == VoiceGroupKind::Question || group->number == 56)
        d.trace += Text("54601", "[Speech Recognition] ") + phrase + "\r\n";
    return d;
}

// Tries the text as a web address first and then as a file in each folder in turn; the first match
// wins. Blank text gives an empty result.
QString VoiceOpeningTarget(const std::string& text, const QStringList& folders) {
    const QString t = QString::fromStdString(text).trimmed();
    if (t.isEmpty()) return QString();
    const QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A text with another scheme, or a web address without a host, is not rejected here but goes
    // on to be looked up as a file name. A drive letter such as "C:" also parses as a scheme and
    // so reaches the file test.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid() &&
        !url.host().isEmpty())
        return url.toString();
    // A file: it must resolve, links followed, to a file inside a folder.
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString root = QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath is empty for a folder that does not exist. With an empty root the
        // prefix test below would shrink to "/" and accept files from anywhere on a system with
        // such paths.
        if (root.isEmpty()) continue;
        const QFileInfo file(QDir::isAbsolutePath(t) ? t : QDir(folder).filePath(t));
        // Resolves ".." and links before the comparison, so a name that starts inside the folder
        // but leads out of it fails the prefix test.
        const QString canonical = file.canonicalFilePath();
        // The added slash keeps siblings out: root "/data/app" accepts "/data/app/a.pdf" but not
        // "/data/app2/a.pdf". isFile leaves out directories.
        if (!canonical.isEmpty() && file.isFile() && canonical.startsWith(root + QLatin1Char('/')))
            return QUrl::fromLocalFile(canonical).toString();
    }
    return QString();
}

// Call it once per decision: an accepted file becomes a file URL, which a second pass would look
// up as a file name and refuse.
void CheckVoiceOpening(VoiceDecision& decision, const std::string& phrase, const QStringList& folders) {
    if (decision.action.kind != VoiceHandOver::Open) return;
    decision.action.target = VoiceOpeningTarget(decision.action.target, folders).toStdString();
    if (!decision.action.target.empty()) return;
    // Resetting the whole action turns its kind from Open to None, so nothing is handed over after
    // the refusal is spoken.
    decision.action = {};
    decision.refused = true;
    decision.spoken =
        Text("59331", "Nothing was opened: the voice command table gives no web address or file "
                      "of the program for this phrase");
    decision.shown = phrase + "\r\n" + *decision.spoken;
}

// Each state is 1 or 0. chTypes must hold at least chNum entries, or 17 if chNum is larger; it is
// not read when chNum is 0.
std::array<int, 6> PopupLevelStates(const VoiceProgramState& s, uint32_t chNum, const uint8_t* chTypes) {
    // Stays true when there are no channels. Types 0, 0, 3 make it false, and the fifth state then
    // depends on the pane type alone.
    bool allPlain = true;
    for (uint32_t i = 0; i < chNum && i < 17; ++i)
        if (chTypes[i] != 0) allPlain = false;
    std::array<int, 6> states{};
    // The same idle condition as for voice group 25, but without its pane types or enabled test.
    states[0] = s.connected && !s.realtime && s.opState == 2;
    states[1] = s.connected && s.deviceType == 64;
    states[2] = s.connected && (s.paneType == 7 || s.paneType == 19 || s.paneType == 24);
    states[3] = s.connected;
    states[4] = (s.logNum > 0 && allPlain) || s.paneType == 20 || s.paneType == 17;
    // The only state that does not need a connected device: logged data with plain channels is
    // enough, or one of the two pane types.
    states[5] = s.connected;
    return states;
}
