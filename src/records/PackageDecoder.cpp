/*
 * Turns the packages of a logger's download stream into rows of the record table, each a time text
 * and its channel values. Decoder and device type together choose the record length and the value
 * layout. DecodePackages walks the frames, drops repeats, notes gaps and hands record after record
 * to DecodePackageRecord. Progress and row count belong to the caller and carry over between
 * calls, so an answer can arrive in several pieces.
 */
#include "records/PackageDecoder.h"

#include "records/DewPoint.h"
#include "records/PackedTime.h"
#include "records/RecordValues.h"
#include "records/StreamFrames.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Offsets count from the start of the record, whose first four bytes are the packed time. "/10" is
// the divisor of the raw integer: 235 becomes 23.5.
enum class Layout {
    TwoChannels,     // int16 at 4 and 8, /10
    FourChannels,    // int16 at 4, 8, 10, 12, /10
    TempHumidity,    // int32 at 4, int16 at 8, 10, 12, /10, optional dew points
    Int32By100x4,    // int32 at 4, 8, 12, 16, /100
    Int32By10000x4,  // int32 at 4, 8, 12, 16, /10000
    Int32By10000x3,  // int32 at 4, 8, 12, /10000
    EightChannels,   // int16 at 4 to 18, /10
    SwappedPair,     // int16 at 6 to slot 0, at 4 to slot 1, /10
    Floats3,         // float at 4, 8, 12
    Int16Pair,       // int16 at 4 and 6, /10
    TwoPlusHundreds, // int16 at 4 and 6 /10, at 8 /100
    TimeOnly,
};

// The length is the distance from one record to the next and can exceed what the layout reads:
// TwoChannels ends at byte 10, yet its records are 14 or 15 bytes apart, depending on the decoder.
struct LayoutChoice {
    Layout layout;
    int length;
};

bool OneOf(uint16_t v, std::initializer_list<uint16_t> list) {
    for (uint16_t x : list)
        if (x == v) return true;
    return false;
}

// An unlisted device type is no error. LogRecords and ManualLogs then read it as TempHumidity,
// while LogRecords2 and DmpV5 take only its time, from records of 4 bytes.
LayoutChoice ChooseLayout(PackageDecoder decoder, uint16_t type) {
    switch (decoder) {
    case PackageDecoder::LogRecords:
        if (type == 2) return {Layout::TwoChannels, 14};
        if (type == 4) return {Layout::FourChannels, 14};
        if (OneOf(type, {40, 41})) return {Layout::Int32By100x4, 20};
        if (OneOf(type, {51, 53, 54, 57})) return {Layout::Int32By10000x4, 20};
        if (OneOf(type, {50, 80, 81})) return {Layout::EightChannels, 20};
        if (type == 112) return {Layout::SwappedPair, 20};
        return {Layout::TempHumidity, 14};
    case PackageDecoder::LogRecords2:
    case PackageDecoder::DmpV5: {
        // Types 52, 55 and 56 carry four values for LogRecords2 only; for DmpV5 they fall through
        // to TimeOnly.
        const bool gas = decoder == PackageDecoder::LogRecords2;
        if (type == 104) return {Layout::Floats3, 20};
        if (OneOf(type, {57, 98, 101, 129}) || (gas && OneOf(type, {52, 55, 56})))
            return {Layout::Int32By10000x4, 20};
        if (OneOf(type, {64, 65, 66, 128})) return {Layout::Int32By10000x3, 20};
        if (OneOf(type, {102, 103})) return {Layout::Int16Pair, 8};
        if (OneOf(type, {114, 115, 116})) return {Layout::TwoPlusHundreds, 18};
        return {Layout::TimeOnly, 4};
    }
    case PackageDecoder::ManualLogs:
        if (type == 2) return {Layout::TwoChannels, 15};
        if (type == 4) return {Layout::FourChannels, 15};
        return {Layout::TempHumidity, 15};
    }
    return {Layout::TimeOnly, 4};
}

// Writes only the slots of the layout; the others of the row keep what they held. The record must
// have the full length that ChooseLayout gives for this layout.
void DecodeValues(Layout layout, bool dewPoint, const uint8_t* r, float* slot) {
    switch (layout) {
    case Layout::TwoChannels:
        slot[0] = I16(r, 4, 10);
        slot[1] = I16(r, 8, 10);
        break;
    case Layout::FourChannels:
        slot[0] = I16(r, 4, 10);
        slot[1] = I16(r, 8, 10);
        slot[2] = I16(r, 10, 10);
        slot[3] = I16(r, 12, 10);
        break;
    case Layout::TempHumidity:
        slot[0] = I32(r, 4, 10);
        slot[1] = I16(r, 8, 10);
        // The computed dew points go to slots 2 and 5, which moves the second measured pair from
        // slots 2 and 3 to slots 3 and 4. Whoever reads the row must therefore know this option.
        if (dewPoint) {
            slot[2] = DewPoint(slot[0], slot[1]);
            slot[3] = I16(r, 10, 10);
            slot[4] = I16(r, 12, 10);
            slot[5] = DewPoint(slot[3], slot[4]);
        } else {
            slot[2] = I16(r, 10, 10);
            slot[3] = I16(r, 12, 10);
        }
        break;
    case Layout::Int32By100x4:
        for (int i = 0; i < 4; ++i)
            slot[i] = I32(r, 4 + 4 * i, 100);
        break;
    case Layout::Int32By10000x4:
        for (int i = 0; i < 4; ++i)
            slot[i] = I32(r, 4 + 4 * i, 10000);
        break;
    case Layout::Int32By10000x3:
        for (int i = 0; i < 3; ++i)
            slot[i] = I32(r, 4 + 4 * i, 10000);
        break;
    case Layout::EightChannels:
        for (int i = 0; i < 8; ++i)
            slot[i] = I16(r, 4 + 2 * i, 10);
        break;
    case Layout::SwappedPair:
        slot[1] = I16(r, 4, 10);
        slot[0] = I16(r, 6, 10);
        break;
    case Layout::Floats3:
        for (int i = 0; i < 3; ++i)
            slot[i] = qFromLittleEndian<float>(r + 4 + 4 * i);
        break;
    case Layout::Int16Pair:
        slot[0] = I16(r, 4, 10);
        slot[1] = I16(r, 6, 10);
        break;
    case Layout::TwoPlusHundreds:
        slot[0] = I16(r, 4, 10);
        slot[1] = I16(r, 6, 10);
        slot[2] = I16(r, 8, 100);
        break;
    case Layout::TimeOnly:
        break;
    }
}

} // namespace

// Uses the same choice as the decoding, so the length told to a caller and the layout read cannot
// drift apart.
int PackageRecordLength(PackageDecoder decoder, uint16_t deviceType) {
    return ChooseLayout(decoder, deviceType).length;
}

// The row is not checked against the table's capacity here; DecodePackages does that before each
// call, and any other caller must do the same.
void DecodePackageRecord(PackageDecoder decoder, const DecodeOptions& options, const uint8_t* record,
                         RecordTableRef table, uint32_t row) {
    PackedTime time = PackedTime::FromBytes(record);
    // Only the first decoder keeps the time as the logger sent it.
    if (decoder != PackageDecoder::LogRecords) time.Correct();
    time.ToText(table.times[row]);
    DecodeValues(ChooseLayout(decoder, options.deviceType).layout, options.showDewPoint, record,
                 table.values[row]);
}

void DecodePackages(PackageDecoder decoder, std::span<const uint8_t> bytes, const DecodeOptions& options,
                    PackageProgress& progress, RecordTableRef table, uint32_t& count) {
    const size_t length = size_t(ChooseLayout(decoder, options.deviceType).length);
    for (const StreamFrame& f : ListStreamFrames(bytes, {0, length})) {
        // Other kinds of frame are passed over without touching the progress, so they count
        // neither as a package nor as a gap.
        if (f.kind != FrameKind::Whole && f.kind != FrameKind::Broken) continue;
        const std::span<const uint8_t> frame = bytes.subspan(f.offset, f.length);
        if (frame.size() < size_t(kPackageHeadSize)) continue; // its head cut: nothing to go by
        // A whole answer is all: what follows is its repetition.
        if (progress.current > 0 && progress.current == progress.total && !progress.missing) return;
        // The head holds the number of packages at byte 16, this package's number at byte 18 and
        // its record count at byte 20.
        const int32_t number = qFromLittleEndian<uint16_t>(frame.data() + 18);
        // Must come before the test for repeats, which would otherwise drop package 1. If packages
        // 1 and 2 of 3 had come, a new package 1 sets the progress back to 0 and is written from
        // row 0 on. The row count stays, so the older rows remain until they are overwritten.
        if (number == 1 && progress.current >= 1 && decoder != PackageDecoder::ManualLogs) {
            // The logger began its answer again: it sends the same records
            // from the first, over those of the answer it broke off.
            progress.againRows = 0;
            progress.current = 0;
            progress.missing = false;
        }
        // A repeated reply.
        if (number <= progress.current) return;
        progress.total = qFromLittleEndian<uint16_t>(frame.data() + 16);
        // After package 2, package 4 is greater than 3, so package 3 was lost. Decoding goes on
        // and the rows close up without a hole; the mark stays until the answer begins again.
        if (number > progress.current + 1) progress.missing = true;
        progress.current = number;
        size_t records = frame[20];
        if (records == 0) return;
        if (f.kind == FrameKind::Broken) {
            // Bytes lost: none of its records can be trusted, unless it was
            // only cut short, when its whole records are the logger's.
            progress.missing = true;
            // With records of 14 bytes, a frame cut 45 bytes after its head gives at most 3
            // records. The subtraction cannot go below zero, because frames shorter than the head
            // were skipped above.
            records = HoldsAFrameEnd(frame)
                          ? 0
                          : std::min(records, (frame.size() - size_t(kPackageHeadSize)) / length);
        }
        for (size_t i = 0; i < records; ++i) {
            // A reference to the cursor in use, so that the increment below moves either the count
            // or the position of the repeated answer.
            uint32_t& row = progress.againRows ? *progress.againRows : count;
            // A full table ends the whole call, not just this package, as no later record would
            // find a row either.
            if (row >= table.capacity) return;
            DecodePackageRecord(decoder, options, frame.data() + kPackageHeadSize + i * length, table, row);
            ++row;
            // Matters only for an answer begun again: with 50 rows held and 30 rewritten the count
            // stays 50, and it grows only from the 51st on. If the repeated answer is complete
            // after 40 rows, the count is then cut to 40.
            count = std::max(count, row);
        }
        // The answer begun again came whole: what is left of the other goes.
        if (progress.againRows && !progress.missing && progress.current == progress.total)
            count = *progress.againRows;
        // A manual reply is a single package, so frames after the first one decoded are ignored.
        if (decoder == PackageDecoder::ManualLogs) return;
    }
}
