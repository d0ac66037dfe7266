#include "display/CurveSummaries.h"

#include "display/ParallelFor.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// NaN wins, so a block holding one is never taken as a whole.
inline float Lower(float a, float b) {
    if (a != a || b != b) return a + b;
    return b < a ? b : a;
}
inline float Upper(float a, float b) {
    if (a != a || b != b) return a + b;
    return b > a ? b : a;
}

} // namespace

void CurveSummaries::Build(const float (*table)[MAX_CHANNELS], uint32_t count, int channels) {
    m_count = count;
    m_channels = channels;
    m_levels = 0;
    while ((uint64_t(2) << m_levels) <= count)
        ++m_levels;
    m_table.assign(&table[0][0], &table[0][0] + size_t(count) * MAX_CHANNELS);
    m_values.resize(size_t(count) * size_t(channels));

    // Offsets of every level of every channel; level 0 is unused.
    m_levelOffset.assign(size_t(channels) * size_t(m_levels + 1), 0);
    size_t size = 0;
    for (int c = 0; c < channels; ++c)
        for (int k = 1; k <= m_levels; ++k) {
            m_levelOffset[size_t(c) * size_t(m_levels + 1) + size_t(k)] = size;
            size += 2 * size_t(count >> k);
        }
    m_levelData.resize(size);

    ParallelFor(channels, [&](int c) {
        float* values = m_values.data() + size_t(c) * count;
        for (uint32_t r = 0; r < count; ++r)
            values[r] = table[r][c];
        if (m_levels < 1) return;
        float* level = m_levelData.data() + m_levelOffset[size_t(c) * size_t(m_levels + 1) + 1];
        for (uint32_t b = 0; b < (count >> 1); ++b) {
            level[2 * b] = Lower(values[2 * b], values[2 * b + 1]);
            level[2 * b + 1] = Upper(values[2 * b], values[2 * b + 1]);
        }
        for (int k = 2; k <= m_levels; ++k) {
            const float* below = level;
            level = m_levelData.data() + m_levelOffset[size_t(c) * size_t(m_levels + 1) + size_t(k)];
            for (uint32_t b = 0; b < (count >> k); ++b) {
                level[2 * b] = Lower(below[4 * b], below[4 * b + 2]);
                level[2 * b + 1] = Upper(below[4 * b + 1], below[4 * b + 3]);
            }
        }
    });
}

bool CurveSummaries::Matches(const float (*table)[MAX_CHANNELS], uint32_t count, int channels) const {
    if (count != m_count || channels > m_channels) return false;
    // Compared in pieces side by side: the table is read once per redraw.
    const size_t size = sizeof(float) * size_t(count) * MAX_CHANNELS;
    const int pieces = size > (1 << 20) ? ParallelWidth() : 1;
    std::atomic<bool> same{true};
    const auto* mine = reinterpret_cast<const char*>(m_table.data());
    const auto* theirs = reinterpret_cast<const char*>(&table[0][0]);
    ParallelFor(pieces, [&](int i) {
        const size_t from = size * size_t(i) / size_t(pieces), to = size * size_t(i + 1) / size_t(pieces);
        if (std::memcmp(mine + from, theirs + from, to - from) != 0) same = false;
    });
    return same;
}

std::shared_ptr<const CurveSummaries> SummariesOf(const float (*table)[MAX_CHANNELS], uint32_t count,
                                                  int channels) {
    static std::mutex mutex;
    static std::shared_ptr<const CurveSummaries> last;
    std::lock_guard<std::mutex> lock(mutex);
    if (last && last->Matches(table, count, channels)) return last;
    auto built = std::make_shared<CurveSummaries>();
    built->Build(table, count, channels);
    last = built;
    return last;
}
