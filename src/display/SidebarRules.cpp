/*
 * Computes the sidebar's colours and font size from the arguments alone, and the restore test from
 * shared flags in gInfo.
 */
#include "display/SidebarRules.h"

#include "base/GlobalInfo.h"

SidebarScheme SidebarColours(int scheme) {
    switch (scheme) {
    case 1:
        return {0x212121, 0xFFFFFF};
    case 2:
        return {0x1F2938, 0xFFFFFF};
    default:
        return {0xF0F3FB, 0x000000};
    }
}

double SidebarFontPoints(int pane, int language, double scale) {
    const bool english = language == 1;
    if (pane != PANE_FILE_LIST) return english ? 11.5 : 10.8;
    // A scale of exactly 1.25 still takes the next line's sizes, 10 or 9 points.
    if (scale > 1.25) return english ? 9 : 8;
    if (scale >= 1.0) return english ? 10 : 9;
    return english ? 11.5 : 10;
}

bool SidebarShouldRestore(int pane) {
    // Must come first, as pane indexes the flag arrays below.
    if (pane < 0 || pane > 2) return false;
    return gInfo.LOGNUM > 0 && gInfo.m_bOptionsPopupClosed[pane] == 1 &&
           gInfo.m_bRecordPopupClosed[pane] == 1 && gInfo.m_bSidebarRestored[pane] == 0;
}
