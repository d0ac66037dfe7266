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

// Families 5 and 6.
extern const PaneTable kPaneTable_K247;
// Family 17.
extern const PaneTable kPaneTable_K468T8;
// Family 18, and device code 22 of families 5 and 6.
extern const PaneTable kPaneTable_VR263;
// Family 4.
extern const PaneTable kPaneTable_VR6291;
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
// Family 21.
extern const PaneTable kPaneTable_K375;
// Family 20 (its fourth button opens the WIFI dialog).
extern const PaneTable kPaneTable_K931;

// The table of a docking pane (IDP_SETUP_...); nullptr while that pane is
// not built on the engine.
const PaneTable* PaneTableOfPane(int paneId);

// Families 2 and 3.
extern const PaneTable kPaneTable_VR295;
// Family 23, the USB-disk logger.
extern const PaneTable kPaneTable_PDFDATA;
// Family 16.
extern const PaneTable kPaneTable_K468T2;
// "Name1", "Name2": the looked-up caption followed by the channel number.
QString K468T2ChannelNameCaption(int channel);
