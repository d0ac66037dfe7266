#pragma once
// Dialog templates give positions in dialog units of their font. These
// convert them to pixels for the faces that stand in for "MS Shell Dlg".

#include <QFont>
#include <QRect>

// The stand-in for "MS Shell Dlg" at the given point size.
QFont ShellDlgFont(int points);

// A rectangle of a template in dialog units of an 8 or 10 point font.
QRect DluRect(int x, int y, int width, int height, int fontPoints);
