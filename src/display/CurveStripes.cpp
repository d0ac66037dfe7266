#include "display/CurveStripes.h"

#include "display/CurveTrace.h"
#include "display/ParallelFor.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Narrower stripes would cost more in hand-overs than they save.
constexpr int kMinStripeColumns = 24;
// Below this many points a drawing is traced on the calling thread alone.
constexpr uint64_t kMinPointsToShare = 200000;
// Blocks of fewer records cost more to judge (and to fetch) than their
// records do one by one.
constexpr int kSmallestBlockLevel = 3;

// The first record at or right of column x among first .. last - 1 (last
// when none is).
uint32_t FirstRecordAt(const IndexAxis& axis, int x, uint32_t first, uint32_t last) {
    uint32_t lo = first, hi = last;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (axis.X(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

class StripeTracer {
  public:
    StripeTracer(const CurveSummaries& sums, const IndexAxis& axis, const IndexCurve& curve,
                 DrawnPixels& pixels, std::vector<QLine>& out)
        : m_sums(sums), m_axis(axis), m_map(curve.map), m_channel(curve.channel),
          m_values(sums.Values(curve.channel)), m_tracer(pixels, out), m_pixels(pixels),
          m_blocks(std::isfinite(curve.map.bottom) && std::isfinite(curve.map.min) &&
                   std::isfinite(curve.map.scale)) {}

    // Records first .. last - 1, which lie in this stripe's columns.
    void Run(uint32_t first, uint32_t last) {
        if (first >= last) return;
        if (first > 0) m_tracer.ContinueFrom(m_axis.X(first - 1), Y(first - 1));
        for (uint32_t r = first; r < last;) {
            const int x = m_axis.X(r);
            const uint32_t end = FirstRecordAt(m_axis, x + 1, r, last);
            Column(x, r, end);
            r = end;
        }
        m_tracer.Finish();
    }

  private:
    int Y(uint32_t r) const { return m_map(m_values[r]); }

    // The records first .. last - 1 of column x, in order. An aligned
    // block whose values all fall on pixels already hit joins nothing and
    // is passed over whole; the block size grows while blocks pass and
    // shrinks when one does not.
    void Column(int x, uint32_t first, uint32_t last) {
        int level = 3;
        for (uint32_t r = first; r < last;) {
            if (m_blocks && r > kAlwaysJoinedRecords) {
                const int k = std::min({level, r == 0 ? 31 : std::countr_zero(r),
                                        int(std::bit_width(last - r)) - 1, m_sums.Levels()});
                if (k >= kSmallestBlockLevel) {
                    const uint32_t size = uint32_t(1) << k;
                    if (BlockIsHit(x, k, r >> k)) {
                        m_tracer.ContinueFrom(x, Y(r + size - 1));
                        r += size;
                        level = k + 1;
                        continue;
                    }
                    level = std::max(kSmallestBlockLevel, k - 1);
                }
            }
            m_tracer.Add(r, x, Y(r));
            ++r;
        }
    }

    // Whether every record of block b of level k falls on a pixel of
    // column x already hit, judged by the block's extremes.
    bool BlockIsHit(int x, int k, uint32_t b) const {
        const float low = m_sums.Min(m_channel, k, b), high = m_sums.Max(m_channel, k, b);
        if (low != low || high != high) return false;
        // The map runs one way, so every value lands between these.
        const int ya = m_map(low), yb = m_map(high);
        return m_pixels.AllSet(x, std::min(ya, yb), std::max(ya, yb));
    }

    const CurveSummaries& m_sums;
    const IndexAxis& m_axis;
    ValueToY m_map;
    int m_channel;
    const float* m_values;
    CurveTracer m_tracer;
    DrawnPixels& m_pixels;
    bool m_blocks; // blocks may be judged by their extremes
};

} // namespace

void TraceIndexCurves(const CurveSummaries& summaries, const IndexAxis& axis,
                      const std::vector<IndexCurve>& curves, int top, int height,
                      std::vector<CurveLines>& out) {
    out.assign(curves.size(), CurveLines());
    if (axis.count == 0) return;
    const int64_t xFirst = axis.X(0), xLast = axis.X(axis.count - 1);
    const int64_t columns = xLast - xFirst + 1;
    const int width = uint64_t(axis.count) * curves.size() < kMinPointsToShare ? 1 : ParallelWidth();
    const int stripes = width == 1 ? 1 : int(std::clamp<int64_t>(columns / kMinStripeColumns, 1, 4 * width));
    for (CurveLines& lines : out)
        lines.resize(size_t(stripes));
    // Columns [bound[s], bound[s + 1]) form stripe s.
    std::vector<int64_t> bound(size_t(stripes) + 1);
    for (int s = 0; s <= stripes; ++s)
        bound[size_t(s)] = xFirst + columns * s / stripes;
    ParallelFor(stripes, [&](int s) {
        const int64_t c0 = bound[size_t(s)], c1 = bound[size_t(s) + 1];
        const uint32_t first = FirstRecordAt(axis, int(c0), 0, axis.count);
        const uint32_t last = s + 1 == stripes ? axis.count : FirstRecordAt(axis, int(c1), 0, axis.count);
        // Points of other stripes never land here; the map's own area is
        // the stripe's columns within the drawing's rows.
        DrawnPixels pixels(int(c0), top, int(c1 - c0), height);
        for (size_t i = 0; i < curves.size(); ++i)
            StripeTracer(summaries, axis, curves[i], pixels, out[i][size_t(s)]).Run(first, last);
    });
}
