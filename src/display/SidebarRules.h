#pragma once
// The rules of the navigation sidebar of the three left panes that need no
// window: its colour schemes, its font size and when a pane's timer gives
// the data buttons back after a popup menu closed.

#include <cstdint>

// Pane indexes, as m_nCurrentPane numbers them.
inline constexpr int PANE_FILE_LIST = 0;
inline constexpr int PANE_DATA_LIST = 1;
inline constexpr int PANE_QUERY = 2;

// Face and text colours as 0xRRGGBB.
struct SidebarScheme {
    uint32_t face;
    uint32_t text;
};

// Scheme 0 light, 1 dark grey, 2 dark blue-grey; any other number gets the
// light scheme.
SidebarScheme SidebarColours(int scheme);

// Point size of the sidebar font: the data list and query panes by
// language only, the Menu List pane also by the screen scale.
double SidebarFontPoints(int pane, int language, double scale);

// The pane timer's test: records are loaded, both popups of the pane were
// hidden by the mouse, and the sidebar was not given back since.
bool SidebarShouldRestore(int pane);
