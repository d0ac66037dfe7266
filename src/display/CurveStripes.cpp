#include "display/CurveStripes.h"

#include "display/CurveTrace.h"
#include "display/ParallelFor.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Narrower stripes would cost more in hand-overs than they save.
constexpr int kMinStripeColumns = 24;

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
        const uint32_t always = std::min(last, std::max(first, kAlwaysJoinedRecords + 1));
        for (uint32_t r = first; r < always; ++r)
            Point(r);
        Cover(always, last);
        m_tracer.Finish();
    }

  private:
    int Y(uint32_t r) const { return m_map(m_values[r]); }

    void Point(uint32_t r) { m_tracer.Add(r, m_axis.X(r), Y(r)); }

    // Aligned blocks, as large as fit, from first to last.
    void Cover(uint32_t first, uint32_t last) {
        uint32_t r = first;
        while (r < last) {
            int k = std::min(r == 0 ? 31 : std::countr_zero(r), int(std::bit_width(last - r)) - 1);
            k = std::min(k, m_sums.Levels());
            Visit(k, r >> k);
            r += uint32_t(1) << k;
        }
    }

    void Visit(int k, uint32_t block) {
        const uint32_t a = block << k;
        if (k == 0) {
            Point(a);
            return;
        }
        const uint32_t e = a + (uint32_t(1) << k) - 1;
        const int x = m_axis.X(a);
        if (m_blocks && x == m_axis.X(e)) {
            const float low = m_sums.Min(m_channel, k, block), high = m_sums.Max(m_channel, k, block);
            if (low == low && high == high) {
                // The map runs one way, so every value lands between these.
                const int ya = m_map(low), yb = m_map(high);
                const int y0 = std::min(ya, yb), y1 = std::max(ya, yb);
                if (m_pixels.AllSet(x, y0, y1)) {
                    m_tracer.ContinueFrom(x, Y(e));
                    return;
                }
                if (y0 == y1) {
                    // One new pixel: its first point joins, the others land on it.
                    Point(a);
                    return;
                }
            }
        }
        Visit(k - 1, 2 * block);
        Visit(k - 1, 2 * block + 1);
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

// The first record at or right of column x.
uint32_t FirstRecordAt(const IndexAxis& axis, int x) {
    uint32_t lo = 0, hi = axis.count;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (axis.X(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

void TraceIndexCurves(const CurveSummaries& summaries, const IndexAxis& axis,
                      const std::vector<IndexCurve>& curves, int top, int height,
                      std::vector<CurveLines>& out) {
    out.assign(curves.size(), CurveLines());
    if (axis.count == 0) return;
    const int64_t xFirst = axis.X(0), xLast = axis.X(axis.count - 1);
    const int64_t columns = xLast - xFirst + 1;
    const int stripes = int(std::clamp<int64_t>(columns / kMinStripeColumns, 1, 4 * ParallelWidth()));
    for (CurveLines& lines : out)
        lines.resize(size_t(stripes));
    // Columns [bound[s], bound[s + 1]) form stripe s.
    std::vector<int64_t> bound(size_t(stripes) + 1);
    for (int s = 0; s <= stripes; ++s)
        bound[size_t(s)] = xFirst + columns * s / stripes;
    ParallelFor(stripes, [&](int s) {
        const int64_t c0 = bound[size_t(s)], c1 = bound[size_t(s) + 1];
        const uint32_t first = FirstRecordAt(axis, int(c0));
        const uint32_t last = s + 1 == stripes ? axis.count : FirstRecordAt(axis, int(c1));
        // Points of other stripes never land here; the map's own area is
        // the stripe's columns within the drawing's rows.
        DrawnPixels pixels(int(c0), top, int(c1 - c0), height);
        for (size_t i = 0; i < curves.size(); ++i)
            StripeTracer(summaries, axis, curves[i], pixels, out[i][size_t(s)]).Run(first, last);
    });
}
