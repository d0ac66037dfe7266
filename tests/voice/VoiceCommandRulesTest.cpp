// Phrases in both languages against a given program state: which command
// runs and how, what is refused, and the text spoken and shown, for every
// group of the phrase table.
#include "voice/VoiceCommandRules.h"
#include "app/ResourceIds.h"
#include "display/ViewMessages.h"
#include "support/TempProgramFolder.h"
#include "voice/VoicePhraseTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <set>

#include <gtest/gtest.h>

namespace {

using H = VoiceHandOver;

// Takes the place of the answer table. The result contains the key that was asked for, so a test
// can tell which entry the rules looked up, even where that key is not the spoken phrase.
std::string AnswerOf(const std::string& phrase) {
    return "answer of " + phrase;
}

// Program states the cases start from.
VoiceProgramState Idle() {
    // The default state counts as not connected and without data: the cases expect the
    // connect-first and open-a-file-first refusals from it.
    return {};
}

// A connected device with most commands enabled. ID_GSM_ALARMSETUP and the record buttons are left
// out on purpose of the cases: GSM setup, start and standby are expected to be refused from this
// state until a case adds them.
VoiceProgramState Connected() {
    VoiceProgramState s;
    s.connected = true;
    s.opState = 2;
    s.workMode = 2;
    for (const char* key : {"ID_COMM_PROPERTY", "ID_VIEW_QUERY", "ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO",
                            "ID_COMM_REALTIME", "ID_COMM_STOPREAL", "ID_CMD_K468VA", "ID_CO2DATA",
                            "ID_GPRS_SETUP", "ID_LOG_COMCONFIG", "ID_OTHERS_CF"})
        s.enabled[key] = true;
    return s;
}

// Takes the state by value and returns the changed copy, so shared states such as c and data stay
// as they were for the next case.
template <typename F> VoiceProgramState With(VoiceProgramState s, F change) {
    change(s);
    return s;
}

// Filled by position, and the trailing members have defaults: a row that ends after "=" expects
// the table answer, no hand-over and no refusal.
struct PhraseCase {
    std::string phrase;
    VoiceProgramState state;
    // The number the decision must report for the phrase. Groups start at 1 here; 0 is what an
    // unmatched phrase gives.
    int group;
    // Expected: the spoken text ("" nothing spoken; "=" the table answer
    // of the phrase), the hand-over and whether it is a refusal.
    std::string spoken;
    // Also selects what the test compares: for Open it is the action's target, for the other kinds
    // the id.
    H kind = H::None;
    // A command, system command or message number, depending on kind. It stays 0 when nothing is
    // handed over.
    int id = 0;
    // Kept apart from kind, because None alone does not mean a refusal: "Stop" without sampling is
    // answered normally and hands nothing over.
    bool refused = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PhraseCase. Failures then name the phrase instead of dumping bytes.
void PrintTo(const PhraseCase& c, std::ostream* os) {
    *os << c.phrase;
}

// These texts are compared whole with what is spoken, so a change of wording in the rules must be
// repeated here.
const std::string kNotOperable = "This command is currently not operable";
const std::string kRecordRefusal = "The current cannot execute this command";
const std::string kNoData = "Please open a data file first";
const std::string kConnectFirst = "Please connect the device first";
const std::string kWrongDevice = "The current device cannot execute this command";
// This and the next text differ in one word, and the group decides which is used: system settings
// and data import say "execute", real-time start and stop say "operate".
const std::string kNotConnectedExecute = "The device is not connected and cannot execute this command";
const std::string kNotConnectedOperate = "The device is not connected and cannot operate this command";
const std::string kDisconnected = "The device has been disconnected from the Quenda software";

// Several rows for one group show which check comes first. "GSM设置" from an idle state is refused
// with the connect-first text even though its command is enabled, so the connection is checked
// before the enable map. A new group in the phrase table needs at least one row here, or
// EveryGroupHasACase fails.
std::vector<PhraseCase> Cases() {
    const VoiceProgramState c = Connected();
    // A log count alone is enough for export, print and curve reset. The accepted rows for "数据列表"
    // and "导出BMP" use dataFileState and fileLoaded instead, to cover the other ways of having
    // data.
    const VoiceProgramState data = With(Idle(), [](auto& s) { s.logNum = 5; });
    // Sampling blocks query, curve reset and disconnect although the connection is up, and it is
    // the state in which the stop command is really posted.
    const VoiceProgramState realtime = With(c, [](auto& s) { s.realtime = true; });
    // The same phrase can follow other rules under this style. "GPRS Set" runs from c, but from
    // newUi(c) it is refused until popupButtons holds IDC_POPUP_MENU_BTN3, although ID_GPRS_SETUP
    // is enabled in both.
    const auto newUi = [](VoiceProgramState s) {
        s.uiStyle = 1;
        return s;
    };
    // Erases the key instead of storing false: the rows expect an absent entry to count as not
    // enabled. Erasing a key that is not there does nothing.
    const auto disabled = [](VoiceProgramState s, const char* key) {
        s.enabled.erase(key);
        return s;
    };
    // Adds a key that the starting state lacks. With Idle() it separates the rules: port setup
    // then runs without a connection, while GSM setup still asks for one.
    const auto enabled = [](VoiceProgramState s, const char* key) {
        s.enabled[key] = true;
        return s;
    };
    // Rows that differ in one condition pin the reason for a refusal. For group 11, realtime still
    // has ID_VIEW_QUERY enabled, so "not operable" comes from sampling alone, while removing the
    // key gives the no-data text. Where the spoken text is written out as "answer of ...", the
    // rules look up another key than the phrase: "声控关键词" must fetch the entry "可操控指令".
    return {
        // Window and file commands.
        {"Exit Quenda", Idle(), 1, "=", H::SystemCommand, SC_CLOSE},
        {"关闭Quenda", Idle(), 1, "=", H::SystemCommand, SC_CLOSE},
        {"Maximize window", Idle(), 2, "=", H::SystemCommand, SC_MAXIMIZE},
        {"窗口缩小", Idle(), 3, "=", H::SystemCommand, SC_RESTORE},
        {"Minimize", Idle(), 4, "=", H::SystemCommand, SC_MINIMIZE},
        {"System settings", Idle(), 5, kNotConnectedExecute, H::None, 0, true},
        {"系统设置", disabled(c, "ID_COMM_PROPERTY"), 5, kNotOperable, H::None, 0, true},
        {"System settings", c, 5, "=", H::SendCommand, ID_COMM_PROPERTY},
        {"文件操作", Idle(), 6, "="},
        {"Open file", Idle(), 7, "=", H::SendCommand, ID_FILE_OPEN},
        {"文件列表", Idle(), 8, "=", H::PostCommand, ID_LOG_FILELIST},
        {"Data center", Idle(), 9, "="},
        {"Data list", Idle(), 10, kNoData, H::None, 0, true},
        {"数据列表", With(Idle(), [](auto& s) { s.dataFileState = 1004; }), 10, "=", H::PostCommand,
         ID_LOG_DATALIST},
        {"Query", realtime, 11, kNotOperable, H::None, 0, true},
        {"查询数据", disabled(c, "ID_VIEW_QUERY"), 11, kNoData, H::None, 0, true},
        {"Data query", c, 11, "=", H::PostCommand, ID_VIEW_QUERY},
        // Logger operations.
        {"Download data", Idle(), 12, kConnectFirst, H::None, 0, true},
        {"下载数据", disabled(c, "ID_LOG_DOWN_AUTO"), 12, kNotOperable, H::None, 0, true},
        {"Start downloading data", c, 12, "=", H::PostCommand, ID_LOG_DOWN_AUTO},
        {"删除数据", Idle(), 13, kConnectFirst, H::None, 0, true},
        {"Delete data", c, 13, "=", H::RunOperation, ID_LOG_DEL_AUTO},
        {"Collect real-time data", Idle(), 14, kNotConnectedOperate, H::None, 0, true},
        {"实时数据曲线", disabled(c, "ID_COMM_REALTIME"), 14, kNotOperable, H::None, 0, true},
        {"Real-time", c, 14, "=", H::RunOperation, ID_COMM_REALTIME},
        {"Stop", c, 15, "="}, // nothing samples: answered, nothing posted
        {"停止实时数据采集", realtime, 15, "=", H::PostCommand, ID_COMM_STOPREAL},
        {"Stop real-time curve", Idle(), 15, kNotConnectedOperate, H::None, 0, true},
        // Data output.
        {"数据导出", Idle(), 16, "="},
        {"Export Excel", Idle(), 17, kNoData, H::None, 0, true},
        {"导出到Excel", data, 17, "=", H::SendViewMessage, WM_VIEW_EXPORT_EXCEL},
        {"Export to PDF", data, 18, "=", H::SendViewMessage, WM_VIEW_EXPORT_PDF},
        {"导出BMP", With(Idle(), [](auto& s) { s.fileLoaded = true; }), 19, "=", H::SendViewMessage,
         WM_VIEW_EXPORT_BMP},
        {"Operations", Idle(), 20, "="},
        {"Reset curves", With(realtime, [](auto& s) { s.logNum = 3; }), 21, kNotOperable, H::None, 0, true},
        {"曲线复位", Idle(), 21, kNoData, H::None, 0, true},
        {"Curves graph Reset", data, 21, "=", H::PostCommand, ID_VIEW_ACTUALSIZE},
        {"Print", Idle(), 22, "No printing content, please open a data file first", H::None, 0, true},
        {"打印曲线图", data, 22, "=", H::SendViewMessage, WM_VIEW_PRINT},
        {"打印预览", Idle(), 23, "No print preview content, please open a file first", H::None, 0, true},
        {"Print preview", data, 23, "=", H::SendViewMessage, WM_VIEW_PRINT_PREVIEW},
        // Setup commands.
        {"选项", Idle(), 24, "="},
        {"K468VA设置", Idle(), 25, kConnectFirst, H::None, 0, true},
        // The new UI looks at the family, not at the command-enabled map.
        {"K468设置",
         With(newUi(Connected()),
              [](auto& s) {
                  // Accepted with 12, while the following row has 1 and is refused although its
                  // map still contains the command.
                  s.paneType = 12;
                  // Connected() put ID_CMD_K468VA into the map. Left there, it would let this row
                  // pass even if the rule read the map.
                  s.enabled.clear();
              }),
         25, "=", H::PostCommand, ID_CMD_K468VA},
        {"K four six eight Set", With(newUi(c), [](auto& s) { s.paneType = 1; }), 25, kNotOperable, H::None,
         0, true},
        {"K four six eight VA Set", disabled(c, "ID_CMD_K468VA"), 25, kWrongDevice, H::None, 0, true},
        {"K468VA设置", c, 25, "=", H::PostCommand, ID_CMD_K468VA},
        {"K804校准", With(newUi(c), [](auto& s) { s.deviceType = 64; }), 26, "=", H::PostCommand, ID_CO2DATA},
        {"K eight zero four Calibration", disabled(c, "ID_CO2DATA"), 26, kWrongDevice, H::None, 0, true},
        {"GPRS Set", newUi(c), 27, kWrongDevice, H::None, 0, true},
        {"GPRS设置", With(newUi(c), [](auto& s) { s.popupButtons["IDC_POPUP_MENU_BTN3"] = true; }), 27, "=",
         H::PostCommand, ID_GPRS_SETUP},
        {"GPRS Set", c, 27, "=", H::PostCommand, ID_GPRS_SETUP},
        // GSM and port setup ask their commands' enable rules in both UIs;
        // no popup has to exist (the classic UI never builds one).
        {"GSM设置", c, 28, kWrongDevice, H::None, 0, true},
        {"GSM Set", enabled(c, "ID_GSM_ALARMSETUP"), 28, "=", H::PostCommand, ID_GSM_ALARMSETUP},
        {"GSM Set", enabled(newUi(c), "ID_GSM_ALARMSETUP"), 28, "=", H::PostCommand, ID_GSM_ALARMSETUP},
        {"GSM设置", enabled(Idle(), "ID_GSM_ALARMSETUP"), 28, kConnectFirst, H::None, 0, true},
        {"Port set", enabled(Idle(), "ID_LOG_COMCONFIG"), 29, "=", H::PostFrameMessage, WM_FRAME_PORT_SETUP},
        {"COM口设置", enabled(newUi(Idle()), "ID_LOG_COMCONFIG"), 29, "=", H::PostFrameMessage,
         WM_FRAME_PORT_SETUP},
        {"Serial port set", disabled(c, "ID_LOG_COMCONFIG"), 29, kNotOperable, H::None, 0, true},
        {"COM set", newUi(Idle()), 29, kNotOperable, H::None, 0, true},
        {"Fahrenheit", With(newUi(Idle()), [](auto& s) { s.paneType = 20; }), 30, "=", H::PostFrameMessage,
         WM_FRAME_CF_CONVERT},
        {"cf转换", Idle(), 30, kNotOperable, H::None, 0, true},
        {"CF switch", c, 30, "=", H::PostFrameMessage, WM_FRAME_CF_CONVERT},
        {"数据导入", Idle(), 31, kNotConnectedExecute, H::None, 0, true},
        {"Data import", c, 31, "=", H::PostCommand, ID_EXCEL_LEAD},
        {"Serial debugging", With(Idle(), [](auto& s) { s.traceOn = true; }), 32,
         "The serial port debugging window has been opened. You can say to close the serial port debugging "
         "window",
         H::None, 0, true},
        {"打开串口调试", Idle(), 32, "=", H::PostCommand, ID_SERIAL_TRACE},
        {"Close serial debugging window", Idle(), 33,
         "The serial port debugging window has been closed. You can say to open the serial port debugging",
         H::None, 0, true},
        {"关闭串口调试", With(Idle(), [](auto& s) { s.traceOn = true; }), 33, "=", H::PostCommand,
         ID_SERIAL_TRACE},
        // Connection and record operations.
        {"Communication related", Idle(), 34, "="},
        {"连接设备", c, 35, "You can say:disconnect the device or disconnect the device", H::None, 0, true},
        {"Connecting recorder", Idle(), 35, "=", H::RunOperation, ID_LOG_CONNECT},
        {"断开设备连接", Idle(), 36, kDisconnected, H::None, 0, true},
        {"Disconnect", realtime, 36, kNotOperable, H::None, 0, true},
        {"Disconnect recorder", c, 36, "=", H::RunOperation, ID_LOG_DISCONNECT},
        {"记录操作", Idle(), 37, "="},
        {"Start recording", Idle(), 38, kDisconnected, H::None, 0, true},
        // Logging already, without a usable Start button: the hint.
        {"启动记录", With(c, [](auto& s) { s.workMode = 1; }), 38, "You can sayStandby", H::None, 0, true},
        {"Start recording", c, 38, kRecordRefusal, H::None, 0, true},
        {"Start recording", With(c, [](auto& s) { s.recordButtons[0] = true; }), 38, "=", H::RunOperation,
         ID_LOG_START},
        {"待机", c, 39, kRecordRefusal, H::None, 0, true},
        {"Standby", With(c, [](auto& s) { s.recordButtons[1] = true; }), 39, "=", H::RunOperation,
         ID_LOG_STANDBY},
        {"停止记录", With(c, [](auto& s) { s.recordButtons[2] = true; }), 40, "=", H::RunOperation,
         ID_LOG_STOP},
        {"Factory reset", Idle(), 41, kDisconnected, H::None, 0, true},
        {"恢复出厂设置", c, 41, "=", H::RunOperation, ID_RESET},
        // Program and voice prompt box.
        {"About quenda", Idle(), 42, "=", H::PostCommand, ID_APP_ABOUT},
        {"关于", Idle(), 42, "=", H::PostCommand, ID_APP_ABOUT},
        {"切换到经典界面", Idle(), 43, "=", H::PostCommand, ID_UI_CLASSIC},
        {"Switch to New UI", Idle(), 44, "=", H::PostCommand, ID_UI_NEW},
        {"Hide the voice prompt", Idle(), 45, "=", H::PostPromptCommand, ID_VOICE_PROMPT_HIDE},
        {"显示语音提示框", Idle(), 46, "=", H::PostPromptCommand, ID_VOICE_PROMPT_SHOW},
        {"Turn off Mike", Idle(), 47, "=", H::PostPromptCommand, ID_SPEECH_OFF},
        {"我需要帮助", Idle(), 48, "="},
        // Questions, answered from the table.
        {"如何连接记录仪", c, 49, "="},
        {"What is PDF mean", Idle(), 50, "="},
        {"Voice key words", Idle(), 50, "="},
        {"声控关键词", Idle(), 51, "answer of 可操控指令"},
        {"Voice contral key words", Idle(), 52, "answer of Controllable commands"},
        {"杭州维瑞奥简介", Idle(), 53, "answer of 维瑞奥"},
        {"Vireo profile", Idle(), 54, "answer of Vireo"},
        // Openings and the Chinese video phrases.
        {"维瑞奥官网", Idle(), 55, "Opening  One moment please...", H::Open},
        {"Hangzhou Vireo company English website", Idle(), 56, "Opening  One moment please...", H::Open},
        {"播放维瑞奥视频", Idle(), 57, "There are currently no videos available for playback "},
        {"Play Vireo video", Idle(), 58, "Opening  One moment please...", H::Open},
    };
}

// Used only by the TEST_P below, which runs as Table/VoicePhrases. The plain TESTs that share the
// name do not derive from this class.
class VoicePhrases : public ::testing::TestWithParam<PhraseCase> {};

// Decides each row from the phrase, the state and the lookup alone, then compares the complete
// decision. Nothing is executed, so rows such as closing the program or resetting the device only
// have their hand-over inspected.
TEST_P(VoicePhrases, RunRefuseAnswerAndShow) {
    const PhraseCase& c = GetParam();
    const VoiceDecision d = DecideVoicePhrase(c.phrase, c.state, AnswerOf);
    EXPECT_EQ(d.group, c.group);
    EXPECT_EQ(d.refused, c.refused);
    // "=" becomes the lookup result for the phrase: "Open file" expects "answer of Open file".
    // Other texts are taken literally.
    const std::string spoken = c.spoken == "=" ? AnswerOf(c.phrase) : c.spoken;
    // Has to be an ASSERT, because the next line dereferences the optional and must not be reached
    // when it is empty.
    ASSERT_TRUE(d.spoken.has_value());
    EXPECT_EQ(*d.spoken, spoken);
    // The display repeats the phrase and puts the spoken text on a second line, for refusals as
    // well as for answers.
    EXPECT_EQ(d.shown, c.phrase + "\r\n" + spoken);
    EXPECT_EQ(d.action.kind, c.kind);
    if (c.kind == H::Open) {
        // For an opening the table answer is what to open, not what to say. The spoken text is the
        // fixed "Opening" sentence, so both are checked separately.
        EXPECT_EQ(d.action.target, AnswerOf(c.phrase));
    } else {
        // Checked for refusals too: their expected id is 0, so a refused phrase may not leave a
        // command number behind.
        EXPECT_EQ(d.action.id, c.id);
    }
    // Every matched phrase, refused or not, leaves recognition paused.
    EXPECT_EQ(d.outcome, VoiceOutcome::Handled);
}

// Named by index because test names must be unique and made of plain letters, digits and
// underscores, while the phrases contain blanks and Chinese and some occur more than once.
// Inserting a row shifts the names of those after it.
INSTANTIATE_TEST_SUITE_P(Table, VoicePhrases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// Compares the phrase table with the rows above, so a group added to the table without a case is
// reported. That a row's phrase really belongs to its group is checked by RunRefuseAnswerAndShow.
TEST(VoicePhraseTable, EveryGroupHasACase) {
    std::set<int> covered;
    for (const PhraseCase& c : Cases())
        covered.insert(c.group);
    for (const VoicePhraseGroup& g : VoicePhraseGroups())
        EXPECT_TRUE(covered.count(g.number)) << g.number << " " << g.name;
}

// Covers the parts of an action that PhraseCase has no member for: the flag, wParam, the delay and
// the hiding of the record popups.
TEST(VoicePhrases, FlagsDelaysAndPopupsGoWithTheirCommands) {
    const VoiceProgramState data = With(Idle(), [](auto& s) { s.logNum = 1; });
    struct Case {
        std::string phrase;
        VoiceProgramState state;
        VoiceFlag flag;
        // Among these rows only the Excel export carries 1; the PDF and picture exports have 0 and
        // differ by their flag.
        int wParam;
        // Milliseconds. Only the exit row expects a delay.
        int delayMs;
        bool hidePopups;
    };
    // Each state must let its command through, since a refused phrase hands nothing over:
    // "Connect" therefore starts idle and "Factory reset" connected. "Print" is the counterpart to
    // the exports, a view message as well but with no flag.
    const Case cases[] = {
        {"Export Excel", data, VoiceFlag::ExportExcel, 1, 0, false},
        {"导出PDF", data, VoiceFlag::ExportPdf, 0, 0, false},
        {"Export picture", data, VoiceFlag::ExportBmp, 0, 0, false},
        {"Connect", Idle(), VoiceFlag::CommandActive, 0, 0, false},
        {"Exit Quenda", Idle(), VoiceFlag::None, 0, 500, false},
        {"Factory reset", Connected(), VoiceFlag::None, 0, 0, true},
        {"Print", data, VoiceFlag::None, 0, 0, false},
    };
    // The checks do not stop the loop, so the phrase is added to each message to show which row
    // failed.
    for (const Case& c : cases) {
        const VoiceDecision d = DecideVoicePhrase(c.phrase, c.state, AnswerOf);
        EXPECT_EQ(d.action.flag, c.flag) << c.phrase;
        EXPECT_EQ(d.action.wParam, c.wParam) << c.phrase;
        EXPECT_EQ(d.action.delayMs, c.delayMs) << c.phrase;
        EXPECT_EQ(d.action.hideRecordPopups, c.hidePopups) << c.phrase;
    }
}

// Uses the connected state, so a missing connection cannot be the reason that nothing runs.
TEST(VoicePhrases, UnmatchedAndUnrecognizedPhrasesOnlyEcho) {
    struct Case {
        std::string phrase;
        VoiceOutcome outcome;
        std::string shown;
    };
    // Unmatched and Untouched are separate outcomes, and neither is the Handled of a matched
    // phrase. "About quenda" with a capital is matched in Cases(), which makes the first row a
    // test of case alone. Of the two unrecognised markers, only the Chinese one gets a second
    // line.
    const Case cases[] = {
        {"about quenda", VoiceOutcome::Unmatched, "about quenda"}, // case matters
        {"Exit Quenda ", VoiceOutcome::Unmatched, "Exit Quenda "}, // so does a blank
        {"最大", VoiceOutcome::Unmatched, "最大"},                 // no part of a form
        {"Unrecognized", VoiceOutcome::Untouched, "Unrecognized"},
        {"未识别", VoiceOutcome::Untouched, "未识别\r\nUnrecognized, please state what you want to do"},
    };
    for (const Case& c : cases) {
        const VoiceDecision d = DecideVoicePhrase(c.phrase, Connected(), AnswerOf);
        EXPECT_EQ(d.outcome, c.outcome) << c.phrase;
        EXPECT_EQ(d.group, 0) << c.phrase;
        // No value at all, unlike a matched phrase with an empty answer, which still gets its line
        // break in the display.
        EXPECT_FALSE(d.spoken.has_value()) << c.phrase;
        EXPECT_EQ(d.shown, c.shown) << c.phrase;
        EXPECT_EQ(d.action.kind, H::None) << c.phrase;
    }
}

// An empty table answer leaves the line break with nothing after it, but must not keep the command
// from being handed over.
TEST(VoicePhrases, APhraseWithoutAnAnswerStillRuns) {
    const VoiceDecision d =
        DecideVoicePhrase("Maximize", Idle(), [](const std::string&) { return std::string(); });
    EXPECT_EQ(d.shown, "Maximize\r\n");
    EXPECT_EQ(d.action.kind, H::SystemCommand);
}

// Checks the rule twice: first VoiceOpeningTarget on single texts, then CheckVoiceOpening on a
// finished decision. The files involved really exist, so the rows that point to them are refused
// for where they lie and not because they are missing.
TEST(VoiceOpenings, OnlyWebAddressesAndFilesOfTheProgramAreOpened) {
    TempProgramFolder folder;
    QDir().mkpath(folder.File("video"));
    folder.Write("video/vireo.mp4", "video");
    // Must live until the checks are done, because its destructor deletes the folder together with
    // the file in it.
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.txt");
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link's own path lies inside the program folder and only its destination is outside, so
    // comparing the path text would not be enough to refuse it.
    QFile::link(secret, folder.File("video/link.mp4"));
    const QStringList folders{folder.Path()};
    struct Case {
        std::string text;
        QString opened; // "" nothing
    };
    const Case cases[] = {
        {"https://www.vireo.example/", "https://www.vireo.example/"},
        {"http://www.vireo.example/video", "http://www.vireo.example/video"},
        {"video/vireo.mp4",
         QUrl::fromLocalFile(QFileInfo(folder.File("video/vireo.mp4")).canonicalFilePath()).toString()},
        {"video/missing.mp4", ""},
        {"video/link.mp4", ""}, // leads out of the folder
        {"../" + QFileInfo(outside.path()).fileName().toStdString() + "/secret.txt", ""},
        {secret.toStdString(), ""},
        {"file://" + secret.toStdString(), ""},
        {"/bin/sh", ""},
        {"calc.exe", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoiceOpeningTarget(c.text, folders), c.opened) << c.text;

    // A refused opening says so instead of announcing it.
    VoiceDecision d =
        DecideVoicePhrase("Vireo website", Idle(), [](const std::string&) { return "/bin/sh"; });
    // Works on the decision in place and therefore comes after DecideVoicePhrase, which only
    // copies the table answer into the action. Here that answer is a path outside the folders, so
    // the hand-over is withdrawn and both the spoken and the shown text are replaced.
    CheckVoiceOpening(d, "Vireo website", folders);
    EXPECT_TRUE(d.refused);
    EXPECT_EQ(d.action.kind, H::None);
    EXPECT_EQ(*d.spoken, "Nothing was opened: the voice command table gives no web address or file of the "
                         "program for this phrase");
    EXPECT_EQ(d.shown, "Vireo website\r\n" + *d.spoken);
}

// Compares all six states at once for several connections and channel sets. In these rows the
// fourth and sixth are 1 exactly when connected, and the fifth is 1 only without a connection.
TEST(PopupLevelStates, FollowTheConnectionAndTheChannels) {
    const uint8_t plain[3] = {0, 0, 0};
    // Differs from plain in the middle channel only, so a rule that looked at just the first
    // channel would not notice it.
    const uint8_t humidity[3] = {0, 1, 0};
    const VoiceProgramState c = Connected();
    struct Case {
        VoiceProgramState state;
        // Points to one of the two arrays above, which outlive the loop; the length is passed
        // separately.
        const uint8_t* types;
        std::array<int, 6> states;
    };
    // The second and third rows have the same state and differ only in the channel types: with
    // logNum 4 the fifth state is 1 for plain and 0 for humidity. The last row gets it back to 1
    // with the humidity channels through paneType 17, without any logs.
    const Case cases[] = {
        {Idle(), plain, {0, 0, 0, 0, 0, 0}},
        {With(Idle(), [](auto& s) { s.logNum = 4; }), plain, {0, 0, 0, 0, 1, 0}},
        {With(Idle(), [](auto& s) { s.logNum = 4; }), humidity, {0, 0, 0, 0, 0, 0}},
        {c, plain, {1, 0, 0, 1, 0, 1}},
        {With(c,
              [](auto& s) {
                  // Three fields and the channel types change together against the row before: the
                  // first state drops to 0 and the second and third rise to 1. The row fixes the
                  // combined result, not which field causes which state.
                  s.realtime = true;
                  s.deviceType = 64;
                  s.paneType = 19;
              }),
         humidity,
         {0, 1, 1, 1, 0, 1}},
        {With(Idle(), [](auto& s) { s.paneType = 17; }), humidity, {0, 0, 0, 0, 1, 0}},
    };
    // The 3 is the length of both type arrays and has to change with them.
    for (const Case& k : cases)
        EXPECT_EQ(PopupLevelStates(k.state, 3, k.types), k.states);
}

} // namespace
