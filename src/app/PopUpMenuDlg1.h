#pragma once
// The Options popup of the new user interface: a column of dark buttons
// over a left pane that run the option and model commands of the frame,
// and switch the user interface style or the language with a restart. It
// hides itself when a button is pressed or the pointer leaves it.

#include <QFont>
#include <QFrame>
#include <QPushButton>

#include <array>
#include <map>

class CPopUpMenuDlg1 : public QFrame {
    Q_OBJECT
  public:
    CPopUpMenuDlg1();

    // Makes the popup a hidden child of the pane and sets it up.
    void Create(QWidget* pane);

    // Enables the buttons by the connected logger and the loaded data; the
    // popup of the Menu List pane also keeps the states in m_popupBtnMap.
    void UpdateButtonStates();

    // The six item states the voice commands refresh (user-interface thread).
    std::array<int, 6> m_itemStates{};

    // The button of a control id (1000 to 1009, 1076), or nullptr.
    QPushButton* Button(int control) const;

    // What pressing a button does (hides all Options popups first).
    void OnButton(int control);
    // The pointer left the popup at this global position.
    void OnPointerLeft(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void OnInitDialog();
    void SwitchUIStyle();
    void SwitchLanguage();

    std::map<int, QPushButton*> m_buttons;
    QFont m_font;
};

// The dark, owner-drawn button of the Options popup.
class CPopupMenuButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CPopupMenuButton(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};
