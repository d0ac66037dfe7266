/*
 * Carries the set-up and mouse handling that the popups have in common. A derived constructor adds
 * its buttons with AddButton, and Create then attaches the popup to a pane and calls OnInitDialog.
 * Clicks reach OnButton by control id, while a right click and a leaving pointer go to separate
 * virtual methods.
 */
#include "app/PopupMenuFrame.h"

#include "app/TranslateDialog.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>

CPopupMenuFrame::CPopupMenuFrame(const QString& objectName) : QFrame(nullptr) {
    setObjectName(objectName);
    hide();
}

// OnInitDialog is called here because a base constructor cannot reach the derived override. The
// pane becomes the Qt parent and so deletes the popup with itself.
void CPopupMenuFrame::Create(QWidget* pane) {
    setParent(pane);
    hide();
    OnInitDialog();
}

QPushButton* CPopupMenuFrame::Button(int control) const {
    auto it = m_buttons.find(control);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CPopupMenuFrame::AddButton(int control, QPushButton* button) {
    SetControlId(button, control);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, control] { OnButton(control); });
    m_buttons[control] = button;
}

QFont CPopupMenuFrame::LabelFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSizeF(pointSize);
    return font;
}

void CPopupMenuFrame::OnPointerLeft(const QPoint& globalPos) {
    // A leave event can arrive while the pointer is still within the popup's rectangle; the popup
    // then stays open.
    if (rect().contains(mapFromGlobal(globalPos))) return;
    CloseByPointer();
}

void CPopupMenuFrame::leaveEvent(QEvent* event) {
    OnPointerLeft(QCursor::pos());
    QFrame::leaveEvent(event);
}

void CPopupMenuFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) HideOwnKind();
    QFrame::mouseReleaseEvent(event);
}
