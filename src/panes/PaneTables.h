#pragma once
// The tables of the property panes built on the engine, by docking pane.

#include "panes/PropertyModel.h"

// Families 1, 9, 10 and 12.
extern const PaneTable kPaneTable_VR536;
inline const PaneTable& PaneTable_VR536() {
    return kPaneTable_VR536;
}
// Family 13.
extern const PaneTable kPaneTable_K617;
inline const PaneTable& PaneTable_K617() {
    return kPaneTable_K617;
}

// Families 19 (and 21 after its 100-byte property reply) and 24: a table
// per group of device codes, the first for the codes of no group.
extern const PaneTable kPaneTables_GAS[6];
inline const PaneTable& PaneTable_GAS() {
    return kPaneTables_GAS[0];
}
extern const PaneTable kPaneTables_DMP_V5[6];
inline const PaneTable& PaneTable_DMP_V5() {
    return kPaneTables_DMP_V5[0];
}

// The table of a docking pane (IDP_SETUP_...); nullptr while that pane is
// not built on the engine.
const PaneTable* PaneTableOfPane(int paneId);
