/*
 * Computes the logo rectangles from company, style and scale, and the wait between animation
 * frames.
 */
#include "app/LogoLayout.h"

LogoPlacement PlaceLogo(const QString& companyName, int uiStyle, double s, int W) {
    if (companyName != kMakerCompany) return {QRect(-165, 0, 0, 0), QRect(0, 0, 96, 66)};
    const QRect picture = s <= 1.0 ? QRect(0, 0, 96, 66) : QRect(0, 10, 96, 66);
    int y, h;
    if (uiStyle == 0) {
        y = s > 1.5 ? 45 : s > 1.25 ? 30 : 20;
        h = s > 1.25 ? 80 : s > 1.0 ? 78 : 66;
    } else {
        y = 0;
        h = s > 1.5 ? 85 : s > 1.25 ? 78 : s > 1.0 ? 70 : 66;
    }
    // Leaves 20 pixels at the right: a parent 1000 wide gives x 835 to 980.
    return {QRect(W - 165, y, 145, h), picture};
}

int FrameWaitMs(int delay) {
    return delay <= 4 ? 100 : delay * 10;
}
