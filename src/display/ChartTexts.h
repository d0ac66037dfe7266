#pragma once
// Texts of the chart and its cursor read-out.

#include <QString>

struct ChartSnapshot;

// A 14-character record stamp as "YYYY-MM-DD hh:mm:ss", "YYYY-MM-DD" and
// "hh:mm:ss" (characters taken as they are, zero bytes left out; a part
// of zero bytes only is an empty text).
QString StampText(const char* stamp);
QString StampDate(const char* stamp);
QString StampClock(const char* stamp);

// A statistics value of the header: 3, 2 or otherwise 1 decimal.
QString StatValueText(float value, int decimals);

// A channel value of the cursor read-out with its unit: "%3.2f %s" for 2
// decimals, "%3.1f %s" otherwise.
QString CursorValueText(float value, int decimals, const QString& unit);

// The name column of header row k (1-based): the stored channel name for
// 8-channel sets and device type 39 (the "Sensor" text with k when it is
// empty), the "Sensor" text with k for every other logger.
QString HeaderChannelName(const ChartSnapshot& s, int k);
