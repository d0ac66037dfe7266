#pragma once
// The Options popup of the new user interface: a column of dark buttons
// over a left pane that run the option and model commands of the frame,
// and switch the user interface style or the language with a restart. It
// hides itself when a button is pressed or the pointer leaves it.

#include "app/PopupMenuFrame.h"

#include <QPushButton>

#include <array>

// Its buttons have the control ids 1000 to 1009 and 1076.
class CPopUpMenuDlg1 : public CPopupMenuFrame {
    Q_OBJECT
  public:
    CPopUpMenuDlg1();

    // Enables the buttons by the connected logger and the loaded data; the
    // popup of the Menu List pane also keeps the states in m_popupBtnMap.
    void UpdateButtonStates();

    // The six item states the voice commands refresh (user-interface thread).
    std::array<int, 6> m_itemStates{};

    // What pressing a button does (hides all Options popups first).
    void OnButton(int control) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void OnInitDialog() override;
    void HideOwnKind() override;
    void CloseByPointer() override;

  private:
    void SwitchUIStyle();
    void SwitchLanguage();
};

// The dark, owner-drawn button of the Options popup.
class CPopupMenuButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CPopupMenuButton(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};
