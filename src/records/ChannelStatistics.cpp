/*
 * Reduces a record table to maximum, minimum and average per channel, picks the chart layout and
 * derives whole-number axis ends and steps. ComputeStatistics settles how many channels count,
 * then hands over to one of four layout functions. Each works from the extents that Accumulate
 * gathers in one pass and writes its own subset of StatisticsFields, so the other fields keep what
 * an earlier call left there. Nothing is kept between calls except through that structure, whose
 * channelCount is both read and lowered.
 */
#include "records/ChannelStatistics.h"

#include "base/ChannelKinds.h"

#include <algorithm>
#include <cmath>

namespace {

struct Extent {
    float max = 0;
    float min = 0;
    double sum = 0;
};

// Axis ends stay far inside int32 so rounding to multiples cannot overflow;
// a NaN from a damaged file gives 0 instead of an undefined conversion.
double ClampForAxis(double x) {
    if (std::isnan(x)) return 0;
    return std::clamp(x, -1e9, 1e9);
}

// The cast truncates toward zero, so only a positive fraction needs the step up: 2.3 gives 3,
// while -2.3 gives -2.
int32_t CeilToInt(double x) {
    x = ClampForAxis(x);
    const int32_t t = int32_t(x);
    return x > t ? t + 1 : t;
}

// Mirror of CeilToInt: truncation already lowers positive values, so only negative fractions step
// down, as -2.3 to -3.
int32_t FloorToInt(double x) {
    x = ClampForAxis(x);
    const int32_t t = int32_t(x);
    return t > x ? t - 1 : t;
}

// A flat curve on a whole number, say 20 throughout, would give an axis of zero height; this makes
// it 20 to 21. Call it before rounding to multiples, which can leave equal ends equal.
void MakeDistinct(int32_t& top, int32_t bottom) {
    if (top == bottom) top += 1;
}

// The double modulo keeps the remainder in 0 to m-1 for negative v too: -7 with m 5 gives 3, so
// the result is -5. LowerToMultiple turns the same -7 into -10.
int32_t RaiseToMultiple(int32_t v, int32_t m) {
    const int32_t r = ((v % m) + m) % m;
    return r == 0 ? v : v + (m - r);
}

int32_t LowerToMultiple(int32_t v, int32_t m) {
    const int32_t r = ((v % m) + m) % m;
    return v - r;
}

// Runs over whole rows of the table with a fixed width, which the compiler
// turns into vector code; slots at and above n are computed and dropped.
void Accumulate(const StatisticsInput& in, int n, Extent* e) {
    float hi[MAX_CHANNELS], lo[MAX_CHANNELS];
    double sum[MAX_CHANNELS] = {};
    // Starting from the first row rather than zero keeps an all-negative channel from reporting a
    // maximum of 0. It also means the table must hold at least one row.
    for (int ch = 0; ch < MAX_CHANNELS; ++ch)
        hi[ch] = lo[ch] = in.values[0][ch];
    for (uint32_t r = 0; r < in.recordCount; ++r) {
        const float* row = in.values[r];
        for (int ch = 0; ch < MAX_CHANNELS; ++ch) {
            const float v = row[ch];
            hi[ch] = v > hi[ch] ? v : hi[ch];
            lo[ch] = v < lo[ch] ? v : lo[ch];
            sum[ch] += v;
        }
    }
    for (int ch = 0; ch < n; ++ch)
        e[ch] = {hi[ch], lo[ch], sum[ch]};
}

// Used by the combined and paged charts, which apply no device correction; the other two layouts
// go through LoggerAverage.
float Average(const Extent& e, uint32_t records) {
    return float(e.sum / records);
}

// Loggers of these types report averages lowered by 0.05, as their own
// display does.
float LoggerAverage(const Extent& e, uint32_t records, uint16_t deviceType) {
    const double mean = e.sum / records;
    return float(deviceType == 32 || deviceType == 33 ? mean - 0.05 : mean);
}

bool AllSameType(const uint8_t* types, int n) {
    for (int ch = 1; ch < n; ++ch)
        if (types[ch] != types[0]) return false;
    return true;
}

void CombinedStatistics(const StatisticsInput& in, StatisticsFields& out) {
    Extent e[3];
    Accumulate(in, 3, e);
    for (int ch = 0; ch < 3; ++ch) {
        out.max[ch] = e[ch].max;
        out.min[ch] = e[ch].min;
        out.avg[ch] = Average(e[ch], in.recordCount);
    }
    // Channels 0 and 2 share this axis, so it spans both; channel 1 gets the separate rh axis
    // below.
    out.axisMax = CeilToInt(std::max(e[0].max, e[2].max));
    out.axisMin = FloorToInt(std::min(e[0].min, e[2].min));
    MakeDistinct(out.axisMax, out.axisMin);
    out.axisStep = float((out.axisMax - out.axisMin) / 5);

    out.rhAxisMax = CeilToInt(e[1].max);
    out.rhAxisMin = FloorToInt(e[1].min);
    MakeDistinct(out.rhAxisMax, out.rhAxisMin);
    // With values from 41.7 to 63.2 the ends 41 and 64 widen to 0 and 100, and the step is 20. The
    // span is a multiple of 50, so dividing by 5 leaves no remainder.
    out.rhAxisMax = RaiseToMultiple(out.rhAxisMax, 50);
    out.rhAxisMin = LowerToMultiple(out.rhAxisMin, 50);
    out.rhAxisStep = (out.rhAxisMax - out.rhAxisMin) / 5;

    out.axis2Max = CeilToInt(e[2].max);
    out.axis2Min = FloorToInt(e[2].min);
    MakeDistinct(out.axis2Max, out.axis2Min);
}

// Needs chartPages and pages already filled by GroupChannelsByUnit, since it reaches channels only
// through their page.
void PageStatistics(const StatisticsInput& in, int n, StatisticsFields& out) {
    Extent e[MAX_CHANNELS];
    Accumulate(in, n, e);
    for (int p = 0; p < out.chartPages; ++p) {
        float hi = 0, lo = 0;
        for (int k = 0; k < out.pages.count[p]; ++k) {
            const int ch = out.pages.channels[p][k];
            out.max[ch] = e[ch].max;
            out.min[ch] = e[ch].min;
            out.avg[ch] = Average(e[ch], in.recordCount);
            // The first channel of a page sets both bounds, so the initial zeros never widen the
            // axis.
            if (k == 0 || e[ch].max > hi) hi = e[ch].max;
            if (k == 0 || e[ch].min < lo) lo = e[ch].min;
        }
        out.pageAxisMax[p] = CeilToInt(hi);
        out.pageAxisMin[p] = FloorToInt(lo);
        MakeDistinct(out.pageAxisMax[p], out.pageAxisMin[p]);
        // Dividing by 5.0 keeps the fraction: an axis from 18 to 26 gets a step of 1.6.
        out.pageAxisStep[p] = float((out.pageAxisMax[p] - out.pageAxisMin[p]) / 5.0);
    }
}

void CommonAxisStatistics(const StatisticsInput& in, const Extent* e, int n, StatisticsFields& out) {
    bool started = false;
    float hi = 0, lo = 0;
    for (int ch = 0; ch < n; ++ch) {
        out.max[ch] = e[ch].max;
        out.min[ch] = e[ch].min;
        // A hidden channel still gets its maximum and minimum, but its average keeps the old value
        // and it does not stretch the common axis.
        if (!in.shown[ch]) continue;
        out.avg[ch] = LoggerAverage(e[ch], in.recordCount, in.deviceType);
        if (!started || e[ch].max > hi) hi = e[ch].max;
        if (!started || e[ch].min < lo) lo = e[ch].min;
        started = true;
    }
    if (!started) {
        // No channel shown: no curve to fit, but the axis stays well defined.
        out.axisMax = 1;
        out.axisMin = 0;
        out.axisStep = 0.1f;
        return;
    }
    out.axisMax = CeilToInt(hi);
    out.axisMin = FloorToInt(lo);
    MakeDistinct(out.axisMax, out.axisMin);
    out.axisStep = float(out.axisMax - out.axisMin) / 10.0f;
}

void StripStatistics(const StatisticsInput& in, const Extent* e, int n, StatisticsFields& out) {
    for (int ch = 0; ch < n; ++ch) {
        out.max[ch] = e[ch].max;
        out.min[ch] = e[ch].min;
        out.avg[ch] = LoggerAverage(e[ch], in.recordCount, in.deviceType);
        int32_t top = CeilToInt(e[ch].max);
        int32_t bottom = FloorToInt(e[ch].min);
        MakeDistinct(top, bottom);
        out.chAxisMax[ch] = RaiseToMultiple(top, 5);
        out.chAxisMin[ch] = LowerToMultiple(bottom, 5);
        out.chAxisStep[ch] = (out.chAxisMax[ch] - out.chAxisMin[ch]) / 5;
    }
}

} // namespace

// Names A, B, A give page 0 with channels 0 and 2, page 1 with channel 1, and a result of 2.
int GroupChannelsByUnit(const QString* names, int n, ChannelPages& pages) {
    n = std::clamp(n, 0, MAX_CHANNELS);
    QString copied[MAX_CHANNELS];
    for (int i = 0; i < n; ++i)
        copied[i] = names[i];
    std::fill(std::begin(pages.count), std::end(pages.count), 0);
    bool grouped[MAX_CHANNELS] = {};
    int groups = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (grouped[j] || copied[j] != copied[i]) continue;
            pages.channels[groups][pages.count[groups]++] = uint8_t(j);
            grouped[j] = true;
        }
        // When channel i already belongs to an earlier group, the inner loop adds nothing and the
        // slot stays free for the next name.
        if (pages.count[groups] > 0) ++groups;
    }
    return groups;
}

void ComputeStatistics(const StatisticsInput& in, StatisticsFields& out) {
    const int declared = int(std::min<uint32_t>(out.channelCount, MAX_CHANNELS));
    // Returning here protects the division by recordCount and the read of row 0; all output fields
    // stay as they were.
    if (in.recordCount == 0 || declared == 0) return;
    int n = declared;
    out.shownCount = n;

    if (n == 3 && in.types[2] == CHTYPE_DEW_POINT) {
        if (!in.showDewPoint) {
            n = 2;
            // The lowered count stays in out, so a later call sees two channels unless the caller
            // sets channelCount again.
            out.channelCount = 2;
            out.shownCount = 2;
        } else if (in.showTHCombined) {
            out.diagramMode = DIAGRAM_COMBINED;
            CombinedStatistics(in, out);
            return;
        }
    }

    // Compares only the channels still counted, so a dropped dew point no longer affects the
    // layout.
    const bool sameType = AllSameType(in.types, n);
    if (in.programMode == PROGRAM_MODE_PAGED) {
        out.chartPages = GroupChannelsByUnit(in.names, n, out.pages);
        PageStatistics(in, n, out);
        out.diagramMode = sameType ? DIAGRAM_COMBINED : DIAGRAM_STRIPS;
        return;
    }

    out.diagramMode = sameType ? DIAGRAM_COMMON_AXIS : DIAGRAM_STRIPS;
    Extent e[MAX_CHANNELS];
    Accumulate(in, n, e);
    if (out.diagramMode == DIAGRAM_COMMON_AXIS)
        CommonAxisStatistics(in, e, n, out);
    else
        StripStatistics(in, e, n, out);
}
