#pragma once
// Shared state and small painting helpers of one chart drawing.

#include "display/ChartRenderer.h"
#include "display/CurveRaster.h"
#include "display/CurveSummaries.h"
#include "display/CurveTrace.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

#include <vector>

// Fill colours of the chart.
namespace ChartColors {
inline const QColor kHeaderBack{238, 238, 227};
inline const QColor kInfoCell{222, 225, 235};
inline const QColor kChannelCell{248, 250, 255}; // also odd bands
inline const QColor kEvenBand{241, 244, 251};
inline const QColor kGrid{0, 0, 0, 64};
inline const QColor kAxis{0, 0, 0, 192};
} // namespace ChartColors

struct ChartCanvas {
    ChartCanvas(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                const QSize& clientSize);

    QPainter& p;
    const ChartSnapshot& s;
    double left, top, W, H; // the drawing rectangle
    double sx, sy;          // drawing size / client size
    double rowH = 0;        // header row height
    int headerBottom = 0;
    QRectF P; // the plot area below the header
    DrawnPixels pixels;
    ChartXMap result;
    RasterTarget raster; // the image's pixels when painting on a 32-bit image
    // The table's summaries when the caller has them at hand already.
    std::shared_ptr<const CurveSummaries> summaries;

    // A font whose line (ascent + descent) is cellHeight pixels high.
    QFont Font(double cellHeight) const;
    void SetFont(const QFont& font);
    // Text on one line in a box, clipped to it.
    void Text(const QRectF& box, int align, const QString& text);
    void Fill(const QRectF& box, const QColor& color);
    void Line(double x1, double y1, double x2, double y2, const QColor& color, double width);
    // Filled arrowheads at the top of a vertical axis and the right end of
    // a horizontal one.
    void ArrowUp(double x, double y);
    void ArrowRight(double x, double y);

    // Paints the lines of a curve in its slot's colour.
    void PaintCurve(int slot, const std::vector<QLine>& lines, double width);
};

// The whole drawing; `raster` names the pixels of the painter's image
// when curves may be painted into them directly; `summaries`, when given,
// are the table's as it is now.
ChartXMap DrawChart(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                    const QSize& clientSize, const RasterTarget& raster,
                    std::shared_ptr<const CurveSummaries> summaries = nullptr);

// Whether the curves come from the table's summaries (SetCurveSummariesEnabled).
bool CurveSummariesEnabled();

// The parts of the drawing (ChartHeader.cpp, ChartPlots.cpp).
void DrawChartHeader(ChartCanvas& c);
void DrawBandPlot(ChartCanvas& c);     // layout 3
void DrawStripPlot(ChartCanvas& c);    // layout 4
void DrawCombinedPlot(ChartCanvas& c); // layout 5
