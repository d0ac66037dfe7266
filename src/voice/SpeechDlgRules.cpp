/*
 * Turns plain values (parent width, scale, UI style, brand, microphone state) into positions,
 * picture paths and hit limits, keeping no state between calls. Placement reduces the scale to one
 * of four bands, picks a row of a constant table and adjusts it for the brand.
 */
#include "voice/SpeechDlgRules.h"

namespace {

// Scale bands: 0 above 1.5, 1 above 1.25, 2 above 1.0, 3 the rest.
int ScaleBand(float scale) {
    // The comparisons are strict, so a scale of exactly 1.25 lands in band 2 and exactly 1.0 in
    // band 3.
    return scale > 1.5f ? 0 : scale > 1.25f ? 1 : scale > 1.0f ? 2 : 3;
}

// offset is measured back from the parent's right edge to the box's left edge; the t fields place
// the text and the p fields the picture, both inside the box.
struct Row {
    int offset, shift, y, w, h;
    int tx, ty, tw, th;
    int px, py;
};

// [text shown][new UI][band]; shift is added when the brand is not "Vireo".
constexpr Row kRows[2][2][4] = {
    {
        // text hidden, classic
        {{250, 120, 47, 96, 85, 0, 0, 0, 0, 0, 9},
         {230, 120, 32, 96, 78, 0, 0, 0, 0, 0, 9},
         {250, 130, 20, 96, 78, 0, 0, 0, 0, 0, 9},
         {250, 140, 20, 96, 66, 0, 0, 0, 0, 0, 0}},
        // text hidden, new (the first band is special, see below)
        {{250, 0, 0, 96, 85, 0, 0, 0, 0, 0, 9},
         {230, 120, 0, 96, 78, 0, 0, 0, 0, 0, 9},
         {250, 130, 0, 96, 71, 0, 0, 0, 0, 0, 9},
         {250, 140, 0, 96, 66, 0, 0, 0, 0, 0, 0}},
    },
    {
        // text shown, classic
        {{285, 120, 47, 120, 78, 0, 4, 70, 60, 40, 10},
         {280, 120, 32, 120, 78, 0, 4, 70, 60, 40, 10},
         {410, 130, 20, 240, 78, 0, 15, 170, 60, 165, 10},
         {410, 140, 20, 245, 66, 0, 4, 170, 60, 165, 0}},
        // text shown, new
        {{285, 120, 0, 120, 88, 0, 4, 10, 60, 40, 10},
         {280, 120, 0, 120, 78, 0, 4, 10, 60, 40, 10},
         {410, 140, 0, 250, 70, 0, 10, 170, 60, 165, 10},
         {410, 140, 0, 245, 66, 0, 4, 170, 60, 165, 0}},
    },
};

} // namespace

int ShownMikeState(int asked, bool listening, bool captureLost) {
    if (captureLost) return MIKE_STATE_NO_MICROPHONE;
    // Only a request for normal gives way to listening; hover stays hover while the recogniser
    // listens.
    return asked == MIKE_STATE_NORMAL && listening ? MIKE_STATE_LISTENING : asked;
}

QString MikePictureFile(int state, bool speechOff) {
    // Speech turned off wins over every state, the missing microphone included.
    if (speechOff) return QStringLiteral("pic/mike_off.bmp");
    switch (state) {
    case MIKE_STATE_HOVER:
        return QStringLiteral("pic/mike_hover.bmp");
    case MIKE_STATE_LISTENING:
        return QStringLiteral("pic/mike_ing.gif");
    case MIKE_STATE_NO_MICROPHONE:
        return QStringLiteral("pic/mike_off.gif");
    default:
        return QStringLiteral("pic/mike_normal.bmp");
    }
}

int MikeAreaThreshold(bool textShown, float scale) {
    if (!textShown) return 0;
    // The step at 1.25 is the one between bands 1 and 2, where the classic rows' text width goes
    // from 70 to 170. Keep both in line when editing the table.
    return scale > 1.25f ? 70 : 170;
}

int HandCursorFrom(float scale) {
    return scale > 1.25f ? 71 : 171;
}

SpeechBoxLayout SpeechBoxPlacement(int parentWidth, bool textShown, int uiStyle, float scale,
                                   bool brandIsVireo) {
    const bool newUi = uiStyle != 0;
    const int band = ScaleBand(scale);
    // The two bools index as 0 and 1, so the table must keep hidden before shown and classic
    // before new.
    const Row& r = kRows[textShown][newUi][band];
    SpeechBoxLayout layout;
    // With a parent 1000 wide, text shown, classic style and scale 1.0, band 3 gives x = 1000 -
    // 410 = 590, or 730 with the shift of 140 for another brand.
    int x = parentWidth - r.offset + (brandIsVireo ? 0 : r.shift);
    int y = r.y, h = r.h;
    if (!textShown && newUi && band == 0 && !brandIsVireo) {
        // Another brand moves the hidden new-style box right and down.
        x = parentWidth - 130;
        y = 20;
        h = 66;
    }
    layout.box = QRect(x, y, r.w, h);
    layout.moveText = textShown;
    layout.text = QRect(r.tx, r.ty, r.tw, r.th);
    layout.picture = QPoint(r.px, r.py);
    return layout;
}
