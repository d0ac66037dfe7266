#include "display/ChartPicking.h"

#include "display/LogTimeClock.h"

#include <algorithm>

namespace {

// Index mode: whole records per pixel from the plot's left edge, as a
// double; a plot of zero width maps everything to record 0.
uint32_t IndexAt(const ChartXMap& map, int x, uint32_t logCount) {
    const double width = map.plot.right - map.plot.left;
    if (width <= 0 || logCount == 0) return 0;
    const double perRecord = width / logCount;
    const double pos = (x - map.plot.left) / perRecord;
    if (pos <= 0) return 0;
    return pos >= logCount ? logCount : uint32_t(pos);
}

// Strip mode: how many records were drawn left of x (or at x when
// `inclusive`). Records are in time order, so the drawn x never falls.
uint32_t CountDrawnBefore(const ChartXMap& map, int x, bool inclusive, uint32_t logCount,
                          const char (*logTime)[14]) {
    LogTimeClock clock;
    uint32_t low = 0, high = logCount;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const int drawnX = TimeToX(map, clock.Seconds(logTime[mid]));
        if (drawnX < x || (inclusive && drawnX == x))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

uint32_t RecordUnderX(const ChartXMap& map, int x, uint32_t logCount, const char (*logTime)[14]) {
    if (logCount == 0) return 0;
    uint32_t pos;
    if (map.byTime) {
        const uint32_t upTo = CountDrawnBefore(map, x, true, logCount, logTime);
        pos = upTo == 0 ? 0 : upTo - 1;
    } else {
        pos = IndexAt(map, x, logCount);
    }
    return std::min(pos, logCount - 1);
}

RecordRange RecordsBetweenX(const ChartXMap& map, int x1, int x2, uint32_t logCount,
                            const char (*logTime)[14]) {
    if (map.byTime)
        return {CountDrawnBefore(map, x1, false, logCount, logTime),
                CountDrawnBefore(map, x2, true, logCount, logTime)};
    return {IndexAt(map, x1, logCount), IndexAt(map, x2, logCount)};
}
