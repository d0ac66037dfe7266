#pragma once
// The K792 pane (families 7, 8, 25 and 32): its table, and the device-type
// choice that tells which of the seven K792 variants is connected.

#include "panes/PropertyModel.h"

extern const PaneTable kPaneTable_K792;
inline const PaneTable& PaneTable_K792() {
    return kPaneTable_K792;
}
// The K586 pane has no window of its own: it is the K792 table by name.
inline const PaneTable& PaneTable_K586() {
    return kPaneTable_K792;
}

// The option texts of the device-type item, in order (index 1 to 7).
QString K792DeviceTypeText(int index);
// Takes a picked option: the index (the channel count decides for any
// other text) into m_nK792DeviceIndex, its channel kinds into CHTYPES, and
// the unit and title texts of the channels the logger has.
void ChooseK792DeviceType(const QString& option);
