#pragma once
// The paged chart's channel strip in an exported picture, box by box,
// against the screen and the chart drawn without the strip.

#include <QImage>
#include <QRect>

struct StripBoxPixels {
    int differ = 0; // pixels of the picture unlike the screen's
    int text = 0;   // dark pixels of the picture: the box's text and tick
    int under = 0;  // pixels of the chart alone that are drawn on (not white)
};

// Counts over the box's rectangle r; the images share the view's size.
inline StripBoxPixels StripBoxInPicture(const QImage& picture, const QImage& screen, const QImage& chart,
                                        const QRect& r) {
    StripBoxPixels n;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            n.differ += picture.pixel(x, y) != screen.pixel(x, y);
            n.text += qGray(picture.pixel(x, y)) < 128;
            n.under += qGray(chart.pixel(x, y)) < 200;
        }
    return n;
}
