#pragma once
// Turns curve points into the lines to paint. Two rules keep long curves
// cheap: past the first 1001 points of a curve, a point whose pixel some
// curve of the same drawing already hit is not joined to (it still starts
// the next line); and lines that stay in one pixel column are merged into
// one vertical line per overlapping run, which covers the same pixels.

#include <QLine>

#include <cstdint>
#include <unordered_set>
#include <vector>

// Record indexes up to this one are always joined.
constexpr uint32_t kAlwaysJoinedRecords = 1000;

// The pixels that curve points of one drawing fell on: a bitmap over the
// drawing, and a set for points outside it.
class DrawnPixels {
  public:
    DrawnPixels(int left, int top, int width, int height);

    // True when every pixel of column x from y0 to y1 (both included) was
    // recorded; false also when part of the span lies outside the drawing.
    bool AllSet(int x, int y0, int y1) const;

    // Records the pixel and tells whether it had been recorded before.
    bool TestAndSet(int x, int y) {
        const unsigned dx = unsigned(x - m_left);
        const unsigned dy = unsigned(y - m_top);
        if (dx < unsigned(m_width) && dy < unsigned(m_height)) {
            // By column: the points of a curve stay in a column for a while.
            const size_t bit = size_t(dx) * size_t(m_height) + dy;
            uint64_t& word = m_bits[bit >> 6];
            const uint64_t mask = uint64_t(1) << (bit & 63);
            const bool seen = (word & mask) != 0;
            word |= mask;
            return seen;
        }
        return !m_outside.insert((uint64_t(uint32_t(x)) << 32) | uint32_t(y)).second;
    }

  private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    std::vector<uint64_t> m_bits;
    std::unordered_set<uint64_t> m_outside;
};

// Collects the lines of one curve. Feed the points in drawing order, then
// call Finish().
class CurveTracer {
  public:
    CurveTracer(DrawnPixels& pixels, std::vector<QLine>& out) : m_pixels(pixels), m_out(out) {}

    // True when the point's pixel was new.
    bool Add(uint32_t record, int x, int y) {
        const bool seen = m_pixels.TestAndSet(x, y);
        if (m_hasPrev && !(seen && record > kAlwaysJoinedRecords)) Join(x, y);
        m_prevX = x;
        m_prevY = y;
        m_hasPrev = true;
        return !seen;
    }

    // Add() for records 0 .. n - 1 at (xs[r], ys[r]).
    void AddPoints(const int* xs, const int* ys, uint32_t n);

    // Emits the open vertical run.
    void Finish();

    // The previous point is (x, y) from now on, joined or not: a tracer
    // that starts inside a curve, or passes points that join nothing.
    void ContinueFrom(int x, int y) {
        m_prevX = x;
        m_prevY = y;
        m_hasPrev = true;
    }

    bool HasPoint() const { return m_hasPrev; }
    int LastX() const { return m_prevX; }
    int LastY() const { return m_prevY; }

  private:
    void Join(int x, int y);

    DrawnPixels& m_pixels;
    std::vector<QLine>& m_out;
    bool m_hasPrev = false;
    int m_prevX = 0;
    int m_prevY = 0;
    bool m_runOpen = false;
    int m_runX = 0;
    int m_runLow = 0;
    int m_runHigh = 0;
};
