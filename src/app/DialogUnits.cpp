#include "app/DialogUnits.h"

#include <QStringList>

QFont ShellDlgFont(int points) {
    QFont font;
    font.setFamilies(QStringList{"DejaVu Sans", "Noto Sans CJK SC"});
    font.setPointSize(points);
    return font;
}

QRect DluRect(int x, int y, int width, int height, int fontPoints) {
    // Base units of the face at 96 dpi: a quarter of the average character
    // width and an eighth of the character height per unit.
    const double ux = fontPoints >= 10 ? 7.0 / 4 : 6.0 / 4;
    const double uy = fontPoints >= 10 ? 16.0 / 8 : 13.0 / 8;
    return QRect(int(x * ux + 0.5), int(y * uy + 0.5), int(width * ux + 0.5), int(height * uy + 0.5));
}
