#pragma once
// The items the VR295, USB-disk and K468T2 panes share: the "Basic"
// category, the start mode and delay items, the alarm limits and the two
// channel offsets.

#include "panes/PaneBlocks.h"

namespace BasicLayout {

using namespace PaneBlocks;

enum : int {
    ID_START_TIME = 263,
    ID_START_TEMP = 264,
    ID_START_RANGE = 266,
    ID_WORK_STATE = 267,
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

// CH1 and CH2 offsets, one decimal, under the given captions.
std::vector<PropertyItemSpec> OffsetItems(TextRef ch1, TextRef ch2);

} // namespace BasicLayout
