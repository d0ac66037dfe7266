#pragma once
// What the popups of the left panes share: a hidden child of the pane with
// buttons by control id, each press handed to OnButton; a right click
// hides the popups of its kind, and so does the pointer leaving it.

#include <QFont>
#include <QFrame>

#include <map>

class QPushButton;

class CPopupMenuFrame : public QFrame {
    Q_OBJECT
  public:
    // Makes the popup a hidden child of the pane and sets it up.
    void Create(QWidget* pane);

    // The button of a control id, or nullptr.
    QPushButton* Button(int control) const;

    // What pressing a button does.
    virtual void OnButton(int control) = 0;
    // The pointer left the popup at this global position.
    void OnPointerLeft(const QPoint& globalPos);

  protected:
    explicit CPopupMenuFrame(const QString& objectName);

    // Takes button as the one of control.
    void AddButton(int control, QPushButton* button);
    // The font of the labels at a point size.
    static QFont LabelFont(double pointSize);

    // Texts, states and places of the buttons (on Create).
    virtual void OnInitDialog() = 0;
    // Hides every popup of this kind.
    virtual void HideOwnKind() = 0;
    // The pointer left: closes the popups of this kind as the mouse does.
    virtual void CloseByPointer() = 0;

    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    std::map<int, QPushButton*> m_buttons;
    QFont m_font;
};
