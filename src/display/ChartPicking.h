#pragma once
// Maps a pointer position on the chart back to records, the same way the
// curves were placed: by record index in the common and combined layouts,
// by record time in the strip layout.

#include "base/DateTimeText.h"
#include "display/ChartLayout.h"

#include <cstdint>

// What a drawing leaves for the mouse handling.
struct ChartXMap {
    ChartRect plot;      // the plot area; all zero when nothing was plotted
    bool byTime = false; // the strip layout places records by time
    double timeX0 = 0;   // x of the first record's time
    double pixelsPerSecond = 0;
    CTime t0 = 0;
};

// The x of time t on the strip layout's time scale.
inline int TimeToX(const ChartXMap& map, CTime t) {
    return ToPixel(map.timeX0 + double(t - map.t0) * map.pixelsPerSecond, int(map.timeX0));
}

// The record under pixel column x (0 .. logCount - 1; 0 without records).
uint32_t RecordUnderX(const ChartXMap& map, int x, uint32_t logCount, const char (*logTime)[14]);

// The records a zoom drag from x1 to x2 (x1 <= x2) selects, as the range
// [first, last), both limited to 0 .. logCount.
struct RecordRange {
    uint32_t first;
    uint32_t last;
};
RecordRange RecordsBetweenX(const ChartXMap& map, int x1, int x2, uint32_t logCount,
                            const char (*logTime)[14]);
