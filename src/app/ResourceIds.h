#pragma once
// Numeric ids of the main frame: docking panes, commands, status bar panes
// and frame messages. They key the command-enabled map, the language file
// and the voice command table, so they keep their numbers.

// Docking panes.
constexpr int IDP_MENU_LIST = 132;
constexpr int IDP_QUERY = 144;
constexpr int IDP_SETUP_VR295 = 164;
constexpr int IDP_SETUP_K792 = 166;
constexpr int IDP_SETUP_K247 = 167;
constexpr int IDP_SETUP_VR6291 = 173;
constexpr int IDP_SETUP_K617 = 175;
constexpr int IDP_SERIAL_TRACE = 185;
constexpr int IDP_SETUP_K468T2 = 197;
constexpr int IDP_SETUP_K468T8 = 205;
constexpr int IDP_SETUP_GAS = 243;
constexpr int IDP_SETUP_K375 = 244;
constexpr int IDP_CHANNELS_SETUP = 245;
constexpr int IDP_SETUP_PDFDATA = 265;
constexpr int IDP_SETUP_K931 = 275;
constexpr int IDP_SETUP_DMP_V5 = 277;
constexpr int IDP_DATA_LIST = 4000;
constexpr int IDP_SETUP_VR536 = 4001;
constexpr int IDP_SETUP_VR263 = 4002;

// Status bar panes (string ids of their first texts).
constexpr int ID_SEPARATOR = 0;
constexpr int ID_INDICATOR_LOGO = 131;
constexpr int ID_INDICATOR_CURSOR_TIME = 136;
constexpr int ID_INDICATOR_CH1 = 137;
constexpr int ID_INDICATOR_CH2 = 138;
constexpr int ID_INDICATOR_TIME = 139;
constexpr int ID_INDICATOR_CH3 = 145;
constexpr int ID_INDICATOR_CH4 = 157;
constexpr int ID_INDICATOR_CH5 = 160;
constexpr int ID_INDICATOR_CH6 = 161;
constexpr int ID_INDICATOR_CH7 = 162;
constexpr int ID_INDICATOR_CH8 = 163;
constexpr int ID_INDICATOR_CH9 = 1162;
constexpr int ID_INDICATOR_CH10 = 1163;
constexpr int ID_INDICATOR_CH11 = 1164;
constexpr int ID_INDICATOR_CH12 = 1165;
constexpr int ID_INDICATOR_CH13 = 1166;
constexpr int ID_INDICATOR_CH14 = 1167;
constexpr int ID_INDICATOR_CH15 = 1168;
constexpr int ID_INDICATOR_CH16 = 1169;
constexpr int ID_STATUS_BAR = 59393;

// Status bar pane indexes.
constexpr int STATUS_PANE_MESSAGE = 0;
constexpr int STATUS_PANE_TIME = 1;
constexpr int STATUS_PANE_CURSOR_TIME = 2;
constexpr int STATUS_PANE_CH1 = 3; // channels 1 to 16 are 3 to 18
constexpr int STATUS_PANE_LOGO = 19;
constexpr int STATUS_PANE_COUNT = 20;

// Commands of the logger link.
constexpr int ID_LOG_CONNECT = 32771;
constexpr int ID_LOG_DISCONNECT = 32772;
constexpr int ID_LOG_STOP = 32776;
constexpr int ID_LOG_START = 32779;
constexpr int ID_LOG_COMCONFIG = 32783;
constexpr int ID_LOG_STANDBY = 32804;
constexpr int ID_LOG_RESET = 32831;
constexpr int ID_COMM_REALTIME = 32841;
constexpr int ID_LOG_DOWN_AUTO = 32842;
constexpr int ID_LOG_DEL_AUTO = 32843;
constexpr int ID_LOG_DOWN_MANU = 32844;
constexpr int ID_LOG_DEL_MANU = 32845;
constexpr int ID_COMM_STOPREAL = 32847;
constexpr int ID_COMM_PROPERTY = 32849;
constexpr int ID_USBDISK_PROBE = 32910;

// Commands of the frame and the panes.
constexpr int ID_LOG_DATALIST = 32782;
constexpr int ID_OPTIONS = 32798;
constexpr int ID_LOG_FILELIST = 32807;
constexpr int ID_VIEW_ACTUALSIZE = 32827;
constexpr int ID_HELP_CONTENTS = 32832;
constexpr int ID_VIEW_QUERY = 32833;
constexpr int ID_GSM_ALARM = 32838;
constexpr int ID_HELP_TOOLBAR = 32872;
constexpr int ID_CALIBRATE = 32878;
constexpr int ID_CMD_K468VA = 32880;
constexpr int ID_GSM_ALARMSETUP = 32883;
constexpr int ID_GPRS_SETUP = 32884;
constexpr int ID_OTHERS_CF = 32887;
constexpr int ID_SERIAL_TRACE = 32888;
constexpr int ID_K247_ADJUST = 32891;
constexpr int ID_CHANNELS_SETUP = 32894;
constexpr int ID_DATE_MODIFY = 32895;
constexpr int ID_WRITE_DATABASE = 32896;
constexpr int ID_GPRS_PRINT = 32897;
constexpr int ID_EXCEL_LEAD = 32901;
constexpr int ID_RESET = 32903;
constexpr int ID_WIFI_SETUP = 32905;
constexpr int ID_CO2DATA = 32908;
constexpr int ID_PAGE_BACK = 32911;
constexpr int ID_PAGE_NEXT = 32913;
constexpr int ID_LOGGTYPE_1500 = 32920;
constexpr int ID_LOGGTYPE_NORMAL = 32922;
constexpr int ID_VOICE_PROMPT_HIDE = 32940;
constexpr int ID_VOICE_PROMPT_SHOW = 32941;
constexpr int ID_SPEECH_OFF = 32944;
constexpr int ID_SPEECH_ON = 32945;
constexpr int ID_UI_NEW = 32954;
constexpr int ID_UI_CLASSIC = 32955;

// Commands of the chart view.
constexpr int ID_EXPORT_EXCEL = 32819;
constexpr int ID_EXPORT_TEXT = 32820; // the PDF export
constexpr int ID_EXPORT_BMP = 32826;
// Show-channel commands of the chart view.
constexpr int ID_DISPLAY_CH1 = 32855;
constexpr int ID_DISPLAY_CH4 = 32858;

// Framework commands.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616; // the recent files, to 57623
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP = 57667;

// Toolbar resources (chosen by language and UI style).
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_MAINFRAME_CN = 296;
constexpr int IDR_TOOLBAR_NEW_EN = 298;
constexpr int IDR_TOOLBAR_NEW_CN = 299;
constexpr int IDR_TOOLBAR_NEW_CN_PREVIEW = 300;
constexpr int IDR_TOOLBAR_NEW_EN_PREVIEW = 301;
constexpr int IDR_MENU_CN = 219;

// Frame and dialog messages (kept for the voice command table and traces).
constexpr int COMM_MSG_NOTIFY = 0x407;
constexpr int WM_MSGDLG_UPDATE = 0x416;
constexpr int WM_FRAME_PORT_SETUP = 0x4EB;
constexpr int WM_FRAME_CF_CONVERT = 0x4EC;
constexpr int WM_FRAME_REALTIME_STATE = 0x4ED;
constexpr int WM_SPEECH_RECOGNIZED = 0x5F6;
