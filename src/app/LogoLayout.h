#pragma once
// Where the logo panel and its picture sit: in the top right corner of the
// main window for the maker's company text, out of sight otherwise.

#include <QRect>
#include <QString>

struct LogoPlacement {
    QRect panel;   // in the parent's coordinates
    QRect picture; // inside the panel
};

LogoPlacement PlaceLogo(const QString& companyName, int uiStyle, double scale, int parentWidth);

// How long a frame of an animated picture stays: its delay (hundredths of a
// second) times 10 ms; delays of 4 or less, and frames without one (-1),
// 100 ms, so no frame can stop the animation.
int FrameWaitMs(int delayHundredths);

// The maker's company text, which shows the maker's parts.
inline const QString kMakerCompany = QStringLiteral("Vireo");
