#pragma once
// What the VR295, USB-disk and K468T2 panes share besides the common
// blocks: the "Basic" category and its fixed-text store.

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

} // namespace BasicLayout
