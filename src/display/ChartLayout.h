#pragma once
// The arithmetic of the chart layout, kept apart from the painting so that
// the view's mouse handling and the tests use the very same numbers.

#include <algorithm>
#include <cstdint>

// A rectangle given by its edges, all of them inside (left <= x <= right).
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    int Width() const { return right - left; }
};

// Height of the header table: a sixth of the drawing for one or two
// channels (and for none), a quarter for three or four, a third for more.
double HeaderHeight(double drawingHeight, int channelCount);

// Columns b, X ticks N and ticks per label K of the common-axis layout.
struct BandColumns {
    int b;
    int N;
    int K;
};
BandColumns BandColumnsFor(uint32_t logCount);

// The record labelled at label j of an axis cut into `intervals` parts:
// j * logCount / intervals, one less at the last label, never below 0.
uint32_t LabelRecord(int j, int intervals, uint32_t logCount);

// A time span stretched up to the next multiple of 6 seconds.
int64_t StretchedSpan(int64_t seconds);

// A drawing coordinate as a whole pixel: truncated like a C cast, held in a
// range far outside any drawing so that huge values, infinities and NaN
// (which lands on `nanPixel`) never overflow.
inline int ToPixel(double value, int nanPixel) {
    constexpr double kLimit = 1 << 24;
    if (value != value) return nanPixel;
    return int(std::min(std::max(value, -kLimit), kLimit));
}

// Label value at major tick i (i = 0 at the top) of an axis.
inline double AxisLabelValue(double axisMax, double step, int i) {
    return axisMax - i * step;
}

// Maps a value to a y pixel: bottom at min, bottom - height at max. NaN
// lands on the bottom line.
struct ValueToY {
    double bottom;
    double min;
    double scale;

    // A range of zero (or no finite) width counts as one unit wide.
    ValueToY(double bottom, double height, double min, double max);
    int operator()(double value) const { return ToPixel(bottom - (value - min) * scale, int(bottom)); }
};
