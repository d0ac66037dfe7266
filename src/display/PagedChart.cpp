/*
 * Draws one page of the paged chart: a header table with the statistics of each channel and, below
 * it, the plot with bands, axes, labels and curves. TakePagedChartInput first copies what a
 * drawing needs out of gInfo and theApp, and DrawDiagram_Final2 paints from that copy. The header
 * has to be painted first, because it sets the canvas's headerBottom and rowH, from which the plot
 * area and the label font are derived. RenderPagedChartImage runs the same drawing on an image and
 * also hands over its pixels, so that PaintLines can write curves straight into them.
 */
#include "display/PagedChart.h"

#include "app/LoggerApp.h"
#include "base/ChannelKinds.h"
#include "base/DateTimeText.h"
#include "base/Diagnostics.h"
#include "base/TextLookup.h"
#include "display/ChartCanvas.h"
#include "display/ChartLayout.h"
#include "display/ChartRenderer.h"
#include "display/ChartTexts.h"

#include <QImage>

#include <algorithm>

namespace {

// The translucent fills of the layout (alpha 160) as they come out on
// their backgrounds, which are always the same: opaque fills are far
// cheaper to paint. Filled cells (239, 232, 190) lie on the header colour,
// the bands (238, 238, 227) and (245, 245, 233) on white.
const QColor kFilledCell{239, 234, 204};
// On white, 238 at alpha 160 gives 238 * 160 / 255 + 255 * 95 / 255 = 244.3, hence 244. A new
// layout colour has to be converted the same way.
const QColor kOddBand{244, 244, 237};
const QColor kEvenBand{249, 249, 241};

double PagedHeaderHeight(double H, int n) {
    if (n > 8) return H / 2;
    if (n >= 5) return H / 3;
    if (n >= 3) return H / 4;
    return H / 6;
}

// k counts from 1, so channel 3 reads chName[2] and falls back to the sensor text followed by 3
// when that name is empty.
QString PagedChannelName(const ChartSnapshot& s, int k) {
    const QString numbered = s.text.sensor + QString::number(k);
    if (s.chNum == 16 || s.chNum == 8 || s.deviceType == 39) {
        const QString& name = s.chName[k - 1];
        return name.isEmpty() ? numbered : name;
    }
    return numbered;
}

void DrawPagedHeader(ChartCanvas& c, const PagedChartInput& in) {
    const ChartSnapshot& s = c.s;
    // Two rows for the title, one for the summary and one per channel: 16 channels in a chart 950
    // high get a header of 475, which is 19 rows of 25.
    const int rows = s.chShowNum + 3;
    c.headerBottom = int(c.top + PagedHeaderHeight(c.H, s.chNum));
    // Taken from the truncated headerBottom, not from the exact height, so that the last row ends
    // on the pixel where the plot begins.
    c.rowH = (c.headerBottom - c.top) / rows;
    const double W9 = c.W / 9, rowH = c.rowH;
    c.Fill(QRectF(c.left, c.top + 2 * rowH, c.W, c.headerBottom - (c.top + 2 * rowH)),
           ChartColors::kHeaderBack);

    QFont title = c.Font(rowH / 1.3);
    title.setFamilies({"Arial", "Liberation Sans"});
    c.SetFont(title);
    c.Text(QRectF(c.left, c.top, c.W, 2 * rowH), Qt::AlignCenter,
           s.deviceName + ' ' + s.text.logsGraph + " SN:" + s.serial.left(10));

    QFont cells = c.Font(rowH / 1.5);
    cells.setFamilies({"Arial", "Liberation Sans"});
    c.SetFont(cells);
    // Columns are ninths of the width. A box starts c.sx and c.sy inside its grid corner, which
    // keeps a fill off the lines at its left and top.
    auto cell = [&](int row, int column, int span, const QString& text, bool filled) {
        const QRectF box(c.left + column * W9 + c.sx, c.top + row * rowH + c.sy, span * W9 - c.sx,
                         rowH - c.sy);
        if (filled) c.Fill(box, kFilledCell);
        c.Text(box, Qt::AlignCenter, text);
    };
    const uint32_t logs = in.placeholder ? 0 : s.logCount;
    cell(2, 0, 2, QString::number(s.chShowNum) + ' ' + s.text.channels, true);
    cell(2, 2, 1, QString::number(logs) + ' ' + s.text.logs, true);
    cell(2, 3, 1, s.text.begin, false);
    cell(2, 4, 2, StampText(s.logTime[0]), true);
    cell(2, 6, 1, s.text.end, false);
    // Needs at least one record, since the unsigned subtraction would wrap at 0;
    // DrawDiagram_Final2 returns earlier in that case.
    cell(2, 7, 2, StampText(s.logTime[s.logCount - 1]), true);
    for (int k = 1; k <= s.chShowNum; ++k) {
        const int ch = k - 1, row = k + 2;
        c.Fill(QRectF(QPointF(c.left + W9 / 3, c.top + row * rowH + rowH / 6 + c.sy),
                      QPointF(c.left + 2 * W9 / 3, c.top + row * rowH + rowH - rowH / 6)),
               PagedCurveColor(ch));
        cell(row, 1, 1, PagedChannelName(s, k), false);
        // units holds 16 entries, so a higher channel gets an empty cell instead of a read past
        // the end.
        cell(row, 2, 1, ch < 16 ? in.units[ch] : QString(), false);
        cell(row, 3, 1, s.text.maximum, false);
        cell(row, 4, 1, StatValueText(s.chMax[ch], s.chDecimal[ch]), true);
        cell(row, 5, 1, s.text.minimum, false);
        cell(row, 6, 1, StatValueText(s.chMin[ch], s.chDecimal[ch]), true);
        cell(row, 7, 1, s.text.average, false);
        cell(row, 8, 1, StatValueText(s.chAvg[ch], s.chDecimal[ch]), true);
    }
    for (int i = 2; i <= rows; ++i)
        c.Line(c.left, c.top + i * rowH, c.left + c.W, c.top + i * rowH, ChartColors::kGrid, c.sx);
    for (int i = 0; i <= 9; ++i) {
        // These three edges fall inside the two-column cells of the summary row (columns 0-1, 4-5
        // and 7-8), so they start one row lower.
        const bool fromRow3 = i == 1 || i == 5 || i == 8;
        const double x = c.left + i * W9;
        c.Line(x, c.top + (fromRow3 ? 3 : 2) * rowH, x, c.headerBottom - c.sy, ChartColors::kGrid, c.sx);
    }
}

void PaintLines(ChartCanvas& c, int channel, const std::vector<QLine>& lines, double width) {
    if (lines.empty()) return;
    const QColor color = PagedCurveColor(channel);
    const int whole = std::max(1, int(width));
    // Direct pixel painting takes whole widths only: 2.0 passes, 2.5 goes to the painter's pen,
    // and anything below 1 is drawn as 1.
    if (c.raster.bits && whole == std::max(1.0, width)) {
        RasterLines(c.raster, lines.data(), lines.size(), color.rgba(), whole);
        return;
    }
    c.p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
    c.p.drawLines(lines.data(), int(lines.size()));
}

} // namespace

QColor PagedCurveColor(int channel) {
    static const QColor colors[9] = {{0, 137, 255, 192},  {63, 191, 191, 192}, {187, 124, 61, 192},
                                     {187, 194, 13, 192}, {63, 255, 63, 192},  {255, 0, 255, 192},
                                     {255, 191, 0, 192},  {94, 0, 180, 192},   {0, 0, 0, 255}};
    // Channels 8 to 16 take entries 0 to 8 of the table; the rest share CurveColor with other
    // callers.
    if (channel >= 8 && channel <= 16) return colors[channel - 8];
    return CurveColor(channel);
}

PagedChartInput TakePagedChartInput(const PageShown& shown, int page) {
    PagedChartInput in;
    in.s = TakeChartSnapshot();
    // The channels of the file are the last ones of 16: a first paged channel of 12 leaves 4. Both
    // counts in the copy are replaced, as the header height, the naming rule and the row count
    // depend on them.
    const int n = std::clamp(16 - gInfo.m_nFirstPagedChannel, 0, 16);
    in.s.chNum = n;
    in.s.chShowNum = n;
    const int pages = std::clamp(gInfo.m_nChartPages, 0, MAX_CHANNELS);
    // The clamped page indexes the arrays below, so it must be settled before they are read. With
    // no pages it is 0.
    in.page = ClampChartPage(page, pages);
    in.axisMax = gInfo.PAGEAXISMAX[in.page];
    in.axisMin = gInfo.PAGEAXISMIN[in.page];
    in.axisStep = gInfo.PAGEAXISSTEP[in.page];
    // Ticked channels at or beyond the file's count are dropped here, because the curve loop uses
    // these numbers as indexes into the record data without a further check.
    for (int i = 0; i < shown.count[in.page]; ++i)
        if (shown.channels[in.page][i] < n) in.shown.push_back(shown.channels[in.page][i]);
    if (gInfo.PAGECHNUM[in.page] > 0) in.pageName = gInfo.CHNAME[gInfo.PAGECHANNELS[in.page][0]];
    for (int ch = 0; ch < 16; ++ch) {
        const QByteArray unit = theApp.m_importTable.text[3][ch].toUtf8();
        FormatUnitLabel(in.units[ch], gInfo.m_nLanguage, unit.constData());
    }
    // Only the first two values of the single record are compared with zero.
    in.placeholder = in.s.logCount == 1 && gInfo.LOGDATA[0][0] == 0.0f && gInfo.LOGDATA[0][1] == 0.0f;
    return in;
}

PagedChartResult DrawDiagram_Final2(QPainter& painter, const PagedChartInput& in, const QRect& drawRect,
                                    const QSize& clientSize, const RasterTarget& raster) {
    PagedChartResult result;
    const ChartSnapshot& s = in.s;
    // Returns before painter.save(), so save and restore stay paired; the caller gets a result
    // with empty rectangles and nothing is painted.
    if (s.logCount < 1 || drawRect.isEmpty()) return result;
    if (in.pixelRule) QDIAG << "DrawDiagram_Final2  test1111 \n";
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(drawRect, Qt::white);
    ChartCanvas c(painter, s, drawRect, clientSize);
    c.raster = raster;
    DrawPagedHeader(c, in);

    const QRectF P(QPointF(c.left, c.headerBottom + 1), QPointF(c.left + c.W, c.top + c.H));
    // Both directions are cut into sevenths. Across, six bands leave half a column at each side;
    // down, five intervals leave one seventh above and one below. A plot area of 700 by 700 has
    // its Y axis 50 from the left and its X axis 100 above the bottom.
    const double cw = P.width() / 7, v = P.height() / 7;
    const double axisX = P.left() + cw / 2, axisY = P.bottom() - v;
    for (int i = 0; i < 6; ++i) {
        const double x = axisX + i * cw;
        c.Fill(QRectF(x, P.top() + v, cw, P.height() - 2 * v), i % 2 ? kOddBand : kEvenBand);
        c.Line(x + cw, P.top() + v, x + cw, axisY, ChartColors::kGrid, c.sx);
    }
    for (int i = 1; i <= 5; ++i)
        c.Line(axisX, P.top() + i * v, P.right() - cw / 2, P.top() + i * v, ChartColors::kGrid, c.sx);
    c.Line(axisX, P.top() + v / 2, axisX, axisY, ChartColors::kAxis, c.sx);
    c.ArrowUp(axisX, P.top() + v / 2);
    c.Line(axisX, axisY, P.right() - cw / 4, axisY, ChartColors::kAxis, c.sx);
    c.ArrowRight(P.right() - cw / 4, axisY);

    QFont labels = c.Font(c.rowH / 1.7);
    labels.setFamilies({"Arial", "Liberation Sans"});
    c.SetFont(labels);
    const double labelsRight = c.left + cw / 2 - 10 * c.sx;
    result.labelsLeft = labelsRight;
    for (int m = 0; m <= 15; ++m) {
        const double y = P.top() + v + m * v / 3;
        const bool major = m % 3 == 0;
        c.Line(axisX, y, axisX - (major ? 8 : 4) * c.sx, y, ChartColors::kAxis, c.sx);
        if (!major) continue;
        // Labels step down from axisMax: 50 with a step of 10 gives 50, 40 and so on to 0. The
        // curves are scaled by axisMin and axisMax instead, so both agree only while axisStep is a
        // fifth of that range.
        const double value = in.axisMax - (m / 3) * in.axisStep;
        const QString text = QString::asprintf(in.axisStep < 1 ? "%.1f" : "%.0f", value);
        const QRectF box(c.left, y - v, labelsRight - c.left, 2 * v);
        c.Text(box, Qt::AlignRight | Qt::AlignVCenter, text);
        // Keeps the leftmost edge of the texts themselves, not of their boxes, since the channel
        // strip has to end before it.
        result.labelsLeft = std::min(
            result.labelsLeft, painter.boundingRect(box, Qt::AlignRight | Qt::AlignVCenter, text).left());
    }
    for (int m = 0; m <= 24; ++m) {
        const double x = axisX + m * cw / 4;
        if (m % 4) {
            c.Line(x, axisY, x, axisY + 5 * c.sy, ChartColors::kAxis, c.sx);
            continue;
        }
        c.Line(x, axisY, x, axisY + 9 * c.sy, ChartColors::kAxis, c.sx);
        // Every fourth tick carries a label, so m / 4 runs from 0 to 6 and LabelRecord picks the
        // record whose time is shown.
        const char* stamp = s.logTime[LabelRecord(m / 4, 6, s.logCount)];
        const QRectF clockBox(x - cw / 2, axisY + 9 * c.sy, cw, int(v) / 2);
        const QRectF dateBox(x - cw / 2, axisY + 4 * c.sy + v / 2, cw, int(v) / 2);
        c.Text(clockBox, Qt::AlignCenter, StampClock(stamp));
        c.Text(dateBox, Qt::AlignCenter, StampDate(stamp));
        if (m == 0) {
            // The first time labels reach left of the axis, below the strip.
            for (const auto& [box, text] :
                 {std::pair(clockBox, StampClock(stamp)), std::pair(dateBox, StampDate(stamp))})
                if (!text.isEmpty())
                    result.labelsLeft =
                        std::min(result.labelsLeft, painter.boundingRect(box, Qt::AlignCenter, text).left());
        }
    }
    result.pageLabel = QRectF(P.left() + cw / 18, c.headerBottom + 1, cw, v);
    c.Text(result.pageLabel, Qt::AlignLeft | Qt::AlignVCenter, QString::asprintf("P%d ", in.page + 1));
    c.Text(QRectF(axisX + 10 * c.sx, P.top(), cw, v), Qt::AlignLeft | Qt::AlignVCenter, in.pageName);
    c.Text(QRectF(P.right() - cw / 2 + 10 * c.sx, P.bottom() - 2 * v, cw / 2, v - 2 * c.sy),
           Qt::AlignLeft | Qt::AlignBottom, s.text.time);
    result.map.plot = {int(axisX), int(P.top() + v), int(P.right() - cw / 2), int(axisY)};

    if (in.pixelRule) QDIAG << "[" + GetNowText() + "]Test1 - 1:Start drawing curves   \n";
    const uint32_t n = s.logCount;
    // Records are spaced evenly by index, not by their times: 601 records over 600 pixels lie 1
    // apart. A single record gets step 0, which avoids a division by zero.
    const double step = n > 1 ? (P.width() - cw) / (n - 1) : 0.0;
    std::vector<int> xs(n), ys(n);
    for (uint32_t r = 0; r < n; ++r)
        xs[r] = ToPixel(axisX + c.sx + r * step, int(axisX));
    const ValueToY toY(axisY, P.height() - 2 * v, in.axisMin, in.axisMax);
    std::vector<QLine> lines;
    // The x positions are shared by all curves and only ys is refilled. Curves are painted in list
    // order, so a later channel lies over an earlier one.
    for (int ch : in.shown) {
        for (uint32_t r = 0; r < n; ++r)
            ys[r] = toY(s.logData[r][ch]);
        lines.clear();
        if (in.pixelRule) {
            CurveTracer tracer(c.pixels, lines);
            tracer.AddPoints(xs.data(), ys.data(), n);
            tracer.Finish();
        } else {
            for (uint32_t r = 1; r < n; ++r)
                lines.emplace_back(xs[r - 1], ys[r - 1], xs[r], ys[r]);
            // One record forms no pair, so its point is passed on as a line of zero length.
            if (n == 1) lines.emplace_back(xs[0], ys[0], xs[0], ys[0]);
        }
        PaintLines(c, ch, lines, 2 * c.sx);
    }
    if (in.pixelRule) {
        QDIAG << "[" + GetNowText() + "]Test1-2:Curve drawing completed   \n";
        QDIAG << "[" + GetNowText() + "]Test2:End   \n";
    }
    painter.restore();
    return result;
}

// The image must have 32 bits per pixel, as the row pitch is counted in 4-byte units. Calling
// bits() first detaches shared image data, so the raster pointer and the painter opened later
// address the same pixels. The lambda refers to locals of this function, so it must have finished
// before the return.
PagedChartResult RenderPagedChartImage(QImage& image, const PagedChartInput& in, const QSize& clientSize) {
    PagedChartResult result;
    const RasterTarget raster{reinterpret_cast<uint32_t*>(image.bits()), int(image.bytesPerLine() / 4),
                              image.width(), image.height()};
    auto paint = [&] {
        QPainter painter(&image);
        result = DrawDiagram_Final2(painter, in, image.rect(), clientSize, raster);
    };
    // Painted on a pool thread, as the ordinary chart is.
    PaintOnPoolThread(paint);
    return result;
}
