/*
 * Finds the rows of a date query with two forward scans over the time texts; the second starts
 * where the first stopped, so end is never below first.
 */
#include "records/QueryRange.h"

namespace {

// The leading digits of a time text field as a number.
int Number(const char* text, int length) {
    int value = 0;
    // Reading stops at the first non-digit, so a time emptied to zero bytes counts as date 0.
    for (int i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool AtOrAfter(const RecordTime& time, int date, int clock) {
    const int d = Number(time, 8);
    return d > date || (d == date && Number(time + 8, 6) >= clock);
}

} // namespace

std::optional<QueryRange> FindQueryRange(const RecordTime* times, uint32_t count, int fromDate, int fromTime,
                                         int toDate, int toTime) {
    uint32_t first = 0;
    while (first < count && !AtOrAfter(times[first], fromDate, fromTime))
        ++first;
    if (first == count) return std::nullopt;
    uint32_t end = first;
    while (end < count && !AtOrAfter(times[end], toDate, toTime))
        ++end;
    if (end == first) return std::nullopt;
    return QueryRange{first, end};
}
