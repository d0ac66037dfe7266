/*
 * Moves a wanted popup rectangle until it fits a screen's available area. KeepOnOwnerScreen finds
 * the owner's global rectangle and screen; KeepOnScreen does the arithmetic.
 */
#include "display/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect KeepOnScreen(const QRect& wanted, const QRect& owner, const QRect& area) {
    QRect r = wanted;
    if (area.isEmpty()) return r;
    // QRect's bottom is inclusive: a 200-high popup over an owner at top 700 covers 500 to 699.
    // With too little room above, it slides up over the owner instead.
    if (r.bottom() > area.bottom() && owner.top() - r.height() >= area.top()) r.moveBottom(owner.top() - 1);
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.top() < area.top()) r.moveTop(area.top());
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.left() < area.left()) r.moveLeft(area.left());
    return r;
}

QRect KeepOnOwnerScreen(const QRect& wanted, const QWidget* owner) {
    if (!owner) return wanted;
    const QRect ownerRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    QScreen* screen = QGuiApplication::screenAt(ownerRect.center());
    if (!screen) screen = owner->screen();
    return screen ? KeepOnScreen(wanted, ownerRect, screen->availableGeometry()) : wanted;
}
