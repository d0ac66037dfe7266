#include "display/CurveTrace.h"

#include <algorithm>

DrawnPixels::DrawnPixels(int left, int top, int width, int height)
    : m_left(left), m_top(top), m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_bits((size_t(m_width) * size_t(m_height) + 63) / 64, 0) {}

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
