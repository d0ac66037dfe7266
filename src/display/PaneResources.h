#pragma once
// The pictures of the left panes (sidebar headings, popup buttons, file
// tree, query button), compiled in from res/panes.qrc.

class QIcon;

void InitPaneResources();

// A picture of res/panes by its file name without ".svg".
QIcon PaneIcon(const char* name);
