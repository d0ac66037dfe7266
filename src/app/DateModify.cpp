/*
 * Each check comes before the first write, so a refused request leaves times, values and count as
 * they were. After that the smaller of the segment length and the number of stamps decides how
 * many rows are written from the front. Rows behind the new count keep their old contents, so only
 * the count marks the end of the table.
 */
#include "app/DateModify.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

int IntervalMinutes(int choice) {
    static const int minutes[] = {1, 2, 5, 10, 30, 60, 120};
    return choice >= 0 && choice < 7 ? minutes[choice] : 1;
}

// The end itself gets no stamp: 600 seconds at 5 minutes give 2, for minutes 0 and 5.
int64_t IntervalCount(int64_t spanSeconds, int minutes) {
    if (minutes < 60) return spanSeconds / 60 / minutes;
    return spanSeconds / 3600 / (minutes / 60);
}

DateModifyResult RetimeRecords(const DateModifyRequest& request, char (*times)[14], float (*values)[17],
                               uint32_t& count, int channels) {
    const int64_t span = request.end - request.start;
    if (span <= 0) return DateModifyResult::NotAfterStart;
    const int64_t n = int64_t(request.to) - request.from;
    if (request.from < 0 || n < 0 || n > count || request.to > int64_t(count))
        return DateModifyResult::BadSegment;
    const int minutes = IntervalMinutes(request.interval);
    const int64_t kept = std::min(n, IntervalCount(span, minutes));
    // An empty result would leave nothing to save; the table stays as it is.
    if (kept <= 0) return DateModifyResult::NothingLeft;

    channels = std::clamp(channels, 0, 17);
    for (int64_t i = 0; i < kept; ++i) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(request.start + i * minutes * 60, Qt::LocalTime);
        WriteLogTime(at, times[i]);
        // Row i is written after its source row from + i (at or after it).
        std::memmove(values[i], values[request.from + i], sizeof(float) * channels);
    }
    count = uint32_t(kept);
    return DateModifyResult::Done;
}
