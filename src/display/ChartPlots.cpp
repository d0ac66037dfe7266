// The three plot layouts below the header and their curves.

#include "display/ChartCanvas.h"
#include "display/ChartLayout.h"
#include "display/ChartTexts.h"
#include "display/CurveStripes.h"
#include "display/CurveSummaries.h"
#include "display/LogTimeClock.h"
#include "display/ParallelFor.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using ChartColors::kAxis;
using ChartColors::kGrid;

// Six (or b - 1) shaded bands between the middles of the first and last
// column, a grid line at each band's right edge, and horizontal grid lines.
void DrawBands(ChartCanvas& c, double x0, double colWidth, int count, double bandTop, double bandHeight,
               double gridBottom) {
    for (int i = 0; i < count; ++i) {
        const double x = x0 + i * colWidth;
        c.Fill(QRectF(x, bandTop, colWidth, bandHeight),
               i % 2 == 0 ? ChartColors::kEvenBand : ChartColors::kChannelCell);
        c.Line(x + colWidth, bandTop, x + colWidth, gridBottom, kGrid, c.sx);
    }
}

void HorizontalGrid(ChartCanvas& c, double top, double unit, int count, double x1, double x2) {
    for (int i = 1; i <= count; ++i)
        c.Line(x1, top + i * unit, x2, top + i * unit, kGrid, c.sx);
}

// A vertical axis from top to bottom with its arrowhead, and the X axis
// from it to xEnd with its own.
void DrawAxes(ChartCanvas& c, double axisX, double top, double axisY, double xEnd) {
    c.Line(axisX, top, axisX, axisY, kAxis, c.sx);
    c.ArrowUp(axisX, top);
    c.Line(axisX, axisY, xEnd, axisY, kAxis, c.sx);
    c.ArrowRight(xEnd, axisY);
}

// Ticks every unit / 3 from y0 over `majors` units on a vertical axis, long
// ones with a label every third. Labels sit in a box boxWidth wide and two
// units high centred on the tick; `right` puts ticks and labels right of
// the axis.
template <typename LabelFn>
void AxisLabels(ChartCanvas& c, double axisX, double y0, double unit, int majors, bool right, double boxWidth,
                LabelFn label) {
    const double side = right ? 1 : -1;
    const int boxHeight = int(2 * unit);
    for (int m = 0; m <= 3 * majors; ++m) {
        const double y = y0 + m * unit / 3;
        const bool major = m % 3 == 0;
        c.Line(axisX, y, axisX + side * (major ? 8 : 4) * c.sx, y, kAxis, c.sx);
        if (!major) continue;
        const double boxLeft = right ? axisX + 10 * c.sx : c.left;
        c.Text(QRectF(boxLeft, y - boxHeight / 2.0, int(boxWidth), boxHeight),
               (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, label(m / 3));
    }
}

// The two labels under a long X tick: the time right below the tick, the
// date further down.
void XLabels(ChartCanvas& c, double x, double boxWidth, double boxHeight, double timeTop, double dateTop,
             const QString& clock, const QString& date) {
    c.Text(QRectF(x - boxWidth / 2, timeTop, boxWidth, boxHeight), Qt::AlignCenter, clock);
    c.Text(QRectF(x - boxWidth / 2, dateTop, boxWidth, boxHeight), Qt::AlignCenter, date);
}

// X ticks of the index layouts: `total` ticks from x0, `perLabel` ticks per
// labelled one, each label naming record LabelRecord(j, intervals, n).
void IndexTicks(ChartCanvas& c, double x0, double tickStep, int total, int perLabel, double axisY,
                double boxWidth, double boxHeight, double dateOffset) {
    const ChartSnapshot& s = c.s;
    const int intervals = total / perLabel;
    for (int m = 0; m <= total; ++m) {
        const double x = x0 + m * tickStep;
        if (m % perLabel != 0) {
            c.Line(x, axisY, x, axisY + 5 * c.sy, kAxis, c.sx);
            continue;
        }
        c.Line(x, axisY, x, axisY + 9 * c.sy, kAxis, c.sx);
        const char* stamp = s.logTime[LabelRecord(m / perLabel, intervals, s.logCount)];
        XLabels(c, x, boxWidth, boxHeight, axisY + 9 * c.sy, axisY + dateOffset, StampClock(stamp),
                StampDate(stamp));
    }
}

void Caption(ChartCanvas& c, const QRectF& box, int align, const QString& text) {
    c.Text(box, align, text);
}

// The y of every record of some channels, one block of logCount per
// channel. The table is taken in slices small enough to stay in the cache,
// so it is read from memory once and not once per curve.
std::vector<int> CurveYs(const ChartSnapshot& s, const std::vector<int>& channels,
                         const std::vector<ValueToY>& maps) {
    constexpr uint32_t kSlice = 1024;
    const uint32_t n = s.logCount;
    std::vector<int> ys(channels.size() * n);
    for (uint32_t first = 0; first < n; first += kSlice) {
        const uint32_t end = std::min(n, first + kSlice);
        for (size_t i = 0; i < channels.size(); ++i) {
            const int ch = channels[i];
            const ValueToY map = maps[i];
            int* out = ys.data() + i * n;
            for (uint32_t r = first; r < end; ++r)
                out[r] = map(s.logData[r][ch]);
        }
    }
    return ys;
}

// The curve of one channel through the points (xs[r], ys[r]).
QPoint TraceCurve(ChartCanvas& c, int ch, const std::vector<int>& xs, const int* ys, double width,
                  std::vector<QLine>& lines) {
    lines.clear();
    CurveTracer tracer(c.pixels, lines);
    tracer.AddPoints(xs.data(), ys, c.s.logCount);
    tracer.Finish();
    c.PaintCurve(ch, lines, width);
    return QPoint(tracer.LastX(), tracer.LastY());
}

// x of every record spread evenly from x0 over `width`.
std::vector<int> IndexXs(const ChartCanvas& c, double x0, double width) {
    const uint32_t n = c.s.logCount;
    const double step = n > 1 ? width / (n - 1) : 0.0;
    std::vector<int> xs(n);
    for (uint32_t r = 0; r < n; ++r)
        xs[r] = ToPixel(x0 + r * step, int(x0));
    return xs;
}

ChartRect ToChartRect(double l, double t, double r, double b) {
    return {int(l), int(t), int(r), int(b)};
}

std::atomic<bool> g_curveSummaries{true};

constexpr size_t kMinLinesToShare = 20000;

// Paints the traced curves in their order; on the image's own pixels in
// column stripes side by side.
void PaintIndexCurves(ChartCanvas& c, const std::vector<int>& channels, const std::vector<CurveLines>& lines,
                      double width) {
    const int wholeWidth = std::max(1, int(width));
    if (c.raster.bits && wholeWidth == std::max(1.0, width)) {
        size_t total = 0;
        for (const CurveLines& curve : lines)
            for (const std::vector<QLine>& piece : curve)
                total += piece.size();
        // A few lines are painted faster than threads are handed them.
        const int stripes =
            total < kMinLinesToShare ? 1 : std::max(1, std::min(ParallelWidth(), c.raster.width / 64));
        ParallelFor(stripes, [&](int t) {
            const int lo = c.raster.width * t / stripes, hi = c.raster.width * (t + 1) / stripes;
            for (size_t i = 0; i < channels.size(); ++i)
                for (const std::vector<QLine>& piece : lines[i])
                    RasterLinesInColumns(c.raster, piece.data(), piece.size(), CurveColor(channels[i]).rgba(),
                                         wholeWidth, lo, hi);
        });
        return;
    }
    std::vector<QLine> all;
    for (size_t i = 0; i < channels.size(); ++i) {
        all.clear();
        for (const std::vector<QLine>& piece : lines[i])
            all.insert(all.end(), piece.begin(), piece.end());
        c.PaintCurve(channels[i], all, width);
    }
}

// The curves of a layout that places record r at x0 + r * (width / (n - 1)),
// each channel with its map; returns the last point of each.
std::vector<QPoint> DrawIndexCurves(ChartCanvas& c, const std::vector<int>& channels,
                                    const std::vector<ValueToY>& maps, double x0, double width,
                                    double penWidth) {
    const ChartSnapshot& s = c.s;
    const uint32_t n = s.logCount;
    std::vector<QPoint> last(channels.size());
    if (channels.empty()) return last;
    if (!g_curveSummaries) {
        // Every point of every curve in turn.
        const std::vector<int> xs = IndexXs(c, x0, width);
        const std::vector<int> ys = CurveYs(s, channels, maps);
        std::vector<QLine> lines;
        for (size_t i = 0; i < channels.size(); ++i)
            last[i] = TraceCurve(c, channels[i], xs, ys.data() + i * n, penWidth, lines);
        return last;
    }
    const IndexAxis axis{x0, n > 1 ? width / (n - 1) : 0.0, n};
    std::vector<IndexCurve> curves;
    for (size_t i = 0; i < channels.size(); ++i)
        curves.push_back({channels[i], maps[i]});
    const std::shared_ptr<const CurveSummaries> summaries =
        c.summaries ? c.summaries : SummariesOf(s.logData, n, s.chNum);
    std::vector<CurveLines> lines;
    TraceIndexCurves(*summaries, axis, curves, int(c.top), int(c.H), lines);
    PaintIndexCurves(c, channels, lines, penWidth);
    for (size_t i = 0; i < channels.size(); ++i)
        last[i] = QPoint(axis.X(n - 1), maps[i](summaries->Values(channels[i])[n - 1]));
    return last;
}

} // namespace

void SetCurveSummariesEnabled(bool on) {
    g_curveSummaries = on;
}

bool CurveSummariesEnabled() {
    return g_curveSummaries;
}

void DrawBandPlot(ChartCanvas& c) {
    const ChartSnapshot& s = c.s;
    const QRectF& P = c.P;
    // The plot area is white already (the whole drawing starts white).
    const BandColumns cols = BandColumnsFor(s.logCount);
    const double bw = P.width() / cols.b;
    const double u = P.height() / 12;
    const double axisX = P.left() + bw / 2;
    const double axisY = P.bottom() - u;

    DrawBands(c, axisX, bw, cols.b - 1, P.top() + u, P.height() - 2 * u, P.bottom() - u);
    HorizontalGrid(c, P.top(), u, 10, axisX, P.right() - bw / 2);
    DrawAxes(c, axisX, P.top() + u / 2, axisY, P.right() - bw / 4);

    c.SetFont(c.Font(s.chShowNum > 3 ? c.rowH / 1.5 : c.rowH / 1.8));
    AxisLabels(c, axisX, P.top() + u, u, 10, false, bw / 2 - 10 * c.sx,
               [&](int i) { return QString::asprintf("%3.1f", AxisLabelValue(s.axisMax, s.axisStep, i)); });
    const double dateOffset = cols.K * c.sy + u / (s.logCount > 3 ? 2.1 : 2.3);
    IndexTicks(c, axisX, bw / cols.K, cols.N, cols.K, axisY, bw, int(u) / 2, dateOffset);

    Caption(c, QRectF(axisX + 10 * c.sx, P.top(), bw, u), Qt::AlignLeft | Qt::AlignVCenter, s.chUnit[0]);
    Caption(c, QRectF(P.right() - bw / 2 + 10 * c.sx, P.bottom() - 2 * u, bw / 2, u - 2 * c.sy),
            Qt::AlignLeft | Qt::AlignBottom, s.text.time);
    c.result.plot = ToChartRect(axisX, P.top() + u, P.right() - bw / 2, P.bottom() - u);

    const ValueToY toY(P.bottom() - u, P.height() - 2 * u, s.axisMin, s.axisMax);
    std::vector<int> curves;
    for (int ch = 0; ch < s.chNum; ++ch)
        if (s.chShow[ch]) curves.push_back(ch);
    const std::vector<QPoint> ends = DrawIndexCurves(c, curves, std::vector<ValueToY>(curves.size(), toY),
                                                     axisX + c.sx, P.width() - bw, int(c.sy));
    QPoint last[MAX_CHANNELS];
    for (size_t i = 0; i < curves.size(); ++i)
        last[curves[i]] = ends[i];

    if (s.chNum != 8) return;
    // Legend: a box per shown channel at the right edge, joined to the end
    // of its curve by a three-part leader.
    const double lh = P.height() / 18;
    const double boxLeft = P.right() - P.width() / 20;
    c.SetFont(c.Font(lh / 1.1));
    for (int ch = 0; ch < s.chNum; ++ch) {
        if (!s.chShow[ch]) continue;
        const QRectF box(QPointF(boxLeft, P.top() + ch * lh * 1.2),
                         QPointF(P.right() - 1, P.top() + ch * lh * 1.2 + lh));
        c.Fill(box, CurveColor(ch));
        const double bend = last[ch].x() + (boxLeft - c.result.plot.right) * (ch + 1) / 10;
        const double middle = box.center().y();
        c.Line(last[ch].x(), last[ch].y(), bend, last[ch].y(), CurveColor(ch), int(c.sy));
        c.Line(bend, last[ch].y(), bend, middle, CurveColor(ch), int(c.sy));
        c.Line(bend, middle, boxLeft, middle, CurveColor(ch), int(c.sy));
        c.Text(box, Qt::AlignCenter, s.chName[ch]);
    }
}

void DrawStripPlot(ChartCanvas& c) {
    const ChartSnapshot& s = c.s;
    std::vector<int> shown;
    for (int ch = 0; ch < s.chNum; ++ch)
        if (s.chShow[ch]) shown.push_back(ch);
    const int n = int(shown.size());
    if (n == 0) return;

    // Records are placed by time; the span is stretched to whole sixths.
    LogTimeClock clock;
    std::vector<CTime> times(s.logCount);
    for (uint32_t r = 0; r < s.logCount; ++r)
        times[r] = clock.Seconds(s.logTime[r]);
    const CTime t0 = times.front();
    const int64_t span = StretchedSpan(times.back() - t0);

    const QRectF& P = c.P;
    const double sh = (P.bottom() - c.headerBottom) / n;
    const double cw = c.W / 7;
    const double v = sh / 7.5;
    c.result.byTime = true;
    c.result.t0 = t0;
    c.result.timeX0 = c.left + cw / 2;
    c.result.pixelsPerSecond = span != 0 ? (c.W - cw) / double(span) : 0.0;
    // The curve sits one pen offset right of the time scale the pointer
    // reads, so the first record is under the plot's left edge and the last
    // under its right edge.
    std::vector<int> xs(s.logCount);
    for (uint32_t r = 0; r < s.logCount; ++r)
        xs[r] = ToPixel(c.result.timeX0 + c.sx + double(times[r] - t0) * c.result.pixelsPerSecond, 0);

    std::vector<ValueToY> maps;
    for (int i = 0; i < n; ++i) {
        const double axisY = c.headerBottom + (i + 1) * sh + c.sy - 1.5 * v;
        maps.emplace_back(axisY, sh - 2.5 * v, s.chAxisMin[shown[i]], s.chAxisMax[shown[i]]);
    }
    const std::vector<int> ys = CurveYs(s, shown, maps);

    const double fontDivisor = (s.chNum == 1 || n <= 2) ? 1.5 : n <= 4 ? 2.0 : n - 0.5;
    const QFont labelFont = c.Font(c.rowH / fontDivisor);
    std::vector<QLine> lines;
    for (int i = 0; i < n; ++i) {
        const int ch = shown[i];
        const double top = c.headerBottom + i * sh + c.sy;
        const double bottom = top + sh;
        const double axisX = c.left + cw / 2;
        const double axisY = bottom - 1.5 * v;
        c.Fill(QRectF(c.left, top, c.W, sh), Qt::white);
        DrawBands(c, axisX, cw, 6, top + v, sh - 2.5 * v, axisY);
        HorizontalGrid(c, top, v, 5, axisX, c.left + c.W - cw / 2);
        DrawAxes(c, axisX, top + v / 2, axisY, c.left + c.W - cw / 4);

        c.SetFont(labelFont);
        AxisLabels(c, axisX, top + v, v, 5, false, cw / 2 - 10 * c.sx, [&](int k) {
            return QString::number(std::lround(AxisLabelValue(s.chAxisMax[ch], s.chAxisStep[ch], k)));
        });
        const int boxHeight = 3 * int(v) / 4;
        for (int m = 0; m <= 24; ++m) {
            const double x = axisX + m * cw / 4;
            if (m % 4 != 0) {
                c.Line(x, axisY, x, axisY + 5 * c.sy, kAxis, c.sx);
                continue;
            }
            c.Line(x, axisY, x, axisY + 9 * c.sy, kAxis, c.sx);
            const QDateTime at = QDateTime::fromSecsSinceEpoch(t0 + (m / 4) * (span / 6), Qt::LocalTime);
            XLabels(c, x, cw, boxHeight, axisY + 9 * c.sy, axisY + 4 * c.sy + 3 * v / 4,
                    at.toString("HH:mm:ss"), at.toString("yyyy-MM-dd"));
        }
        Caption(c, QRectF(axisX + 10 * c.sx, top, cw, v), Qt::AlignLeft | Qt::AlignVCenter, s.chTitle[ch]);
        Caption(c, QRectF(P.right() - cw / 2 + 10 * c.sx, bottom - 2.5 * v, cw / 2, v - 2 * c.sy),
                Qt::AlignLeft | Qt::AlignBottom, s.text.time);

        TraceCurve(c, ch, xs, ys.data() + size_t(i) * s.logCount, 2 * c.sx, lines);
    }
    c.result.plot =
        ToChartRect(P.left() + cw / 2, c.headerBottom + v, P.right() - cw / 2, P.bottom() - 1.5 * v);
}

void DrawCombinedPlot(ChartCanvas& c) {
    const ChartSnapshot& s = c.s;
    const QRectF& P = c.P;
    // The plot area is white already (the whole drawing starts white).
    const double cw = P.width() / 7;
    const double v = P.height() / 7;
    const double axisX = P.left() + cw / 2;
    const double rightAxisX = P.right() - cw / 2;
    const double axisY = P.bottom() - v;

    DrawBands(c, axisX, cw, 6, P.top() + v, P.height() - 2 * v, axisY);
    HorizontalGrid(c, P.top(), v, 5, axisX, rightAxisX);
    DrawAxes(c, axisX, P.top() + v / 2, axisY, P.right() - cw / 4);
    c.Line(rightAxisX, P.top() + v / 2, rightAxisX, axisY, kAxis, c.sx);
    c.ArrowUp(rightAxisX, P.top() + v / 2);

    c.SetFont(c.Font(c.rowH / 1.7));
    AxisLabels(c, axisX, P.top() + v, v, 5, false, cw / 2 - 10 * c.sx,
               [&](int i) { return QString::asprintf("%5.0f", AxisLabelValue(s.axisMax, s.axisStep, i)); });
    AxisLabels(c, rightAxisX, P.top() + v, v, 5, true, cw / 2 - 10 * c.sx, [&](int i) {
        return QString::number(std::lround(AxisLabelValue(s.rhAxisMax, s.rhAxisStep, i)));
    });
    IndexTicks(c, axisX, cw / 4, 24, 4, axisY, cw, int(v) / 2, 4 * c.sy + v / 2);

    Caption(c, QRectF(axisX + 10 * c.sx, P.top(), cw, v), Qt::AlignLeft | Qt::AlignVCenter,
            s.text.temperatureDP + '(' + s.chUnit[0] + ')');
    Caption(c, QRectF(P.right() - 1.5 * cw, P.top(), cw - 10, v), Qt::AlignRight | Qt::AlignVCenter,
            s.text.humidity);
    Caption(c, QRectF(P.right() - cw / 2 + 10 * c.sx, P.bottom() - 2 * v, cw / 2, v - 2 * c.sy),
            Qt::AlignLeft | Qt::AlignBottom, s.text.time);
    c.result.plot = ToChartRect(axisX, P.top() + v, rightAxisX, axisY);

    const double height = P.height() - 2 * v;
    std::vector<int> curves;
    std::vector<ValueToY> maps;
    for (int ch = 0; ch < s.chNum; ++ch) {
        curves.push_back(ch);
        maps.push_back(ch == 1   ? ValueToY(axisY, height, s.rhAxisMin, s.rhAxisMax)
                       : ch == 2 ? ValueToY(axisY, height, s.axis2Min, s.axis2Max)
                                 : ValueToY(axisY, height, s.axisMin, s.axisMax));
    }
    DrawIndexCurves(c, curves, maps, axisX + c.sx, P.width() - cw, 2 * c.sx);
}
