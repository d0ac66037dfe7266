/*
 * Keeps a private copy of the record table and, over each channel's values, a tree of minima and
 * maxima. A refresh compares the copy with the live table piece by piece, rebuilds the lower
 * levels inside the pieces that differ, on several threads if there are many, and then the levels
 * above them on the calling thread. A new generation number is taken last. SummariesOf shares one
 * instance between callers under a lock and works on a copy while somebody still holds the current
 * one.
 */
#include "display/CurveSummaries.h"

#include "display/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// NaN wins, so a block holding one is never taken as a whole.
inline float Lower(float a, float b) {
    // A NaN is the only value that differs from itself, and a sum with a NaN is NaN. The
    // comparison below alone would be false for a NaN in b and return a, losing it.
    if (a != a || b != b) return a + b;
    return b < a ? b : a;
}
inline float Upper(float a, float b) {
    if (a != a || b != b) return a + b;
    return b > a ? b : a;
}

// One counter for all instances, so no two builds take the same number. The first build gets 1; 0
// means never built.
std::atomic<uint64_t> g_generations{0};

// Pieces fewer than this are rebuilt on the calling thread alone.
constexpr size_t kPiecesPerThread = 8;

} // namespace

void CurveSummaries::Shape(uint32_t count, int channels) {
    m_count = count;
    m_channels = channels;
    m_levels = 0;
    // Finds the highest level with at least one full block: a count of 5 gives 2 levels (4 <= 5 <
    // 8), a count of 0 or 1 gives none. The 64-bit shift cannot overflow for large counts.
    while ((uint64_t(2) << m_levels) <= count)
        ++m_levels;
    m_table.resize(size_t(count) * MAX_CHANNELS);
    m_values.resize(size_t(count) * size_t(channels));
    // Offsets of every level of every channel; level 0 is unused.
    m_levelOffset.assign(size_t(channels) * size_t(m_levels + 1), 0);
    size_t size = 0;
    for (int c = 0; c < channels; ++c)
        for (int k = 1; k <= m_levels; ++k) {
            m_levelOffset[size_t(c) * size_t(m_levels + 1) + size_t(k)] = size;
            // Only full blocks get a minimum and maximum pair. With 5 records level 1 has 2 blocks
            // and level 2 has 1; record 4 is in no block and is found in the values only.
            size += 2 * size_t(count >> k);
        }
    m_levelData.resize(size);
    m_shaped = true;
}

// Works bottom up, each level from the one below. Pieces start on multiples of 1,024, so blocks up
// to kPieceLevel never cross a piece border, and threads building different pieces write to
// different elements.
void CurveSummaries::BuildPiece(const float (*table)[MAX_CHANNELS], uint32_t piece) {
    const uint32_t from = piece * kPieceRecords, to = std::min(m_count, from + kPieceRecords);
    std::memcpy(m_table.data() + size_t(from) * MAX_CHANNELS, &table[from][0],
                sizeof(float) * MAX_CHANNELS * (to - from));
    const float(*rows)[MAX_CHANNELS] = reinterpret_cast<const float(*)[MAX_CHANNELS]>(m_table.data());
    for (int c = 0; c < m_channels; ++c) {
        float* values = m_values.data() + size_t(c) * m_count;
        for (uint32_t r = from; r < to; ++r)
            values[r] = rows[r][c];
        if (m_levels < 1) continue;
        float* level = Level(c, 1);
        for (uint32_t b = from >> 1; b < (to >> 1); ++b) {
            level[2 * b] = Lower(values[2 * b], values[2 * b + 1]);
            level[2 * b + 1] = Upper(values[2 * b], values[2 * b + 1]);
        }
        for (int k = 2; k <= std::min(m_levels, kPieceLevel); ++k) {
            const float* below = level;
            level = Level(c, k);
            for (uint32_t b = from >> k; b < (to >> k); ++b) {
                // Level entries are pairs, so the two halves of block b, blocks 2b and 2b + 1
                // below, have their minima at 4b and 4b + 2 and their maxima one further.
                level[2 * b] = Lower(below[4 * b], below[4 * b + 2]);
                level[2 * b + 1] = Upper(below[4 * b + 1], below[4 * b + 3]);
            }
        }
    }
}

// Reads level kPieceLevel of all pieces, so it must run after the last BuildPiece has ended.
void CurveSummaries::BuildUpperLevels() {
    // Blocks above a piece's size span pieces; there are few of them.
    for (int c = 0; c < m_channels; ++c)
        for (int k = kPieceLevel + 1; k <= m_levels; ++k) {
            const float* below = Level(c, k - 1);
            float* level = Level(c, k);
            for (uint32_t b = 0; b < (m_count >> k); ++b) {
                level[2 * b] = Lower(below[4 * b], below[4 * b + 2]);
                level[2 * b + 1] = Upper(below[4 * b + 1], below[4 * b + 3]);
            }
        }
}

void CurveSummaries::Build(const float (*table)[MAX_CHANNELS], uint32_t count, int channels) {
    m_shaped = false;
    Refresh(table, count, channels);
}

bool CurveSummaries::Refresh(const float (*table)[MAX_CHANNELS], uint32_t count, int channels) {
    // Must be worked out before Shape, which overwrites the stored count and channels.
    const bool whole = !m_shaped || count != m_count || channels != m_channels;
    if (whole) Shape(count, channels);
    const uint32_t pieces = (count + kPieceRecords - 1) / kPieceRecords;
    std::vector<uint32_t> changed;
    changed.reserve(pieces);
    const size_t rowBytes = sizeof(float) * MAX_CHANNELS;
    for (uint32_t p = 0; p < pieces; ++p) {
        const uint32_t from = p * kPieceRecords, to = std::min(count, from + kPieceRecords);
        // Comparing bytes rather than floats lets an unchanged NaN count as equal; otherwise its
        // piece would be rebuilt at every refresh.
        if (whole || std::memcmp(m_table.data() + size_t(from) * MAX_CHANNELS, &table[from][0],
                                 rowBytes * (to - from)) != 0)
            changed.push_back(p);
    }
    if (changed.empty() && !whole) return false;
    // 20 changed pieces allow at most 20 / 8 = 2 threads; below 16 the quotient is 0 or 1 and the
    // calling thread does the work.
    const int threads = int(std::min<size_t>(ParallelWidth(), changed.size() / kPiecesPerThread));
    if (threads <= 1) {
        for (uint32_t p : changed)
            BuildPiece(table, p);
    } else {
        ParallelFor(threads, [&](int t) {
            for (size_t i = size_t(t); i < changed.size(); i += size_t(threads))
                BuildPiece(table, changed[i]);
        });
    }
    BuildUpperLevels();
    m_generation = ++g_generations;
    return true;
}

std::shared_ptr<const CurveSummaries> SummariesOf(const float (*table)[MAX_CHANNELS], uint32_t count,
                                                  int channels) {
    static std::mutex mutex;
    static std::shared_ptr<CurveSummaries> last;
    std::lock_guard<std::mutex> lock(mutex);
    if (!last) {
        last = std::make_shared<CurveSummaries>();
    } else if (last.use_count() > 1) {
        // A drawing still holds these: they stay as they are, and a change
        // goes into a copy.
        auto copy = std::make_shared<CurveSummaries>(*last);
        // Without a change the copy is dropped and callers go on sharing the same object. With
        // one, the copy becomes the current instance and earlier holders keep the old.
        if (!copy->Refresh(table, count, channels)) return last;
        last = copy;
        return last;
    }
    last->Refresh(table, count, channels);
    return last;
}
