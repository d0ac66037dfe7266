#pragma once
// The tables of the property panes built on the engine, by docking pane.

#include "panes/PropertyModel.h"

// Families 1, 9, 10 and 12.
const PaneTable& PaneTable_VR536();
// Family 13.
const PaneTable& PaneTable_K617();

// The table of a docking pane (IDP_SETUP_...); nullptr while that pane is
// not built on the engine.
const PaneTable* PaneTableOfPane(int paneId);
