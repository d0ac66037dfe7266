/*
 * Holds two constant tables, one of command captions and one of menu layouts, tied together by
 * command id. A menu item gives only an id, and FindCommandText turns it into the row with the
 * texts and the picture name. Every item other than the separator 0 has a row in the caption
 * table, and a new menu item needs one too. Both tables are built on the first call and don't
 * change afterwards, so references and pointers into them stay valid while the program runs.
 */
#include "app/CommandTexts.h"

#include "app/ResourceIds.h"

// Menu and toolbar texts are separate because they differ: ID_COMM_STOPREAL reads "S&top Realtime"
// in the menu but "Stop" on its button. The last three fields are either all set or all nullptr,
// and the rows that set them are the commands ToolbarCommands lists. A command added to a toolbar
// therefore needs its button texts and icon filled in here.
const std::vector<CommandText>& CommandTexts() {
    // The fields are positional, so their order must follow the struct. "&" marks the letter used
    // with Alt; the Chinese captions put it in brackets at the end or before a Latin word. The
    // text after "\t" only displays a shortcut: the key itself comes from Accelerators(), so
    // Ctrl+O, Ctrl+P and Ctrl+F have to be changed in both places.
    static const std::vector<CommandText> table = {
        {ID_FILE_OPEN, "ID_FILE_OPEN", "&Open...\tCtrl+O", "打开(&O)...\tCtrl+O", "Open", "打开", "open"},
        {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "Save &As...", "另存为(&A)...", "Save", "保存", "save"},
        {ID_FILE_PRINT, "ID_FILE_PRINT", "Print(&P)...\tCtrl+P", "打印(&P)...\tCtrl+P", "Print", "打印",
         "print"},
        {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "Print Preview(&V)", "打印预览(&V)", "Print Preview",
         "打印预览", "preview"},
        {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", "P&rint Setup...", "打印设置(&R)...", nullptr, nullptr,
         nullptr},
        {ID_APP_EXIT, "ID_APP_EXIT", "E&xit", "退出(&X)", nullptr, nullptr, nullptr},

        {ID_LOG_CONNECT, "ID_LOG_CONNECT", "&Connect", "连接记录仪(&C)", "Connect", "连接", "connect"},
        {ID_LOG_DISCONNECT, "ID_LOG_DISCONNECT", "&Disconnect", "断开连接(&D)", "Disconnect", "断开",
         "disconnect"},
        {ID_LOG_COMCONFIG, "ID_LOG_COMCONFIG", "COM Set...", "串口设置...", nullptr, nullptr, nullptr},
        {ID_COMM_PROPERTY, "ID_COMM_PROPERTY", "&Property", "记录仪属性(&P)", "Property", "属性", "property"},
        {ID_LOG_DOWN_AUTO, "ID_LOG_DOWN_AUTO", "Down&load", "下载数据(&L)", "Download", "下载", "download"},
        {ID_LOG_DEL_AUTO, "ID_LOG_DEL_AUTO", "D&elete", "删除数据(&E)", "Delete", "删除", "delete"},
        {ID_LOG_DOWN_MANU, "ID_LOG_DOWN_MANU", "Download Manual Logs", "下载手动记录", nullptr, nullptr,
         nullptr},
        {ID_LOG_DEL_MANU, "ID_LOG_DEL_MANU", "Delete Manual Logs", "删除手动记录", nullptr, nullptr, nullptr},
        {ID_LOG_START, "ID_LOG_START", "Start record", "开始记录", nullptr, nullptr, nullptr},
        {ID_LOG_STANDBY, "ID_LOG_STANDBY", "Standby", "待机", nullptr, nullptr, nullptr},
        {ID_LOG_STOP, "ID_LOG_STOP", "stop", "停止记录", nullptr, nullptr, nullptr},
        {ID_RESET, "ID_RESET", "Factory data reset", "恢复出厂设置", nullptr, nullptr, nullptr},
        {ID_COMM_REALTIME, "ID_COMM_REALTIME", "&Realtime", "实时采集(&R)", "Realtime", "实时", "realtime"},
        {ID_COMM_STOPREAL, "ID_COMM_STOPREAL", "S&top Realtime", "停止实时采集(&T)", "Stop", "停止", "stop"},
        {ID_GSM_ALARMSETUP, "ID_GSM_ALARMSETUP", "GSM Set...", "GSM设置...", nullptr, nullptr, nullptr},
        {ID_GPRS_SETUP, "ID_GPRS_SETUP", "GPRS Set...", "GPRS设置...", nullptr, nullptr, nullptr},
        {ID_GPRS_PRINT, "ID_GPRS_PRINT", "GPRS Printer...", "GPRS打印机...", nullptr, nullptr, nullptr},
        {ID_WIFI_SETUP, "ID_WIFI_SETUP", "WIFI Set...", "WIFI设置...", nullptr, nullptr, nullptr},
        {ID_CMD_K468VA, "ID_CMD_K468VA", "K468VA Set...", "K468VA设置...", nullptr, nullptr, nullptr},
        {ID_CO2DATA, "ID_CO2DATA", "K804 Calibration...", "K804校准...", nullptr, nullptr, nullptr},
        {ID_CALIBRATE, "ID_CALIBRATE", "Calibration...", "校准...", nullptr, nullptr, nullptr},
        {ID_K247_ADJUST, "ID_K247_ADJUST", "K247 Adjustment...", "K247调整...", nullptr, nullptr, nullptr},
        {ID_CHANNELS_SETUP, "ID_CHANNELS_SETUP", "Channels Setup", "通道设置", nullptr, nullptr, nullptr},
        {ID_SERIAL_TRACE, "ID_SERIAL_TRACE", "Serial debug", "串口调试", nullptr, nullptr, nullptr},

        {ID_LOG_FILELIST, "ID_LOG_FILELIST", "&File List", "文件列表(&F)", "File List", "文件列表",
         "filelist"},
        {ID_LOG_DATALIST, "ID_LOG_DATALIST", "&Data List", "数据列表(&D)", "Data List", "数据列表",
         "datalist"},
        {ID_VIEW_QUERY, "ID_VIEW_QUERY", "&Query", "查询(&Q)", "Query", "查询", "query"},
        {ID_VIEW_ACTUALSIZE, "ID_VIEW_ACTUALSIZE", "100% &View", "100%显示(&V)", "100% view", "100%显示",
         "actualsize"},
        {ID_PAGE_BACK, "ID_PAGE_BACK", "Back(&B)", "上一页(&B)", nullptr, nullptr, nullptr},
        {ID_PAGE_NEXT, "ID_PAGE_NEXT", "Next(&N)", "下一页(&N)", nullptr, nullptr, nullptr},
        {ID_OTHERS_CF, "ID_OTHERS_CF", "C/F Conversion(&F)\tCtrl+F", "摄氏/华氏转换(&F)\tCtrl+F", nullptr,
         nullptr, nullptr},
        {ID_DATE_MODIFY, "ID_DATE_MODIFY", "Date Modify...", "日期修改...", nullptr, nullptr, nullptr},

        {ID_EXPORT_EXCEL, "ID_EXPORT_EXCEL", "Save To &Excel...", "保存为&Excel...", "Excel", "Excel",
         "excel"},
        {ID_EXPORT_TEXT, "ID_EXPORT_TEXT", "Save To &PDF...", "保存为&PDF...", "PDF", "PDF", "pdf"},
        {ID_EXPORT_BMP, "ID_EXPORT_BMP", "Save To &BMP...", "保存为&BMP...", "BMP", "BMP", "bmp"},
        {ID_WRITE_DATABASE, "ID_WRITE_DATABASE", "Write To &Database", "写入数据库(&D)", nullptr, nullptr,
         nullptr},

        {ID_OPTIONS, "ID_OPTIONS", "&Options...", "选项(&O)...", nullptr, nullptr, nullptr},
        {ID_EXCEL_LEAD, "ID_EXCEL_LEAD", "Data Imput", "数据导入", nullptr, nullptr, nullptr},
        {ID_LOGGTYPE_NORMAL, "ID_LOGGTYPE_NORMAL", "Normal Mode", "普通模式", nullptr, nullptr, nullptr},
        {ID_LOGGTYPE_1500, "ID_LOGGTYPE_1500", "Multi-channel Paged Mode", "多通道分页模式", nullptr, nullptr,
         nullptr},
        {ID_UI_NEW, "ID_UI_NEW", "Switch to new UI", "切换到新界面", nullptr, nullptr, nullptr},
        {ID_UI_CLASSIC, "ID_UI_CLASSIC", "Switch to Classic UI", "切换到经典界面", nullptr, nullptr, nullptr},

        {ID_HELP_CONTENTS, "ID_HELP_CONTENTS", "&Help Topics", "帮助主题(&H)", nullptr, nullptr, nullptr},
        {ID_APP_ABOUT, "ID_APP_ABOUT", "&About Quenda...", "关于 Quenda(&A)...", "About", "关于", "about"},
    };
    return table;
}

// Searches the table from the top, so with a repeated id the first row would win. The pointer
// leads into the static table and must not be freed.
const CommandText* FindCommandText(int id) {
    for (const auto& t : CommandTexts())
        if (t.id == id) return &t;
    // Reached for a separator's 0 and for commands without a caption, such as ID_HELP_TOOLBAR,
    // which has only shortcuts. Callers have to check for nullptr.
    return nullptr;
}

// Ids of the top-level menus: keys of their captions in "QuendaMainFrm".
constexpr int kMenuFile = 59901;
// The numbers run in the order of the menu bar, but they are keys of the language file: moving a
// menu must not renumber it, or it would take another menu's caption.
constexpr int kMenuLogger = 59902;
constexpr int kMenuView = 59903;
constexpr int kMenuExport = 59904;
constexpr int kMenuOptions = 59905;
constexpr int kMenuHelp = 59906;

// The order of the entries is the order of the menus, and each item list gives the order within
// its menu. These lists are independent of the toolbars: ID_LOG_COMCONFIG, for example, is in the
// Logger menu but on no toolbar.
const std::vector<MenuLayout>& MenuLayouts() {
    // Each entry gives the caption key, the English and Chinese captions, then the items. A 0
    // stands between two groups, never first or last, so no menu starts or ends with a separator.
    // In the File menu the two zeros make three groups: open and save, the print commands, and
    // exit.
    static const std::vector<MenuLayout> menus = {
        {kMenuFile,
         "&File",
         "文件(&F)",
         {ID_FILE_OPEN, ID_FILE_SAVE_AS, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0,
          ID_APP_EXIT}},
        {kMenuLogger,
         "&Logger",
         "记录仪(&L)",
         {ID_LOG_CONNECT,
          ID_LOG_DISCONNECT,
          ID_LOG_COMCONFIG,
          0,
          ID_COMM_PROPERTY,
          ID_LOG_DOWN_AUTO,
          ID_LOG_DEL_AUTO,
          ID_LOG_DOWN_MANU,
          ID_LOG_DEL_MANU,
          0,
          ID_LOG_START,
          ID_LOG_STANDBY,
          ID_LOG_STOP,
          ID_RESET,
          0,
          ID_COMM_REALTIME,
          ID_COMM_STOPREAL,
          0,
          ID_GSM_ALARMSETUP,
          ID_GPRS_SETUP,
          ID_GPRS_PRINT,
          ID_WIFI_SETUP,
          ID_CMD_K468VA,
          ID_CO2DATA,
          ID_CALIBRATE,
          ID_K247_ADJUST,
          ID_CHANNELS_SETUP,
          0,
          ID_SERIAL_TRACE}},
        {kMenuView,
         "&View",
         "查看(&V)",
         {ID_LOG_FILELIST, ID_LOG_DATALIST, ID_VIEW_QUERY, 0, ID_VIEW_ACTUALSIZE, ID_PAGE_BACK, ID_PAGE_NEXT,
          0, ID_OTHERS_CF, ID_DATE_MODIFY}},
        {kMenuExport,
         "&Export",
         "导出(&E)",
         {ID_EXPORT_EXCEL, ID_EXPORT_TEXT, ID_EXPORT_BMP, 0, ID_WRITE_DATABASE}},
        {kMenuOptions,
         "&Options",
         "选项(&O)",
         {ID_OPTIONS, ID_EXCEL_LEAD, 0, ID_LOGGTYPE_NORMAL, ID_LOGGTYPE_1500, 0, ID_UI_NEW, ID_UI_CLASSIC}},
        {kMenuHelp, "&Help", "帮助(&H)", {ID_HELP_CONTENTS, 0, ID_APP_ABOUT}},
    };
    // Returned by reference, so callers share one table and no item list is copied.
    return menus;
}
