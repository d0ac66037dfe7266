/*
 * Holds the spoken vocabulary as one list of numbered groups and answers questions about a phrase
 * by finding its group. BuildGroups makes the list on first use, and VoicePhraseGroups hands out
 * that single copy. VoicePhraseForms flattens it into the phrases of one language, while
 * FindVoicePhraseGroup goes the other way, from a phrase back to its group. The checks for firm,
 * destructive, opposite and guarded commands compare only the group number with fixed sets, so
 * these numbers tie the table to the rules below it.
 */
#include "voice/VoicePhraseTable.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using K = VoiceGroupKind;

// The maker phrases are ours to choose: the short name 维瑞奥 / "Vireo",
// the company "维瑞奥仪器有限公司" / "Vireo Instruments", the city 杭州 / "Hangzhou".
std::vector<std::string> ChineseWebSitePhrases() {
    // Builds each combination of city, company and site word: 2 x 2 x 6 = 24 forms. The site word
    // changes fastest and the city slowest, so the last form is "杭州维瑞奥公司英文网站". Chinese needs no
    // separator, so the parts are simply joined.
    std::vector<std::string> forms;
    for (const char* city : {"", "杭州"})
        for (const char* company : {"", "公司"})
            for (const char* site : {"官网", "网站", "中文官网", "英文官网", "中文网站", "英文网站"})
                forms.push_back(std::string(city) + "维瑞奥" + company + site);
    return forms;
}

std::vector<std::string> EnglishWebSitePhrases() {
    // Gives 4 x 6 = 24 forms, from "Vireo official website" to "Hangzhou Vireo company English
    // website". City and company are written into the maker strings here, so that exactly one
    // space is added, between maker and site.
    std::vector<std::string> forms;
    for (const char* maker : {"Vireo", "Vireo company", "Hangzhou Vireo", "Hangzhou Vireo company"})
        for (const char* site : {"official website", "website", "Chinese official website",
                                 "English official website", "Chinese website", "English website"})
            forms.push_back(std::string(maker) + " " + site);
    return forms;
}

// The numbers are keys, not just labels: the sets in NeedsFirmConfidence, OppositeGroups and
// IsDestructiveCommand repeat them. Renumbering a group or inserting one in the middle means
// changing those sets too, or a check will silently apply to another command. From group 49 on, a
// group serves one language and leaves the other list empty, so the Chinese and English forms of a
// subject have separate numbers, such as 57 and 58 for the video.
std::vector<VoicePhraseGroup> BuildGroups() {
    return {
        // Window and file commands.
        {1, "exit", K::Command, {"退出Quenda", "关闭Quenda"}, {"Exit Quenda", "Close Quenda"}},
        {2,
         "maximise",
         K::Command,
         {"最大化", "最大化窗口", "窗口最大化"},
         {"Maximize", "Maximize window", "Window maximizing"}},
        {3,
         "restore",
         K::Command,
         {"缩小", "缩小窗口", "窗口缩小"},
         {"Zoom out", "Zoom out the window", "Window Zoom out"}},
        {4,
         "minimise",
         K::Command,
         {"最小化", "最小化窗口", "窗口最小化"},
         {"Minimize", "Minimize windows", "Window minimizing"}},
        {5, "system settings", K::Command, {"系统设置"}, {"System settings"}},
        {6, "file operations", K::Category, {"文件操作"}, {"File Operations"}},
        {7, "open file", K::Command, {"打开文件"}, {"Open file"}},
        {8, "file list", K::Command, {"文件列表"}, {"File list"}},
        {9, "data center", K::Category, {"数据中心"}, {"Data center"}},
        {10, "data list", K::Command, {"数据列表"}, {"Data list"}},
        {11, "query", K::Command, {"查询", "查询数据", "数据查询"}, {"Query", "Data query", "Query data"}},
        // Logger operations.
        {12,
         "download",
         K::Command,
         {"下载数据", "开始下载数据"},
         {"Download data", "Start downloading data"}},
        {13, "delete", K::Command, {"数据删除", "删除数据"}, {"Delete data", "Data delete"}},
        {14,
         "real-time",
         K::Command,
         {"实时", "实时数据", "实时数据下载", "下载实时数据", "实时数据采集", "采集实时数据", "实时数据曲线"},
         {"Real-time", "Real-time data", "Real-time data downloading", "Download Real-time data",
          "Real-time data collection", "Collect real-time data", "Real-time data curves"}},
        {15,
         "stop real-time",
         K::Command,
         {"停止", "停止实时数据显示", "停止实时曲线", "停止实时数据下载", "停止实时数据采集"},
         {"Stop", "Stop real-time data display", "Stop real-time curve", "Stop real-time data download",
          "Stop real-time data collection"}},
        // Data output.
        {16, "data export", K::Category, {"数据导出"}, {"Data export"}},
        {17, "export Excel", K::Command, {"导出Excel", "导出到Excel"}, {"Export Excel", "Export to Excel"}},
        {18, "export PDF", K::Command, {"导出PDF", "导出到PDF"}, {"Export PDF", "Export to PDF"}},
        {19,
         "export picture",
         K::Command,
         {"导出图片", "导出到图片", "导出BMP", "导出到BMP"},
         {"Export picture", "Export to picture", "Export BMP", "Export to BMP"}},
        {20, "operations", K::Category, {"业务操作"}, {"Operations"}},
        {21,
         "reset curves",
         K::Command,
         {"复位", "曲线复位", "复位曲线", "复位曲线图", "曲线图复位"},
         {"Reset", "Graph reset", "Reset curves", "Reset curves graph", "Curves graph Reset"}},
        {22,
         "print",
         K::Command,
         {"打印", "打印曲线图", "曲线图打印"},
         {"Print", "Print curves graph", "Curves Graph Printing"}},
        {23, "print preview", K::Command, {"打印预览"}, {"Print preview"}},
        // Setup commands.
        {24, "options", K::Category, {"选项"}, {"Options"}},
        {25,
         "K468 analog input setup",
         K::Command,
         {"K468VA设置", "K468设置"},
         {"K four six eight VA Set", "K four six eight Set"}},
        {26, "K804 calibration", K::Command, {"K804校准"}, {"K eight zero four Calibration"}},
        {27, "GPRS setup", K::Command, {"GPRS设置"}, {"GPRS Set"}},
        {28, "GSM setup", K::Command, {"GSM设置"}, {"GSM Set"}},
        {29,
         "port setup",
         K::Command,
         {"端口设置", "串口设置", "COM口设置"},
         {"Port set", "Serial port set", "COM set"}},
        {30,
         "C/F conversion",
         K::Command,
         {"CF转换", "cf转换", "摄氏度和华氏度转换", "华氏度", "摄氏度"},
         {"cf switch", "CF switch", "Celsius and Fahrenheit switch", "Fahrenheit", "Celsius"}},
        {31, "data import", K::Command, {"数据导入"}, {"Data import"}},
        {32,
         "open serial trace",
         K::Command,
         {"串口调试", "打开串口调试"},
         {"Serial debugging", "Open serial debugging"}},
        {33,
         "close serial trace",
         K::Command,
         {"关闭串口调试", "关闭串口调试窗口"},
         {"Close serial debugging", "Close serial debugging window"}},
        // Connection and record operations.
        {34, "communication", K::Category, {"通讯相关"}, {"Communication related"}},
        {35,
         "connect",
         K::Command,
         {"连接", "连接设备", "连接记录仪"},
         {"Connect", "Connecting device", "Connecting recorder"}},
        {36,
         "disconnect",
         K::Command,
         {"断开", "断开连接", "断开设备", "断开设备连接", "断开记录仪"},
         {"Disconnect", "Disconnect device", "Disconnect recorder"}},
        {37, "record operation", K::Category, {"记录操作"}, {"Record operation"}},
        {38, "start recording", K::Command, {"启动记录"}, {"Start recording"}},
        {39, "standby", K::Command, {"待机"}, {"Standby"}},
        {40, "stop recording", K::Command, {"停止记录"}, {"Stop recording"}},
        {41, "factory reset", K::Command, {"恢复出厂设置"}, {"Factory reset"}},
        // Program and voice prompt box.
        {42, "about", K::Command, {"关于", "关于Quenda"}, {"About", "About quenda"}},
        {43,
         "classic UI",
         K::Command,
         {"切换到经典UI", "切换到经典界面"},
         {"Switch to Classic UI", "Switch to classic interface"}},
        {44,
         "new UI",
         K::Command,
         {"切换到新UI", "切换到新界面"},
         {"Switch to New UI", "Switch to New interface"}},
        {45,
         "hide the voice prompt",
         K::Command,
         {"关闭语音提示框", "隐藏语音提示框"},
         {"Turn off the voice prompt", "Hide the voice prompt"}},
        {46,
         "show the voice prompt",
         K::Command,
         {"打开语音提示框", "显示语音提示框"},
         {"Turn on the voice prompt", "Display the voice prompt"}},
        {47,
         "speech recognition off",
         K::Command,
         {"关闭语音识别", "关闭麦克风", "关闭麦克"},
         {"Turn off speech recognition", "Turn off microphone", "Turn off Mike"}},
        {48, "help", K::Category, {"帮助", "我需要帮助"}, {"Help", "I need help"}},
        // Questions.
        {49,
         "Chinese questions",
         K::Question,
         {"软件介绍",     "如何下载记录仪数据", "如何连接记录仪", "如何查看实时曲线", "打开指什么",
          "另存为指什么", "打印指什么",         "预览指什么",     "连接指什么",       "为何连接不上设备",
          "驱动安装失败", "断开指什么",         "设置指什么",     "下载指什么",       "删除指什么",
          "实时指什么",   "停止指什么",         "文件列表指什么", "数据列表指什么",   "查询指什么",
          "复位指什么",   "Excel指什么",        "BMP指什么",      "PDF指什么",        "选项指什么",
          "语音识别技巧", "语音识别注意事项",   "如何提高识别度"},
         {}},
        {50,
         "English questions",
         K::Question,
         {},
         {"Software Introduction",      "How to download data from the logger",
          "How to connect the logger",  "How to view real-time curves",
          "What is Open mean",          "what is Save as mean",
          "What is print mean",         "What is preview mean",
          "what is connect mean",       "Why connect failed",
          "Driver installation failed", "What is Disconnect mean",
          "What is settings mean",      "What is download mean",
          "What is delete mean",        "What is real-time mean",
          "What is stop mean",          "What is File List",
          "What is data list",          "What is query mean",
          "What is Reset mean",         "What is EXCEL mean",
          "What is BMP mean",           "What is PDF mean",
          "What is Options mean",       "Controllable commands",
          "Instructions help",          "Voice key words",
          "Speech Recognition Skills",  "Speech Recognition Notes",
          "How to improve recognition"}},
        {51, "Chinese command list", K::Question, {"可操控指令", "指令帮助", "语音关键词", "声控关键词"}, {}},
        {52, "English command list", K::Question, {}, {"Voice contral key words"}},
        // The maker.
        {53,
         "maker (Chinese)",
         K::Question,
         {"维瑞奥", "维瑞奥仪器", "维瑞奥仪器有限公司", "杭州维瑞奥", "杭州维瑞奥仪器",
          "杭州维瑞奥仪器有限公司", "维瑞奥介绍", "维瑞奥简介", "维瑞奥公司介绍", "维瑞奥公司简介",
          "介绍维瑞奥", "介绍一下维瑞奥", "杭州维瑞奥介绍", "杭州维瑞奥简介", "维瑞奥仪器介绍"},
         {}},
        {54,
         "maker (English)",
         K::Question,
         {},
         {"Vireo", "Vireo Instruments", "Vireo Instruments company", "Vireo Hangzhou", "Hangzhou Vireo",
          "Hangzhou Vireo Instruments", "Vireo introduction", "Vireo profile", "Vireo company introduction",
          "Vireo company profile", "Introduce Vireo", "Introduction of Vireo", "Profile of Vireo"}},
        {55, "web site (Chinese)", K::Opening, ChineseWebSitePhrases(), {}},
        {56, "web site (English)", K::Opening, {}, EnglishWebSitePhrases()},
        {57,
         "video (Chinese)",
         K::Given,
         {"播放维瑞奥视频", "维瑞奥视频", "播放维瑞奥宣传片", "维瑞奥宣传片"},
         {}},
        {58,
         "video (English)",
         K::Opening,
         {},
         {"Vireo video", "Play Vireo video", "Vireo promotional video", "Play Vireo promotional video"}},
    };
}

} // namespace

const std::vector<VoicePhraseGroup>& VoicePhraseGroups() {
    // Built at the first call and kept until the program ends. Initialisation of a local static is
    // thread-safe, and the vector is const, so the group pointers that FindVoicePhraseGroup
    // returns stay valid and can be read from several threads.
    static const std::vector<VoicePhraseGroup> groups = BuildGroups();
    return groups;
}

std::vector<std::string> VoicePhraseForms(bool english) {
    // The vector keeps the table order and the set only remembers what was already added;
    // returning the set itself would sort the phrases and lose that order. Groups with an empty
    // list for the chosen language add nothing.
    std::vector<std::string> forms;
    std::set<std::string> seen;
    for (const VoicePhraseGroup& group : VoicePhraseGroups())
        for (const std::string& form : english ? group.english : group.chinese)
            if (seen.insert(form).second) forms.push_back(form);
    return forms;
}

// Compares whole strings exactly, with case and spaces: "About quenda" finds group 42, but "About
// Quenda" finds nothing. Callers must pass a form as the table spells it. The search runs in table
// order and stops at the first hit, so if a form were entered in two groups, the earlier one would
// decide its number and kind.
const VoicePhraseGroup* FindVoicePhraseGroup(const std::string& form) {
    for (const VoicePhraseGroup& group : VoicePhraseGroups()) {
        // Both languages are searched whatever language is in use, so callers need not say which
        // one a phrase belongs to.
        for (const std::string& f : group.chinese)
            if (f == form) return &group;
        for (const std::string& f : group.english)
            if (f == form) return &group;
    }
    return nullptr;
}

bool NeedsFirmConfidence(const std::string& form) {
    // By group: exit, system settings, open file, download, delete,
    // real-time and its stop, the exports, print and preview, the setup
    // dialogs, import, connect and disconnect, the record operations,
    // factory reset and About.
    static const std::set<int> firm = {1,  5,  7,  12, 13, 14, 15, 17, 18, 19, 22, 23, 25,
                                       26, 27, 28, 29, 31, 35, 36, 38, 39, 40, 41, 42};
    // This set is separate from the destructive one: "Open file" (group 7) needs firm confidence
    // but destroys nothing. "Print" (22) gives true, while "Reset" (21), which only resets the
    // curves, gives false.
    const VoicePhraseGroup* group = FindVoicePhraseGroup(form);
    // A phrase outside the table has no group and gives false, so the null test must come before
    // number is read.
    return group && firm.count(group->number);
}

namespace {

// Returns 0 for an unknown phrase. Groups start at 1, so 0 is in none of the sets and the checks
// below answer false without a test of their own. No group may ever be given the number 0.
int GroupNumber(const std::string& form) {
    const VoicePhraseGroup* group = FindVoicePhraseGroup(form);
    return group ? group->number : 0;
}

// Pairs of groups that undo each other: recording started and stopped or
// put on standby, the link made and broken, real-time data and its stop,
// the window's sizes, the serial trace, the two interfaces, the prompt
// box shown and hidden, data imported and exported.
const std::set<std::pair<int, int>>& OppositeGroups() {
    // Each pair is stored with the smaller number first, as AreOppositeCommands looks it up in
    // that order; a pair entered as {40, 38} would never be found. A group may stand in several
    // pairs, but this does not carry over: 38 is opposite to both 39 and 40, yet standby and stop
    // recording are not opposites of each other.
    static const std::set<std::pair<int, int>> pairs = {{2, 3},   {2, 4},   {14, 15}, {16, 31}, {32, 33},
                                                        {35, 36}, {38, 39}, {38, 40}, {43, 44}, {45, 46}};
    return pairs;
}

} // namespace

bool IsDestructiveCommand(const std::string& form) {
    // Exit, delete, the stop of real-time data, disconnect, the record
    // operations, factory reset, speech recognition off.
    static const std::set<int> destructive = {1, 13, 15, 36, 38, 39, 40, 41, 47};
    // The test is by group, so each form of a command gets the same answer in both languages:
    // "Disconnect" and "断开连接" both lead to 36 and give true.
    return destructive.count(GroupNumber(form)) > 0;
}

bool AreOppositeCommands(const std::string& a, const std::string& b) {
    // The order of the arguments does not matter. "Stop recording" and "Start recording" give 40
    // and 38, which are sorted to {38, 40} and found. Two forms of the same group give equal
    // numbers, and no pair holds the same number twice, so they are not opposites. An unknown
    // phrase gives 0 and matches no pair either.
    const int x = GroupNumber(a), y = GroupNumber(b);
    return OppositeGroups().count({std::min(x, y), std::max(x, y)}) > 0;
}

bool IsGuardedCommand(const std::string& form) {
    // Needed besides the pairs, because exit, delete, factory reset and speech recognition off (1,
    // 13, 41 and 47) have no opposite and the loop below would miss them.
    if (IsDestructiveCommand(form)) return true;
    const int number = GroupNumber(form);
    // Adds the harmless halves of the pairs: "Connect" (35) destroys nothing but is guarded
    // through {35, 36}, since it could be confused with its opposite. A new pair in OppositeGroups
    // therefore makes both its groups guarded as well. "Query" (11) is in neither set and gives
    // false.
    for (const auto& [x, y] : OppositeGroups())
        if (number == x || number == y) return true;
    return false;
}
