/*
 * Draws integer lines into a 32-bit pixel buffer by walking each one pixel by pixel and blending a
 * translucent colour. A line wholly outside the wanted columns is skipped, one that leaves the
 * buffer is cut first, and the walk then tests each pixel against both buffer and columns. No
 * state is kept between calls, so threads may share a buffer as long as their column ranges do not
 * overlap.
 */
#include "display/CurveRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Source-over of a premultiplied colour on one pixel.
struct Blender {
    uint32_t rb, ga;  // premultiplied source channels, spread for 2-at-a-time math
    uint32_t inverse; // 255 - alpha

    explicit Blender(uint32_t argb) {
        const uint32_t a = argb >> 24;
        // The division rounds down, so no premultiplied channel exceeds alpha: 200 at alpha 192
        // gives 150.
        const uint32_t r = ((argb >> 16) & 0xFF) * a / 255, g = ((argb >> 8) & 0xFF) * a / 255,
                       b = (argb & 0xFF) * a / 255;
        rb = (r << 16) | b;
        ga = (a << 16) | g;
        inverse = 255 - a;
    }
    void operator()(uint32_t& dst) const {
        // Each 8-bit channel times inverse / 255, rounded, two channels at once.
        uint32_t drb = (dst & 0x00FF00FF) * inverse + 0x00800080;
        // A 16-bit lane reaches at most 255 * 255 + 128 + 254 = 65407, so nothing carries into its
        // neighbour.
        drb = ((drb + ((drb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        uint32_t dga = ((dst >> 8) & 0x00FF00FF) * inverse + 0x00800080;
        dga = ((dga + ((dga >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        // A scaled channel is at most inverse and a source channel at most alpha, so a sum stays
        // within 255. At alpha 192 over white, channel 200 gives 63 + 150 = 213, and an opaque
        // pixel stays opaque with 63 + 192 = 255.
        dst = ((dga + ga) << 8) + drb + rb;
    }
};

// Cuts the line to the box [0, w) x [0, h) grown by `margin`; false when
// nothing is left. Endpoints inside stay exactly as they are.
bool Clip(double& x1, double& y1, double& x2, double& y2, int w, int h, int margin) {
    const double lo[2] = {double(-margin), double(-margin)};
    const double hi[2] = {double(w - 1 + margin), double(h - 1 + margin)};
    // t0 and t1 are the fractions of the line where the part inside the box begins and ends; each
    // axis can only narrow them. With the low bound at -1, a line from x = -11 to 9 enters at 10 /
    // 20 = 0.5.
    double t0 = 0, t1 = 1;
    const double d[2] = {x2 - x1, y2 - y1};
    const double p[2] = {x1, y1};
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this axis's bounds is either within them for its whole length or
        // gone; dividing by its zero length must be avoided.
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        double ta = (lo[axis] - p[axis]) / d[axis], tb = (hi[axis] - p[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    const double nx1 = x1 + t0 * d[0], ny1 = y1 + t0 * d[1];
    const double nx2 = x1 + t1 * d[0], ny2 = y1 + t1 * d[1];
    if (t0 > 0) x1 = std::round(nx1), y1 = std::round(ny1);
    if (t1 < 1) x2 = std::round(nx2), y2 = std::round(ny2);
    return true;
}

void Line(const RasterTarget& t, const Blender& blend, int x1, int y1, int x2, int y2, int penWidth,
          int colLo, int colHi) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // A single point counts as a vertical line, like the column runs it
    // may belong to.
    const bool xMajor = dx >= dy && dx != 0;
    // Width 1 covers offset 0, width 2 covers -1 and 0, width 3 covers -1 to 1.
    const int first = -(penWidth / 2), last = first + penWidth - 1;
    auto plot = [&](int x, int y) {
        for (int k = first; k <= last; ++k) {
            const int px = xMajor ? x : x + k, py = xMajor ? y + k : y;
            // The unsigned comparison also rejects negative coordinates, which turn into huge
            // values.
            if (unsigned(px) < unsigned(t.width) && unsigned(py) < unsigned(t.height) && px >= colLo &&
                px < colHi)
                blend(t.bits[size_t(py) * size_t(t.stride) + px]);
        }
    };
    // Bresenham's error term. Each step advances the longer direction, so a line never blends a
    // pixel twice. From (0,0) to (4,2) it visits (0,0), (1,0), (2,1), (3,1) and (4,2).
    int err = dx - dy;
    int x = x1, y = y1;
    for (;;) {
        plot(x, y);
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

void RasterLines(const RasterTarget& target, const QLine* lines, size_t count, uint32_t argb, int penWidth) {
    RasterLinesInColumns(target, lines, count, argb, penWidth, 0, target.width);
}

void RasterLinesInColumns(const RasterTarget& target, const QLine* lines, size_t count, uint32_t argb,
                          int penWidth, int columnLo, int columnHi) {
    if (!target.bits || penWidth < 1 || (argb >> 24) == 0) return;
    const Blender blend(argb);
    for (size_t i = 0; i < count; ++i) {
        const QLine& l = lines[i];
        int x1 = l.x1(), y1 = l.y1(), x2 = l.x2(), y2 = l.y2();
        // The pen reaches at most penWidth columns beside the line.
        if (std::max(x1, x2) + penWidth < columnLo || std::min(x1, x2) - penWidth >= columnHi) continue;
        // Only the line itself is judged here; pen pixels that stick out over the edge are dropped
        // in the walk.
        const bool inside = std::min(x1, x2) >= 0 && std::min(y1, y2) >= 0 &&
                            std::max(x1, x2) < target.width && std::max(y1, y2) < target.height;
        if (!inside) {
            double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
            // The cut follows the whole buffer, not the column range, so every stripe walks the
            // same path and the stripes join without a seam. It also spares the walk long
            // stretches outside the picture.
            if (!Clip(fx1, fy1, fx2, fy2, target.width, target.height, penWidth)) continue;
            x1 = int(fx1), y1 = int(fy1), x2 = int(fx2), y2 = int(fy2);
        }
        Line(target, blend, x1, y1, x2, y2, penWidth, columnLo, columnHi);
    }
}
