/*
 * Stateless arithmetic: results depend on the arguments alone, and an empty table or value range
 * still gives usable numbers.
 */
#include "display/ChartLayout.h"

#include <cmath>

double HeaderHeight(double drawingHeight, int channelCount) {
    if (channelCount >= 5) return drawingHeight / 3;
    if (channelCount >= 3) return drawingHeight / 4;
    return drawingHeight / 6;
}

// Each row keeps N / K equal to b - 1, so labelled ticks are one column apart: 24 / 4 = 6 for
// seven columns.
BandColumns BandColumnsFor(uint32_t logCount) {
    switch (logCount) {
    case 0:
    case 1:
    case 2:
        return {2, 2, 2};
    case 3:
        return {3, 24, 12};
    case 4:
        return {4, 24, 8};
    case 5:
        return {5, 24, 6};
    case 6:
        return {6, 25, 5};
    default:
        return {7, 24, 4};
    }
}

uint32_t LabelRecord(int j, int intervals, uint32_t logCount) {
    if (intervals <= 0 || j <= 0) return 0;
    // Multiplied in 64 bits to avoid overflow: with 100 records and 6 intervals, label 3 gives 50
    // and label 6 gives 99.
    int64_t index = int64_t(j) * logCount / intervals;
    if (j >= intervals) --index;
    return index < 0 ? 0 : uint32_t(index);
}

int64_t StretchedSpan(int64_t seconds) {
    // The remainder takes the sign of seconds: 100 leaves 4 and becomes 102, -100 leaves -4 and
    // becomes -96.
    int64_t rest = seconds % 6;
    if (rest == 0) return seconds;
    return rest > 0 ? seconds + (6 - rest) : seconds - rest;
}

ValueToY::ValueToY(double bottom, double height, double min, double max) : bottom(bottom), min(min) {
    double range = max - min;
    if (range == 0 || !std::isfinite(range)) range = 1;
    scale = height / range;
}
