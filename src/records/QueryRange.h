#pragma once
// The records of a date query: from the first record at or after the start
// up to, not including, the first record at or after the end.

#include "records/RecordTable.h"

#include <cstdint>
#include <optional>

struct QueryRange {
    uint32_t first = 0;
    uint32_t end = 0; // excluded
};

// Dates as yyyymmdd, times as hhmmss. Nothing when no record lies in the
// range.
std::optional<QueryRange> FindQueryRange(const RecordTime* times, uint32_t count, int fromDate, int fromTime,
                                         int toDate, int toTime);
