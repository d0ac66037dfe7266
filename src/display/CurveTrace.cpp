#include "display/CurveTrace.h"

#include <algorithm>

DrawnPixels::DrawnPixels(int left, int top, int width, int height)
    : m_left(left), m_top(top), m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_bits((size_t(m_width) * size_t(m_height) + 63) / 64, 0) {}

void CurveTracer::AddPoints(const int* xs, const int* ys, uint32_t n) {
    const uint32_t always = std::min(n, kAlwaysJoinedRecords + 1);
    for (uint32_t r = 0; r < always; ++r)
        Add(r, xs[r], ys[r]);
    // Past the first points only a new pixel is joined; that is rare on a
    // long curve, so this loop rarely branches away.
    int prevX = m_prevX, prevY = m_prevY;
    for (uint32_t r = always; r < n; ++r) {
        const int x = xs[r], y = ys[r];
        if (!m_pixels.TestAndSet(x, y)) {
            m_prevX = prevX;
            m_prevY = prevY;
            Join(x, y);
        }
        prevX = x;
        prevY = y;
    }
    m_prevX = prevX;
    m_prevY = prevY;
}

void CurveTracer::Join(int x, int y) {
    if (x != m_prevX) {
        m_out.emplace_back(m_prevX, m_prevY, x, y);
        return;
    }
    const int low = std::min(y, m_prevY);
    const int high = std::max(y, m_prevY);
    // Overlapping or touching spans of one column form one span.
    if (m_runOpen && m_runX == x && low <= m_runHigh + 1 && high >= m_runLow - 1) {
        m_runLow = std::min(m_runLow, low);
        m_runHigh = std::max(m_runHigh, high);
        return;
    }
    Finish();
    m_runOpen = true;
    m_runX = x;
    m_runLow = low;
    m_runHigh = high;
}

void CurveTracer::Finish() {
    if (!m_runOpen) return;
    m_out.emplace_back(m_runX, m_runLow, m_runX, m_runHigh);
    m_runOpen = false;
}
