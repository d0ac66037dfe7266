#pragma once
// The Record Operation popup of the new user interface: start logging,
// standby, stop logging and factory reset of the connected logger. The
// opening pane sets which buttons can be pressed; the popup hides itself
// when a button is pressed or the pointer leaves it.

#include <QFont>
#include <QFrame>

#include <map>

class QPushButton;

class CPopupMenuDlg2 : public QFrame {
    Q_OBJECT
  public:
    CPopupMenuDlg2();

    // Makes the popup a hidden child of the pane and sets it up.
    void Create(QWidget* pane);

    // The button of a control id (1000 to 1003, 1076), or nullptr.
    QPushButton* Button(int control) const;

    // What pressing a button does (hides all Record Operation popups first).
    void OnButton(int control);
    // The pointer left the popup at this global position.
    void OnPointerLeft(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void OnInitDialog();

    std::map<int, QPushButton*> m_buttons;
    QFont m_font;
};
