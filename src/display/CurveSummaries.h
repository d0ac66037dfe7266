#pragma once
// Per-channel summaries of the record table for drawing long curves: for
// blocks of 2, 4, 8, ... records (aligned on their size) the smallest and
// largest value, with the values themselves (first and last of a block)
// kept per channel in a row. A redraw then looks at a block instead of
// each of its records wherever the block cannot change the picture.
//
// The summaries keep a copy of the table they were built from. Refreshed
// against the table, they rebuild only the pieces of 1,024 records that
// differ (all of them when the count or the channels change), in one pass
// over each piece's values.

#include "base/GlobalInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class CurveSummaries {
  public:
    // Records per piece: the unit compared with the table and rebuilt.
    static constexpr int kPieceLevel = 10;
    static constexpr uint32_t kPieceRecords = uint32_t(1) << kPieceLevel;

    // Builds the summaries of channels 0 .. channels - 1 of records
    // 0 .. count - 1 from scratch.
    void Build(const float (*table)[MAX_CHANNELS], uint32_t count, int channels);

    // Brings the summaries up to the table as it is now, rebuilding only
    // the pieces that differ; true when anything changed.
    bool Refresh(const float (*table)[MAX_CHANNELS], uint32_t count, int channels);

    // Changes with every change of the summaries, and is never the same
    // for two different contents of any summaries of this process.
    uint64_t Generation() const { return m_generation; }

    uint32_t Count() const { return m_count; }
    int Channels() const { return m_channels; }
    // Levels above the records: level k holds blocks of 2^k records.
    int Levels() const { return m_levels; }

    // The records of a channel in a row.
    const float* Values(int channel) const { return m_values.data() + size_t(channel) * m_count; }
    // Smallest and largest value of block b of level k (1 .. Levels());
    // NaN when the block holds a NaN.
    float Min(int channel, int level, uint32_t block) const {
        return Level(channel, level)[2 * size_t(block)];
    }
    float Max(int channel, int level, uint32_t block) const {
        return Level(channel, level)[2 * size_t(block) + 1];
    }

  private:
    const float* Level(int channel, int level) const {
        return m_levelData.data() + m_levelOffset[size_t(channel) * size_t(m_levels + 1) + size_t(level)];
    }
    float* Level(int channel, int level) {
        return m_levelData.data() + m_levelOffset[size_t(channel) * size_t(m_levels + 1) + size_t(level)];
    }
    void Shape(uint32_t count, int channels);
    void BuildPiece(const float (*table)[MAX_CHANNELS], uint32_t piece);
    void BuildUpperLevels();

    uint32_t m_count = 0;
    int m_channels = 0;
    int m_levels = 0;
    bool m_shaped = false;
    uint64_t m_generation = 0;
    std::vector<float> m_table;  // the table as built from, row by row
    std::vector<float> m_values; // channel by channel
    std::vector<float> m_levelData;
    std::vector<size_t> m_levelOffset;
};

// The summaries of the table as it is now, refreshed when the table
// differs from the one the last summaries were built from. Shared by all
// drawings; the pointer stays valid and unchanged for as long as the
// caller holds it.
std::shared_ptr<const CurveSummaries> SummariesOf(const float (*table)[MAX_CHANNELS], uint32_t count,
                                                  int channels);
