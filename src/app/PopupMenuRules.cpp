/*
 * Decides button states from plain values, apart from CurrentOptionsConditions, which gathers them
 * from gInfo. OptionsPopupStates works from that snapshot alone. RecordPopupStates starts from the
 * states passed in and returns the new ones together with the record command to remember, leaving
 * it to the caller to apply both.
 */
#include "app/PopupMenuRules.h"

#include "app/FrameCommandRules.h"
#include "base/GlobalInfo.h"

#include <algorithm>

namespace {

constexpr int kStandby = 2;        // m_opState
constexpr int kCo2DeviceType = 64; // the K804 calibration

bool OneOf(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

OptionsConditions CurrentOptionsConditions(bool connected) {
    OptionsConditions c;
    c.connected = connected;
    c.realtime = gInfo.m_bRealtime != 0;
    c.opState = gInfo.m_opState;
    c.family = gInfo.PROP_PANE_TYPE;
    c.deviceType = gInfo.m_deviceType;
    c.records = gInfo.LOGNUM;
    c.fileLoaded = gInfo.m_bFileLoaded == 1;
    c.allCelsius = true;
    // The limit keeps the loop inside CHTYPES. With no channels allCelsius stays true, but
    // importing still needs records.
    const uint32_t channels = std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS);
    for (uint32_t ch = 0; ch < channels; ++ch)
        if (gInfo.CHTYPES[ch] != 0) c.allCelsius = false;
    return c;
}

// Index i stands for control 1000 + i. The array starts out false, so without a connection just
// index 4, C/F Conversion, can become enabled.
OptionsButtonStates OptionsPopupStates(const OptionsConditions& c) {
    OptionsButtonStates s;
    if (c.connected) {
        s.enabled[0] =
            !c.realtime && c.opState == kStandby &&
            OneOf(c.family, {LOGGER_VR536_B, LOGGER_VR536_C, LOGGER_K468VA, LOGGER_K468T2, LOGGER_K468T8});
        s.enabled[1] = c.deviceType == kCo2DeviceType;
        s.enabled[2] = OneOf(c.family, {LOGGER_K792, LOGGER_GAS, LOGGER_DMP_V5});
        s.enabled[3] = true;
        s.enabled[5] = true;
    }
    // This one depends on the loaded data and not on a connection; the K931 family gets it even
    // with no records.
    s.enabled[4] = (c.records > 0 && c.fileLoaded && c.allCelsius) || c.family == LOGGER_K931;
    return s;
}

const char* OptionsMapKey(int control) {
    static const char* const keys[] = {"IDC_POPUP_MENU_BTN1", "IDC_POPUP_MENU_BTN2", "IDC_POPUP_MENU_BTN3",
                                       "IDC_POPUP_MENU_BTN4", "IDC_POPUP_MENU_BTN5", "IDC_POPUP_MENU_BTN6"};
    return control >= 1000 && control <= 1005 ? keys[control - 1000] : nullptr;
}

RecordPopupResult RecordPopupStates(const RecordButtonStates& current, bool connected, int family,
                                    const std::string& serial, int recordCommand, bool fileListPane,
                                    int deviceType) {
    // Starts as a copy of the input, so whatever no rule below touches keeps its value.
    RecordPopupResult r{current, recordCommand};
    if (!connected) {
        r.states = {};
        if (fileListPane) r.recordCommand = 0;
        return r;
    }
    r.states.reset = FactoryResetOffered(connected, deviceType);
    // Other families get a new reset state here and keep start, standby and stop as they came in.
    if (family != LOGGER_K792 && family != LOGGER_K792_B) return r;
    // A serial text containing K804 forgets the last command and blocks the three record buttons,
    // whereas reset keeps the state just set.
    if (serial.find("K804") != std::string::npos) {
        r.recordCommand = 0;
        r.states.start = r.states.standby = r.states.stop = false;
        return r;
    }
    // After standby (2) or with no command yet (0), start and stop are offered. After start (1) or
    // stop (3), standby is the one offered. Another number, such as 4 for the factory reset,
    // leaves the three as they were.
    switch (recordCommand) {
    case 0:
    case 2:
        r.states.start = true;
        r.states.standby = false;
        r.states.stop = true;
        break;
    case 1:
    case 3:
        r.states.start = false;
        r.states.standby = true;
        r.states.stop = false;
        break;
    default:
        break;
    }
    return r;
}
