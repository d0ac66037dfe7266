/*
 * Formats record stamps, statistics and channel names as text for the chart and its cursor
 * read-out. The stamp functions read fixed positions, date in characters 0 to 7 and time in 8 to
 * 13, so the stamp needs no terminator.
 */
#include "display/ChartTexts.h"

#include "display/ChartSnapshot.h"

#include <algorithm>

namespace {

// Zero bytes (the time of a spreadsheet's placeholder record) are no
// characters: they are not drawn.
QString Chars(const char* p, int n) {
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) out += QChar(uint8_t(p[i]));
    return out;
}

bool Blank(const char* p, int n) {
    return std::all_of(p, p + n, [](char c) { return c == 0; });
}

} // namespace

QString StampDate(const char* s) {
    if (Blank(s, 8)) return QString();
    // The dashes stay even when single digits are zero bytes and drop out.
    return Chars(s, 4) + '-' + Chars(s + 4, 2) + '-' + Chars(s + 6, 2);
}

QString StampClock(const char* s) {
    if (Blank(s + 8, 6)) return QString();
    return Chars(s + 8, 2) + ':' + Chars(s + 10, 2) + ':' + Chars(s + 12, 2);
}

QString StampText(const char* s) {
    if (Blank(s, 14)) return QString();
    return StampDate(s) + ' ' + StampClock(s);
}

QString StatValueText(float value, int decimals) {
    // The width of 4 pads only short one-decimal values: 5.5 becomes " 5.5", while two decimals
    // give "5.50" unpadded.
    const char* format = decimals == 3 ? "%4.3f" : decimals == 2 ? "%4.2f" : "%4.1f";
    return QString::asprintf(format, double(value));
}

QString CursorValueText(float value, int decimals, const QString& unit) {
    return QString::asprintf(decimals == 2 ? "%3.2f" : "%3.1f", double(value)) + ' ' + unit;
}

QString HeaderChannelName(const ChartSnapshot& s, int k) {
    const QString numbered = s.text.sensor + ' ' + QString::number(k);
    if (s.chNum == 8 || s.deviceType == 39) {
        // k must lie between 1 and MAX_CHANNELS, as k - 1 indexes the names unchecked.
        const QString& name = s.chName[k - 1];
        return name.isEmpty() ? numbered : name;
    }
    return numbered;
}
