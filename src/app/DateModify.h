#pragma once
// Re-times a segment of the record table: the segment's values move to the
// front of the table and get new stamps at a fixed interval from a start
// time, as many as both the segment and the time range hold.

#include "base/DateTimeText.h"

#include <cstdint>

struct DateModifyRequest {
    CTime start = 0;
    CTime end = 0;
    int interval = 0; // index into the interval list: 1, 2, 5, 10, 30, 60, 120 minutes
    int from = 0;     // first record of the segment
    int to = 0;       // end of the segment (excluded)
};

enum class DateModifyResult {
    Done,
    NotAfterStart, // the end is not after the start
    BadSegment,    // the segment does not lie in the table
    NothingLeft,   // the segment or the time range holds no record
};

// Minutes of an interval choice; a choice outside the list counts as 1.
int IntervalMinutes(int choice);

// Stamps that fit into the span (whole intervals, integer divisions).
int64_t IntervalCount(int64_t spanSeconds, int minutes);

// Re-times the table of `count` records with `channels` values each. On any
// result but Done nothing changes.
DateModifyResult RetimeRecords(const DateModifyRequest& request, char (*times)[14], float (*values)[17],
                               uint32_t& count, int channels);
