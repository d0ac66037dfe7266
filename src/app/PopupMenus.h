#pragma once
// The two popup menus of the new user interface, one of each per left pane
// (0 Menu List, 1 data list, 2 query), and the six sidebar buttons that
// open them. A pane creates its popups on first use and keeps them; a
// destroyed popup leaves a null entry.

#include <QPointer>

class CPopUpMenuDlg1;
class CPopupMenuDlg2;
class QPushButton;

extern QPointer<CPopUpMenuDlg1> g_pOptionsPopup[3];
extern QPointer<CPopupMenuDlg2> g_pRecordPopup[3];

// The "Options" [pane][0] and "Record operation" [pane][1] buttons of the
// sidebars, set by the pane that builds them.
extern QPointer<QPushButton> g_sidebarPopupButtons[3][2];

// Hides the Options (Record Operation) popups of all panes that exist.
void HideOptionsPopups();
void HideRecordPopups();
// Hides the two popups of one pane.
void HidePanePopups(int pane);

// The mouse went away from the popups: the popups of the kinds given are
// hidden, every pane's popups count as closed (its timer may give the
// sidebar back), and the six popup buttons are enabled.
void ClosePopupsByMouse(bool options, bool record);

// The same for both kinds: the mouse moved over the chart view.
void CloseAllNavigationPopups();

// Enables the six popup buttons.
void EnablePopupButtons();
// Enables the two popup buttons of one pane.
void EnablePanePopupButtons(int pane);
