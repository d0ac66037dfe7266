#pragma once
// The items the VR295, USB-disk and K468T2 panes share: the "Basic"
// category, the start mode and delay items, the alarm limits and the two
// channel offsets.

#include "panes/PropertyModel.h"

namespace BasicLayout {

enum : int {
    ID_NAME = 106,
    ID_TYPE = 107,
    ID_MODEL = 108,
    ID_SN = 109,
    ID_SAMPLE = 113,
    ID_LOG = 114,
    ID_START_MODE = 118,
    ID_DELAY = 120,
    ID_LOGS = 121,
    ID_TOTAL = 122,
    ID_CH1_HIGH = 126,
    ID_CH1_LOW = 127,
    ID_CH2_HIGH = 129,
    ID_CH2_LOW = 130,
    ID_OFF1 = 151,
    ID_OFF2 = 152,
    ID_UNIT = 165,
    ID_NAME1 = 176,
    ID_NAME2 = 177,
    ID_START_TIME = 263,
    ID_START_TEMP = 264,
    ID_START_RANGE = 266,
    ID_WORK_MODE = 267,
    ID_LOG_MODE = 268,
    ID_LOG_LONG = 32912,
};

// The "Basic" category: Name, Type (a fixed text), Model, SN (gated by the
// rules), the two intervals (the logging one under logId), Logs, Total and
// the temperature unit.
struct BasicParts {
    QString (*type)(const DEVICE_SETTINGS&);
    PropertyBinding name;
    PropertyBinding model;
    bool modelEditable = false;
    int logId = ID_LOG;
};
PropertyCategorySpec BasicCategory(const BasicParts& parts);

// Stores value into a fixed text field of fieldSize bytes, zero-filled; a
// text of more than maxBytes is refused by name (the refusal text).
QString StoreFixedText(char* field, size_t fieldSize, int maxBytes, const QString& value,
                       const QString& caption);

// Values shown with one decimal.
int OneDecimal(const DEVICE_SETTINGS&);

// The Type text of the VR295 and USB-disk panes.
QString DataLoggerType(const DEVICE_SETTINGS&);

// The start mode list with its options, and the delay item.
PropertyItemSpec StartModeItem(std::vector<PropertyOption> options);
PropertyItemSpec DelayItem();

// CH1 High, CH1 Low, CH2 High, CH2 Low.
std::vector<PropertyItemSpec> LimitItems();
// CH1 and CH2 offsets, one decimal, under the given captions.
std::vector<PropertyItemSpec> OffsetItems(TextRef ch1, TextRef ch2);

// The start mode options the panes name by these keys.
inline constexpr TextRef kNoDelay = {"52105", "No delay"};
inline constexpr TextRef kDelayToStart = {"52104", "Delay to Start"};
inline constexpr TextRef kTimingToStart = {"52106", "Timing to Start"};

} // namespace BasicLayout
