/*
 * Hides the per-pane popups and enables the sidebar buttons that open them. The free functions
 * reach the main window's PopupMenus through Popups() and skip that step when there is no frame.
 * ClosePopupsByMouse() also sets the per-pane flags in gInfo, with or without a frame.
 */
#include "app/PopupMenus.h"

#include "app/FrameServices.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "base/GlobalInfo.h"

#include <QPushButton>

void PopupMenus::HideOptions() {
    for (auto& popup : m_options)
        if (popup) popup->hide();
}

void PopupMenus::HideRecord() {
    for (auto& popup : m_record)
        if (popup) popup->hide();
}

void PopupMenus::HidePane(int pane) {
    // Panes are 0 to 2. Another number is ignored here, whereas Options() and Record() turn it
    // into pane 0.
    if (pane < 0 || pane > 2) return;
    if (m_options[pane]) m_options[pane]->hide();
    if (m_record[pane]) m_record[pane]->hide();
}

void PopupMenus::EnableButtons(int pane) {
    if (pane < 0 || pane > 2) return;
    for (auto& button : m_buttons[pane])
        if (button) button->setEnabled(true);
}

PopupMenus* Popups() {
    FrameServices* frame = Frame();
    return frame ? &frame->Popups() : nullptr;
}

void HideOptionsPopups() {
    if (PopupMenus* popups = Popups()) popups->HideOptions();
}

void HideRecordPopups() {
    if (PopupMenus* popups = Popups()) popups->HideRecord();
}

void HidePanePopups(int pane) {
    if (PopupMenus* popups = Popups()) popups->HidePane(pane);
}

void ClosePopupsByMouse(bool options, bool record) {
    if (options) HideOptionsPopups();
    if (record) HideRecordPopups();
    // Both closed flags are set for every pane whichever kinds were hidden: with record false,
    // m_bRecordPopupClosed still becomes 1.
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
    if (PopupMenus* popups = Popups()) popups->EnableButtons(pane);
}
