#pragma once
// The paged chart of program mode 1500: the header table of every channel
// of the file and, below it, one page of channels sharing a name on one Y
// axis. The page label sits at the plot's top left; the channel strip (the
// check boxes choosing the page's curves) is placed under it.

#include "display/ChartPicking.h"
#include "display/ChartSnapshot.h"
#include "display/CurveRaster.h"
#include "display/PagedChartPages.h"

#include <QColor>
#include <QRectF>
#include <QSize>

#include <vector>

class QImage;
class QPainter;

struct PagedChartInput {
    ChartSnapshot s; // chNum and chShowNum: the file's channel count
    int page = 0;    // the page drawn
    double axisMax = 0, axisMin = 0, axisStep = 0;
    std::vector<int> shown;   // the page's ticked channels, in order
    QString units[16];        // unit label of each channel
    QString pageName;         // the name the page's channels share
    bool placeholder = false; // one record of zeros: the header counts 0 logs
    bool pixelRule = true;
};

// What the drawing of the shared model reads: the channel count comes from
// m_nFirstPagedChannel and stays in the copy (the shared count is never
// changed by drawing). The page is clamped to the pages there are.
PagedChartInput TakePagedChartInput(const PageShown& shown, int page);

struct PagedChartResult {
    ChartXMap map;
    QRectF pageLabel;      // the "P<n>" box; the strip hangs below it
    double labelsLeft = 0; // left edge of the axis labels left of the axis: the strip ends before it
};

// Draws on any painter (view image, export image, printer); `raster`
// names the image's pixels when curves may be painted into them.
PagedChartResult DrawDiagram_Final2(QPainter& painter, const PagedChartInput& in, const QRect& drawRect,
                                    const QSize& clientSize, const RasterTarget& raster = RasterTarget());

// The same into a 32-bit image (the view's picture, an export picture).
PagedChartResult RenderPagedChartImage(QImage& image, const PagedChartInput& in, const QSize& clientSize);

// Colour of a channel's curve and swatch on the paged chart.
QColor PagedCurveColor(int channel);
