#pragma once
// Pieces of the download completions shared by their source files.

#include "records/Completions.h"

// Record layouts of the package streams, chosen by completion and logger.
enum class StreamLayout {
    T2Single,     // int16 at 4
    T2Pair,       // int16 at 4 and 6, dew point of both in slot 2
    T20,          // int32 at 4 /100, int16 at 8 and 10
    T21,          // int16 at 4 and 8 /10, int16 at 10 as it is
    T18,          // int32 at 4
    K247Pair,     // int16 at 4 and 6, dew point with 2 or more channels
    Pair,         // int16 at 4 and 6
    K792_102,     // int16 at 4 and 6
    K792_78,      // int32 at 4, int16 at 8, dew point when channel 2 is one
    K792_77,      // int32 at 4 /10000
    K792_97,      // int16 at 4, 6, then 16 to 26
    K792_70,      // uint16 at 8, 10 /1000, at 12 as it is
    K792_71,      // int16 at 4, 6 into slots 1, 2; uint16 at 8 /1000 into slot 0
    K792_72,      // the same with slot 0 from 10
    K792_Int32x4, // int32 at 4, 8, 12, 16 /10000
    K792_69,      // 16-bit value in a 32-bit field, int16 at 8, 10, uint16 at 12
    K792_96,      // int32 at 4, int16 at 8, two coordinates
    K792_TH3,     // int32 at 4, int16 at 8 and 10
    K792_TH3Back, // int32 at 4 into slot 2, int16 at 8 and 10 into slots 0, 1
    K792_TwoOnly, // int32 at 4, int16 at 8
    K792_Other,   // int32 at 4 (Fahrenheit when channel 0 is), int16 at 8, dew point
};

struct StreamLayoutChoice {
    StreamLayout layout;
    int length; // bytes per record, time included
};

StreamLayoutChoice ChooseStreamLayout(Completion c, const CompletionContext& context);

// Writes the values of one record (record holds choice.length bytes).
void DecodeStreamValues(StreamLayout layout, const CompletionContext& context, const uint8_t* record,
                        float* slots);

struct BlockScan {
    int invalidTimeBlocks = 0; // blocks whose start time was replaced
    bool ragged = false;       // a block closed without a whole number of records
};

// The block stream scan: records from row count on. A table without rows
// (null) counts them.
BlockScan ScanBlockStream(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                          RecordTableRef table, uint32_t& count);

// What of a block stream repeats with its answer: its first frame up to
// its first block's head and first record (the same block, at the same
// start time and interval, with the same first values).
size_t BlockStreamHeadLength(std::span<const uint8_t> stream);
