/*
 * Turns curve points into lines while marking the pixels they hit in a bitmap. AddPoints decides
 * which points are joined; Join emits a line between two columns at once but collects vertical
 * ones in an open run. That run comes out only when another one starts or Finish is called, so a
 * curve without a closing Finish can lose its last vertical line.
 */
#include "display/CurveTrace.h"

#include <algorithm>

// Negative sizes count as 0, and the bits are rounded up to whole words: 10 by 10 pixels need 2
// words.
DrawnPixels::DrawnPixels(int left, int top, int width, int height)
    : m_left(left), m_top(top), m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_bits((size_t(m_width) * size_t(m_height) + 63) / 64, 0) {}

bool DrawnPixels::AllSet(int x, int y0, int y1) const {
    // An x left of the drawing wraps to a huge unsigned number, so one comparison covers both
    // sides.
    const unsigned dx = unsigned(x - m_left);
    if (dx >= unsigned(m_width) || y0 < m_top || y1 >= m_top + m_height || y0 > y1) return false;
    size_t bit = size_t(dx) * size_t(m_height) + size_t(y0 - m_top);
    const size_t end = bit + size_t(y1 - y0) + 1;
    while (bit < end) {
        const size_t inWord = bit & 63;
        const size_t take = std::min<size_t>(64 - inWord, end - bit);
        // A shift by 64 is undefined, so a full word gets its mask separately.
        const uint64_t mask = take == 64 ? ~uint64_t(0) : ((uint64_t(1) << take) - 1) << inWord;
        if ((m_bits[bit >> 6] & mask) != mask) return false;
        bit += take;
    }
    return true;
}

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
            // Join reads the previous point from the members, so the local copies go back first.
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
