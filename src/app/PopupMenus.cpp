#include "app/PopupMenus.h"

#include "base/GlobalInfo.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"

#include <QPushButton>

QPointer<CPopUpMenuDlg1> g_pOptionsPopup[3];
QPointer<CPopupMenuDlg2> g_pRecordPopup[3];
QPointer<QPushButton> g_sidebarPopupButtons[3][2];

void HideOptionsPopups() {
    for (auto& popup : g_pOptionsPopup)
        if (popup) popup->hide();
}

void HideRecordPopups() {
    for (auto& popup : g_pRecordPopup)
        if (popup) popup->hide();
}

void HidePanePopups(int pane) {
    if (pane < 0 || pane > 2) return;
    if (g_pOptionsPopup[pane]) g_pOptionsPopup[pane]->hide();
    if (g_pRecordPopup[pane]) g_pRecordPopup[pane]->hide();
}

void ClosePopupsByMouse(bool options, bool record) {
    if (options) HideOptionsPopups();
    if (record) HideRecordPopups();
    for (int i = 0; i < 3; ++i) {
        gInfo.m_bOptionsPopupClosed[i] = 1;
        gInfo.m_bRecordPopupClosed[i] = 1;
        gInfo.m_bSidebarRestored[i] = 0;
    }
    EnablePopupButtons();
}

void CloseAllNavigationPopups() {
    ClosePopupsByMouse(true, true);
}

void EnablePopupButtons() {
    for (int i = 0; i < 3; ++i)
        EnablePanePopupButtons(i);
}

void EnablePanePopupButtons(int pane) {
    if (pane < 0 || pane > 2) return;
    for (auto& button : g_sidebarPopupButtons[pane])
        if (button) button->setEnabled(true);
}
