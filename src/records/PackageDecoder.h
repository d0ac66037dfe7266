#pragma once
// Turns logger download packages into records of a record table. Each
// package: head 01 16 7B 28, serial (10), code, sub-code, uint16 total,
// uint16 number (from 1), uint8 record count R, R records, check byte, tail
// 29 7D 7E 04. The record layout follows the device type code.

#include "records/RecordTable.h"

#include <cstdint>
#include <optional>
#include <span>

enum class PackageDecoder {
    LogRecords,  // packages of the one-reply-at-a-time families and their streams
    LogRecords2, // gas, K375 and K931 families
    DmpV5,       // DMP_V5 humidity logger
    ManualLogs,  // the one package of a manual-records reply
};

struct DecodeOptions {
    uint16_t deviceType = 0;
    bool showDewPoint = false;
};

// Package bookkeeping of a download (PGECUL and PGETOTAL).
struct PackageProgress {
    int32_t current = 0; // last package number decoded
    int32_t total = 0;   // packages the logger announced
    // Records were lost on the way: a package number was skipped, or a
    // package held fewer whole records than it declared.
    bool missing = false;
    // The logger began its answer again (package 1 once more): the rows its
    // new answer has written from row 0, over the answer it broke off.
    std::optional<uint32_t> againRows;
};

inline constexpr int kPackageHeadSize = 21;
inline constexpr int kPackageTrailerSize = 5; // check byte and tail

// Record length of a layout, including the 4 time bytes.
int PackageRecordLength(PackageDecoder decoder, uint16_t deviceType);

// Decodes one record (time and the slots of its layout) into row `row`;
// record holds PackageRecordLength bytes. Slots the layout does not name
// keep their values.
void DecodePackageRecord(PackageDecoder decoder, const DecodeOptions& options, const uint8_t* record,
                         RecordTableRef table, uint32_t row);

// Walks the packages in bytes and appends their records at `count`. A
// package whose check byte does not match gives no records, unless it was
// cut short (no tail), when its whole records are taken; either way records
// were lost. Package 1 again after others starts the answer again: its
// records go from row 0 over the earlier answer's (the logger repeats them),
// and `count` keeps the larger of the two until the new answer is whole.
// Stops at another package number not above progress.current, at a package
// without records, at the end of the bytes and when the table is full.
// ManualLogs takes the first package only.
void DecodePackages(PackageDecoder decoder, std::span<const uint8_t> bytes, const DecodeOptions& options,
                    PackageProgress& progress, RecordTableRef table, uint32_t& count);
