#pragma once
// Which buttons of the two new-UI popup menus can be pressed: the Options
// popup by the connected logger and the loaded data, the Record Operation
// popup by the logger family and the record command given last.

#include <cstdint>
#include <string>

// Controls of the Options popup.
inline constexpr int POPUP_BTN_K468VA = 1000;
inline constexpr int POPUP_BTN_CO2 = 1001;
inline constexpr int POPUP_BTN_GPRS = 1002;
inline constexpr int POPUP_BTN_GSM = 1003;
inline constexpr int POPUP_BTN_CF = 1004;
inline constexpr int POPUP_BTN_IMPORT = 1005;
inline constexpr int POPUP_BTN_SERIAL = 1006;
inline constexpr int POPUP_BTN_UI_STYLE = 1007;
inline constexpr int POPUP_BTN_LANGUAGE = 1008;
inline constexpr int POPUP_BTN_COM = 1009;
inline constexpr int POPUP_TITLE = 1076;

// Controls of the Record Operation popup.
inline constexpr int RECORD_BTN_START = 1000;
inline constexpr int RECORD_BTN_STANDBY = 1001;
inline constexpr int RECORD_BTN_STOP = 1002;
inline constexpr int RECORD_BTN_RESET = 1003;

struct OptionsConditions {
    bool connected = false;
    bool realtime = false;
    int opState = 0;
    int family = 0; // PROP_PANE_TYPE
    int deviceType = 0;
    uint32_t records = 0;
    bool fileLoaded = false; // the records come from an ordinary data file
    bool allCelsius = false; // every channel kind is 0
};

// The conditions of the program now (gInfo) with the frame's connection.
OptionsConditions CurrentOptionsConditions(bool connected);

// Enabled states of the six buttons that can be disabled, 1000 to 1005.
struct OptionsButtonStates {
    bool enabled[6] = {};
    bool Enabled(int control) const { return control >= 1000 && control <= 1005 && enabled[control - 1000]; }
};

OptionsButtonStates OptionsPopupStates(const OptionsConditions& c);

// The popup-button map key of 1000 to 1005 ("IDC_POPUP_MENU_BTN1" ...), or
// nullptr for a button whose state is not kept.
const char* OptionsMapKey(int control);

struct RecordButtonStates {
    bool start = false;
    bool standby = false;
    bool stop = false;
    bool reset = false;
};

struct RecordPopupResult {
    RecordButtonStates states;
    int recordCommand = 0;
};

// The states set when a pane opens its Record Operation popup. Some rules
// leave a button as it was, so the current states come in. serial is the
// logger's serial text; fileListPane: the opener is the Menu List pane,
// which also forgets the last command while no logger is connected. The
// factory reset is offered only to the logger that takes it (deviceType).
RecordPopupResult RecordPopupStates(const RecordButtonStates& current, bool connected, int family,
                                    const std::string& serial, int recordCommand, bool fileListPane,
                                    int deviceType);
