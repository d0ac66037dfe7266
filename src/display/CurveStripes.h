#pragma once
// The curves of the layouts that place records by index, traced from the
// record table's summaries. The result is the very set of lines that
// tracing every point of every curve in turn gives (CurveTracer with one
// pixel map for the drawing), found faster:
// - a pixel of one column is only ever hit by points of that column, so
//   the drawing is cut into column stripes traced on several threads, each
//   with its own pixel map, the curves in their order within each;
// - a block of records inside one column whose values all fall on pixels
//   already hit joins nothing and is passed over whole, its last value
//   becoming the previous point.

#include "display/ChartLayout.h"
#include "display/CurveSummaries.h"

#include <QLine>

#include <vector>

// Record r at x = ToPixel(x0 + r * step, int(x0)).
struct IndexAxis {
    double x0 = 0;
    double step = 0;
    uint32_t count = 0;
    int X(uint32_t r) const { return ToPixel(x0 + r * step, int(x0)); }
};

struct IndexCurve {
    int channel;
    ValueToY map;
};

// The lines of one curve, in pieces (one per stripe).
using CurveLines = std::vector<std::vector<QLine>>;

// Traces the curves of a drawing whose rows run from top, height high;
// out[i] receives the lines of curves[i].
void TraceIndexCurves(const CurveSummaries& summaries, const IndexAxis& axis,
                      const std::vector<IndexCurve>& curves, int top, int height,
                      std::vector<CurveLines>& out);
