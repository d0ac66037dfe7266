#pragma once
// The chart of an ordinary data set: the header table with the logger's
// identity, counts, first and last time and one statistics row per
// channel, and below it the plot in the layout the statistics chose (3 one
// common axis over bands, 4 one strip per shown channel placed by time, 5
// temperature/dew point with humidity). Paints on any painter: the view's
// cached image, an export image, a printer or a PDF.

#include "display/ChartPicking.h"
#include "display/ChartSnapshot.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <functional>

class QImage;
class QPainter;

// drawRect: where to draw on the painter's device. clientSize: the view's
// client area the layout is made for; pens and small offsets grow by
// drawRect / clientSize, so a printout keeps the screen's proportions.
// Reads only the snapshot; returns where the records were plotted.
ChartXMap DrawDiagram_Final(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                            const QSize& clientSize);

// The chart drawn into an image of its own (the view's picture, an export
// picture), white first; clientSize as above. The last picture is kept:
// drawing the same snapshot of an unchanged table at the same sizes again
// gives the image that picture (shared, copied only when written).
ChartXMap RenderChartImage(QImage& image, const ChartSnapshot& snapshot, const QSize& clientSize);

// Runs paint on a thread of Qt's global pool and waits for it (at once when
// already on one), so Qt does not hand a chart's spans to its pool.
void PaintOnPoolThread(const std::function<void()>& paint);

// Colour of a channel slot's curve, swatch and legend box.
QColor CurveColor(int slot);

// The curves of the layouts that place records by index come from the
// table's summaries, traced and painted on several threads (on, the
// default). Off: every point of every curve is traced in turn, which gives
// the same pixels slower.
void SetCurveSummariesEnabled(bool on);
