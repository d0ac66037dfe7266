/*
 * Checks the arithmetic and text rules behind the chart with plain numbers, without drawing
 * anything. The layout tests cover heights, tick columns, label positions and the mapping from
 * value to pixel. The others cover how 14-character stamps become text or seconds and how values
 * and channel names are written. Many use tables of cases in which the edges, such as no records
 * or no value range, matter most.
 */
#include "display/ChartLayout.h"
#include "display/ChartSnapshot.h"
#include "display/ChartTexts.h"
#include "display/LogTimeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Up to two channels take a sixth of the height, three or four a quarter, and five or more a
// third.
TEST(ChartLayout, HeaderHeightByChannelCount) {
    const struct {
        int channels;
        double height;
    } cases[] = {{0, 100}, {1, 100}, {2, 100}, {3, 150}, {4, 150}, {5, 200}, {17, 200}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(HeaderHeight(600, c.channels), c.height) << c.channels;
}

// b follows the record count but stays between 2 and 7. K is the number of columns from one label
// to the next, so 6 records give 5 * 5 = 25 columns and 7 give 4 * 6 = 24.
TEST(ChartLayout, BandColumnsByRecordCount) {
    const struct {
        uint32_t logs;
        int b, N, K;
    } cases[] = {{0, 2, 2, 2},  {1, 2, 2, 2},  {2, 2, 2, 2},  {3, 3, 24, 12},    {4, 4, 24, 8},
                 {5, 5, 24, 6}, {6, 6, 25, 5}, {7, 7, 24, 4}, {140000, 7, 24, 4}};
    for (const auto& c : cases) {
        BandColumns cols = BandColumnsFor(c.logs);
        EXPECT_EQ(cols.b, c.b) << c.logs;
        EXPECT_EQ(cols.N, c.N) << c.logs;
        EXPECT_EQ(cols.K, c.K) << c.logs;
        // The labelled ticks fall on the band edges.
        EXPECT_EQ(cols.N, cols.K * (cols.b - 1)) << c.logs;
    }
}

TEST(ChartLayout, LabelRecords) {
    // One record: both labels name it.
    EXPECT_EQ(LabelRecord(0, 1, 1), 0u);
    EXPECT_EQ(LabelRecord(1, 1, 1), 0u);
    // Seven labels over 100 records, the last one the last record.
    const uint32_t expected[] = {0, 16, 33, 50, 66, 83, 99};
    // The results match j * 100 / 6 rounded down: 16, 33, 50. The last would be 100, one past the
    // end, and is held at 99.
    for (int j = 0; j <= 6; ++j)
        EXPECT_EQ(LabelRecord(j, 6, 100), expected[j]) << j;
    // Never below zero, never past the end.
    EXPECT_EQ(LabelRecord(6, 6, 0), 0u);
    EXPECT_EQ(LabelRecord(2, 2, 2), 1u);
}

// Rounds up to a multiple of 6, so that six equal parts are whole seconds: 3599 becomes 3600, or
// 600 each. Up also holds below zero, where -7 gives -6.
TEST(ChartLayout, SpanStretchedToSixths) {
    const struct { int64_t in, out; } cases[] = {{0, 0}, {1, 6}, {6, 6}, {7, 12}, {3599, 3600}, {-7, -6}};
    for (const auto& c : cases)
        EXPECT_EQ(StretchedSpan(c.in), c.out) << c.in;
}

// Pixels count downwards from the base at 500: 25 lies halfway, 500 - 200 = 300. For 25.01 the
// result 299.6 is cut to 299.
TEST(ChartLayout, ValueToPixel) {
    ValueToY toY(500, 400, 20, 30);
    EXPECT_EQ(toY(20), 500);
    EXPECT_EQ(toY(30), 100);
    EXPECT_EQ(toY(25), 300);
    EXPECT_EQ(toY(25.01), 299); // truncated like a cast
    EXPECT_EQ(toY(std::numeric_limits<double>::quiet_NaN()), 500);
    // Converting a double that does not fit into an int is undefined in C++, so far values are
    // held at 2^24 either way.
    EXPECT_EQ(toY(1e30), -(1 << 24));
    EXPECT_EQ(toY(-1e30), 1 << 24);
    // A range of no width does not divide by zero.
    ValueToY flat(500, 400, 20, 20);
    EXPECT_EQ(flat(20), 500);
    // An empty range counts as 1 wide, so one unit above it already reaches the top.
    EXPECT_EQ(flat(21), 100);
}

TEST(ChartTexts, StampsAndValues) {
    const char stamp[14] = {'2', '0', '2', '4', '0', '1', '3', '1', '2', '3', '5', '9', '0', '8'};
    EXPECT_EQ(StampText(stamp), "2024-01-31 23:59:08");
    EXPECT_EQ(StampDate(stamp), "2024-01-31");
    EXPECT_EQ(StampClock(stamp), "23:59:08");
    // The placeholder record of an empty spreadsheet file has no time: its
    // zero bytes give no characters to draw.
    const char none[14] = {};
    EXPECT_EQ(StampText(none), "");
    EXPECT_EQ(StampDate(none), "");
    EXPECT_EQ(StampClock(none), "");
    // Zero bytes vanish singly here, but the separators stay. Only the stamp without any
    // characters loses those as well.
    const char cut[14] = {'2', '0', '2', '4', 0, 0, 0, 0, '1', '2', 0, 0, 0, 0};
    EXPECT_EQ(StampText(cut), "2024-- 12::");

    // Statistics use the given decimals, at least one, and are padded to four characters, hence "
    // 1.0". The cursor text shows two decimals when asked for two and otherwise one, without
    // padding.
    const struct {
        float value;
        int decimals;
        const char* stat;
        const char* cursor;
    } cases[] = {{23.456f, 3, "23.456", "23.5 oC"}, {23.456f, 2, "23.46", "23.46 oC"},
                 {23.456f, 1, "23.5", "23.5 oC"},   {23.456f, 0, "23.5", "23.5 oC"},
                 {-1.5f, 2, "-1.50", "-1.50 oC"},   {1.0f, 1, " 1.0", "1.0 oC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatValueText(c.value, c.decimals), c.stat) << c.decimals;
        EXPECT_EQ(CursorValueText(c.value, c.decimals, "oC"), c.cursor) << c.decimals;
    }
}

TEST(LogTimeClock, ReadsStampsAsLocalTime) {
    // One clock serves all the stamps, so no answer may depend on the one before, even across
    // midnight into a new month.
    LogTimeClock clock;
    EXPECT_EQ(clock.Seconds("20240131235908"), MakeLocalTime(2024, 1, 31, 23, 59, 8));
    EXPECT_EQ(clock.Seconds("20240131235959"), MakeLocalTime(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(clock.Seconds("20240201000000"), MakeLocalTime(2024, 2, 1, 0, 0, 0));
    // A month of 0 is January; a day of 0 is 1 January 2015.
    EXPECT_EQ(clock.Seconds("20240031120000"), MakeLocalTime(2024, 1, 31, 12, 0, 0));
    // The month of the stamp is kept: a day of 0 changes the year to 2015 and the day to 1, which
    // gives 1 May here.
    EXPECT_EQ(clock.Seconds("20240500120000"), MakeLocalTime(2015, 5, 1, 12, 0, 0));
    // Impossible times are the zero time.
    EXPECT_EQ(clock.Seconds("20240131126100"), 0);
    // Month 13 and day 41 are rejected, not carried over into the next year.
    EXPECT_EQ(clock.Seconds("20241341120000"), 0);
    // No digits at all read as zeros: 1 January 2015.
    EXPECT_EQ(clock.Seconds("abcdefghijklmn"), MakeLocalTime(2015, 1, 1, 0, 0, 0));
}

TEST(ChartTexts, HeaderNamesOnlyForEightChannelsAndTypeThirtyNine) {
    ChartSnapshot s;
    s.text.sensor = "Sensor ";
    s.chName[0] = "Freezer";
    // k counts from 1, so k = 1 reads chName[0]. Sensor 2 has no name and falls back to the
    // general word with its number padded to two places, which explains the double space.
    const struct {
        int channels, deviceType, k;
        const char* name;
    } cases[] = {{8, 1, 1, "Freezer"},
                 {8, 1, 2, "Sensor  2"},
                 {3, 39, 1, "Freezer"},
                 {3, 1, 1, "Sensor  1"},
                 {16, 1, 1, "Sensor  1"}};
    for (const auto& c : cases) {
        s.chNum = c.channels;
        s.deviceType = c.deviceType;
        EXPECT_EQ(HeaderChannelName(s, c.k), c.name) << c.channels << " " << c.deviceType;
    }
}
