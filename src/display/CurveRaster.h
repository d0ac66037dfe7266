#pragma once
// Paints the lines of a curve straight into a 32-bit image buffer
// (premultiplied ARGB or opaque RGB): aliased lines one or more pixels wide,
// each pixel of a line blended once with the colour (source over). For a
// chart of many short lines this is far cheaper than a general painter.

#include <QLine>

#include <cstddef>
#include <cstdint>

struct RasterTarget {
    uint32_t* bits = nullptr;
    int stride = 0; // pixels per row
    int width = 0;
    int height = 0;
};

// argb: straight (not premultiplied) colour. Lines run from p1 to p2, both
// ends included; a wider pen adds pixels across the line's minor direction
// (width 2: one row above a flat line, one column left of a steep line or a
// single point). Parts outside the buffer are clipped.
void RasterLines(const RasterTarget& target, const QLine* lines, size_t count, uint32_t argb, int penWidth);

// The same, writing only the pixels of columns columnLo .. columnHi - 1:
// threads that paint side by side stripes of one picture.
void RasterLinesInColumns(const RasterTarget& target, const QLine* lines, size_t count, uint32_t argb,
                          int penWidth, int columnLo, int columnHi);
