// The block stream scan of families 3, 6 and device type 23: value records
// without times after a start time and an interval.

#include "base/ChannelKinds.h"
#include "base/DateTimeText.h"
#include "link/FrameCodec.h"
#include "records/CompletionsInternal.h"
#include "records/DewPoint.h"
#include "records/PackedTime.h"
#include "records/RecordValues.h"

#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr uint8_t kBlockMark[4] = {0x24, 0x10, 0xA5, 0xA5};
constexpr uint8_t kEndMark[4] = {0x08, 0x12, 0x5A, 0x5A};

// Marker, two bytes, start time, interval; the values follow.
constexpr int64_t kBlockHeadSize = 14;
// The first record's values in every layout (two or four bytes).
constexpr size_t kFirstRecordBytes = 4;
// An end mark follows 8 bytes that are no values.
constexpr int64_t kEndMarkSkip = 12;

struct BlockRules {
    int recordLength = 2;
    bool twoValues = false; // two or more channels: a second value per record
    bool dewPoint = false;
    bool fahrenheit = false; // channel 0 in Fahrenheit, dew point computed in Celsius
};

BlockRules RulesFor(Completion c, const CompletionContext& context) {
    BlockRules r;
    const bool pairs = context.channelCount >= 2;
    r.twoValues = pairs;
    switch (c) {
    case Completion::PackedBlocks:
        r.recordLength = pairs || context.deviceType != 4 ? 4 : 2;
        r.dewPoint = context.channelCount == 3;
        break;
    case Completion::K247B:
        r.recordLength = 4;
        r.dewPoint = pairs;
        r.fahrenheit = context.channelTypes[0] == CHTYPE_TEMP_F;
        break;
    default: // T2
        r.recordLength = pairs ? 4 : 2;
        r.dewPoint = context.channelCount == 3;
        break;
    }
    return r;
}

bool ValidStart(const PackedTime& t) {
    return t.year - 2000 > 10 && t.month >= 1 && t.month <= 12 && t.day != 0 && t.hour < 24 &&
           t.minute < 60 && t.second < 60;
}

// The logger's clock is local time; the stamps step in local time.
time_t LocalTime(const PackedTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class BlockScanner {
  public:
    BlockScanner(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                 RecordTableRef table, uint32_t& count)
        : m_rules(RulesFor(c, context)), m_stream(stream), m_table(table), m_count(count) {}

    BlockScan Run() {
        const size_t size = m_stream.size();
        size_t pos = 0;
        bool open = false;
        size_t start = 0;
        while (pos + 4 <= size) {
            if (At(pos, FRAME_HEAD)) {
                // Head, serial and code of a frame never belong to a block.
                open = false;
            } else if (At(pos, kBlockMark)) {
                if (open) Close(start, int64_t(pos) - int64_t(start));
                open = true;
                start = pos;
            } else if (At(pos, kEndMark)) {
                if (open) Close(start, int64_t(pos) + 4 - int64_t(start) - kEndMarkSkip);
                open = false;
            } else if (At(pos, FRAME_TAIL)) {
                // The byte before the tail is the frame's check byte.
                if (open) Close(start, int64_t(pos) - int64_t(start) - 1);
                open = false;
            } else {
                ++pos;
                continue;
            }
            pos += 4;
        }
        // A stream cut off inside a block keeps the whole records that came.
        if (open) Close(start, int64_t(size) - int64_t(start), false);
        return {m_invalid, m_ragged};
    }

  private:
    bool At(size_t pos, const uint8_t (&pattern)[4]) const {
        return std::memcmp(m_stream.data() + pos, pattern, 4) == 0;
    }

    // A block of exactly the head holds no records; a shorter one is no
    // block at all. A block closed whole holds whole records: one that does
    // not lost bytes on the way (or has bytes that are none of its own).
    void Close(size_t start, int64_t length, bool closed = true) {
        if (closed && length >= kBlockHeadSize && (length - kBlockHeadSize) % m_rules.recordLength != 0)
            m_ragged = true;
        if (length > kBlockHeadSize) Decode(start, size_t(length));
    }

    void Decode(size_t s, size_t length) {
        const uint8_t* block = m_stream.data() + s;
        PackedTime t = PackedTime::FromBytes(block + 6);
        if (!ValidStart(t)) {
            ++m_invalid;
            t = PackedTime{kFallbackStartYear, 1, 1, 0, 0, 0};
        }
        const int64_t interval = qFromLittleEndian<uint32_t>(block + 10);
        const int64_t startTime = LocalTime(t);
        const size_t len = size_t(m_rules.recordLength);
        int64_t k = 1;
        for (size_t off = kBlockHeadSize; off + len <= length; off += len, ++k) {
            if (m_count >= m_table.capacity) return;
            if (!m_table.values) {
                ++m_count;
                continue;
            }
            float* slot = m_table.values[m_count];
            const uint8_t* r = block + off;
            slot[0] = I16(r, 0);
            if (m_rules.twoValues) slot[1] = I16(r, 2);
            if (m_rules.dewPoint) {
                if (m_rules.fahrenheit) {
                    slot[2] = CelsiusToFahrenheit(DewPoint(FahrenheitToCelsius(slot[0]), slot[1]));
                } else {
                    slot[2] = DewPoint(slot[0], slot[1]);
                }
            }
            WriteLogTime(QDateTime::fromSecsSinceEpoch(startTime + k * interval, Qt::LocalTime),
                         m_table.times[m_count]);
            ++m_count;
        }
    }

    BlockRules m_rules;
    std::span<const uint8_t> m_stream;
    RecordTableRef m_table;
    uint32_t& m_count;
    int m_invalid = 0;
    bool m_ragged = false;
};

} // namespace

size_t BlockStreamHeadLength(std::span<const uint8_t> stream) {
    const auto mark = std::search(stream.begin(), stream.end(), std::begin(kBlockMark), std::end(kBlockMark));
    return size_t(mark - stream.begin()) + size_t(kBlockHeadSize) + kFirstRecordBytes;
}

BlockScan ScanBlockStream(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                          RecordTableRef table, uint32_t& count) {
    return BlockScanner(c, stream, context, table, count).Run();
}
