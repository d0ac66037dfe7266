/*
 * Checks how a segment of a record table is moved to the front and stamped anew at a fixed step
 * from a new start time, and which requests are refused. Retime turns a span in minutes, an
 * interval index and a record range into a request and runs it on a Table. The values tell where
 * they came from, so 302 found in row 2 was record 3, channel 2. Success shrinks the count to the
 * records kept, while a refusal leaves it as it was.
 */
#include "app/DateModify.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstring>
#include <string>

namespace {

// A table of `count` records one minute apart from 2024-05-01 08:00:00;
// value of record r, channel c: 100 r + c.
struct Table {
    // Stamps are 14 characters without a terminator, so Stamp has to pass the length itself.
    char times[20][14];
    float values[20][17];
    uint32_t count;
    explicit Table(uint32_t n) : count(n) {
        for (uint32_t r = 0; r < 20; ++r) {
            std::memcpy(times[r],
                        QDateTime(QDate(2024, 5, 1), QTime(8, int(r), 0))
                            .toString("yyyyMMddHHmmss")
                            .toLatin1()
                            .constData(),
                        14);
            for (int c = 0; c < 17; ++c)
                values[r][c] = float(100 * r + c);
        }
    }
    std::string Stamp(int r) const { return std::string(times[r], 14); }
};

const CTime kStart = MakeLocalTime(2024, 6, 1, 12, 0, 0);

// `to` is exclusive, and the final 3 is the channel count: channels 0 to 2 move.
DateModifyResult Retime(Table& t, int64_t spanMinutes, int interval, int from, int to) {
    DateModifyRequest request;
    request.start = kStart;
    request.end = kStart + spanMinutes * 60;
    request.interval = interval;
    request.from = from;
    request.to = to;
    return RetimeRecords(request, t.times, t.values, t.count, 3);
}

} // namespace

TEST(DateModify, IntervalsAndCounts) {
    const int minutes[] = {1, 2, 5, 10, 30, 60, 120};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(IntervalMinutes(i), minutes[i]);
    // An index outside 0 to 6 falls back to one minute.
    EXPECT_EQ(IntervalMinutes(-1), 1);
    EXPECT_EQ(IntervalMinutes(7), 1);
    // Spans are in seconds and a started interval does not count: 5459 s at one minute gives 90,
    // and 7140 s at 120 minutes gives 0.
    const struct {
        int64_t span;
        int minutes;
        int64_t count;
    } cases[] = {{90 * 60, 60, 1},   {90 * 60, 30, 3}, {90 * 60 + 59, 1, 90},           {119 * 60, 120, 0},
                 {3 * 3600, 120, 1}, {59, 1, 0},       {10LL * 365 * 86400, 1, 5256000}};
    for (const auto& c : cases)
        EXPECT_EQ(IntervalCount(c.span, c.minutes), c.count) << c.span << "/" << c.minutes;
}

TEST(DateModify, SegmentMovesToTheFrontWithNewStamps) {
    // The defaults: from record 1 to the end, 90 minutes at 30: three records.
    Table t(10);
    ASSERT_EQ(Retime(t, 90, 4, 1, 10), DateModifyResult::Done);
    EXPECT_EQ(t.count, 3u);
    EXPECT_EQ(t.Stamp(0), "20240601120000");
    EXPECT_EQ(t.Stamp(1), "20240601123000");
    EXPECT_EQ(t.Stamp(2), "20240601130000");
    EXPECT_EQ(t.values[0][0], 100); // the second record leads now
    EXPECT_EQ(t.values[2][2], 302);
    EXPECT_EQ(t.values[0][5], 5); // beyond CHNUM nothing moves

    // A segment shorter than the time range: cut to the segment.
    Table u(10);
    // 600 minutes at one minute would allow 600 records, but 4 to 7 holds records 4, 5 and 6, so
    // the last stamp is 12:02.
    ASSERT_EQ(Retime(u, 600, 0, 4, 7), DateModifyResult::Done);
    EXPECT_EQ(u.count, 3u);
    EXPECT_EQ(u.Stamp(2), "20240601120200");
    EXPECT_EQ(u.values[0][1], 401);
    EXPECT_EQ(u.values[2][1], 601);
}

TEST(DateModify, RefusalsLeaveTheTableAlone) {
    // The time range is judged before the segment: span 0 with the range -1 to 50 answers
    // NotAfterStart. An empty but valid segment, 3 to 3, is NothingLeft and not BadSegment.
    const struct {
        int64_t span;
        int from, to;
        DateModifyResult result;
    } cases[] = {
        {0, 1, 10, DateModifyResult::NotAfterStart},  {-5, 1, 10, DateModifyResult::NotAfterStart},
        {90, -1, 5, DateModifyResult::BadSegment},    {90, 5, 4, DateModifyResult::BadSegment},
        {90, 0, 11, DateModifyResult::BadSegment},    {90, 3, 3, DateModifyResult::NothingLeft},
        {0, -1, 50, DateModifyResult::NotAfterStart}, {30, 0, 10, DateModifyResult::NothingLeft},
    };
    for (const auto& c : cases) {
        Table t(10);
        const int interval = c.span == 30 ? 5 : 0; // 30 minutes hold no 60-minute step
        EXPECT_EQ(Retime(t, c.span, interval, c.from, c.to), c.result)
            << c.span << " " << c.from << " " << c.to;
        EXPECT_EQ(t.count, 10u);
        EXPECT_EQ(t.Stamp(0), "20240501080000");
        EXPECT_EQ(t.values[3][1], 301);
    }
}
