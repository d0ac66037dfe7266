#pragma once
// Popups the program places itself stay whole on the screen that shows
// their owner.

#include <QRect>

class QWidget;

// The wanted rectangle moved onto the available area of `area`: pushed left
// from the right edge, right from the left edge (the left edge wins when it
// is wider), and above `owner` (global rectangle of the widget it drops from)
// when it would run past the bottom.
QRect KeepOnScreen(const QRect& wanted, const QRect& owner, const QRect& area);

// The same on the screen of the owner widget.
QRect KeepOnOwnerScreen(const QRect& wanted, const QWidget* owner);
