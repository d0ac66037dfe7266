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

// Family 21.
extern const PaneTable kPaneTable_K375;
// Family 20 (its fourth button opens the WIFI dialog).
extern const PaneTable kPaneTable_K931;

// The table of a docking pane (IDP_SETUP_...); nullptr while that pane is
// not built on the engine.
const PaneTable* PaneTableOfPane(int paneId);
