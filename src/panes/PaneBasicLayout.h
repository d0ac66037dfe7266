#pragma once
// What the VR295, USB-disk and K468T2 panes share besides the common
// blocks: the "Basic" category and two offsets under captions of their own.

#include "panes/PaneBlocks.h"

namespace BasicLayout {

using namespace PaneBlocks;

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
