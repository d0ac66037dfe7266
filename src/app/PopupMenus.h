#pragma once
// The two popup menus of the new user interface, one of each per left pane
// (0 Menu List, 1 data list, 2 query), and the six sidebar buttons that
// open them, kept by the main window. A pane creates its popups on first
// use (they are its children) and keeps them; a destroyed popup leaves a
// null entry.

#include <QPointer>

class CPopUpMenuDlg1;
class CPopupMenuDlg2;
class QPushButton;

class PopupMenus {
  public:
    QPointer<CPopUpMenuDlg1>& Options(int pane) { return m_options[Index(pane)]; }
    QPointer<CPopupMenuDlg2>& Record(int pane) { return m_record[Index(pane)]; }
    // The "Options" (which 0) and "Record operation" (which 1) buttons of a
    // pane's sidebar, set by the pane that builds them.
    QPointer<QPushButton>& SidebarButton(int pane, int which) { return m_buttons[Index(pane)][which & 1]; }

    void HideOptions();
    void HideRecord();
    void HidePane(int pane);
    void EnableButtons(int pane);

  private:
    static int Index(int pane) { return pane < 0 || pane > 2 ? 0 : pane; }

    QPointer<CPopUpMenuDlg1> m_options[3];
    QPointer<CPopupMenuDlg2> m_record[3];
    QPointer<QPushButton> m_buttons[3][2];
};

// The main window's popups (null without a main window).
PopupMenus* Popups();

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
