#include "display/ChartPicking.h"
#include "display/LogTimeClock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using Stamp = char[14];

std::vector<std::array<char, 14>> Stamps(std::initializer_list<const char*> texts) {
    std::vector<std::array<char, 14>> out;
    for (const char* t : texts) {
        std::array<char, 14> s;
        std::memcpy(s.data(), t, 14);
        out.push_back(s);
    }
    return out;
}

const Stamp* Times(const std::vector<std::array<char, 14>>& stamps) {
    return reinterpret_cast<const Stamp*>(stamps.data());
}

} // namespace

TEST(ChartPicking, IndexLayoutMapsByWholeRecordsPerPixel) {
    ChartXMap map;
    map.plot = {100, 50, 500, 300}; // 400 pixels, 4 per record with 100 records
    const struct {
        int x;
        uint32_t record;
    } cases[] = {{100, 0}, {103, 0}, {104, 1}, {299, 49}, {496, 99}, {499, 99}, {500, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(RecordUnderX(map, c.x, 100, nullptr), c.record) << c.x;

    // A zoom drag: both ends limited to 0 .. LOGNUM.
    RecordRange r = RecordsBetweenX(map, 104, 300, 100, nullptr);
    EXPECT_EQ(r.first, 1u);
    EXPECT_EQ(r.last, 50u);
    r = RecordsBetweenX(map, 20, 900, 100, nullptr);
    EXPECT_EQ(r.first, 0u);
    EXPECT_EQ(r.last, 100u);
    // Narrower than a record: nothing to keep.
    r = RecordsBetweenX(map, 104, 106, 100, nullptr);
    EXPECT_EQ(r.first, r.last);
}

TEST(ChartPicking, CollapsedPlotMapsToTheFirstRecord) {
    ChartXMap map;
    map.plot = {100, 50, 100, 300};
    EXPECT_EQ(RecordUnderX(map, 100, 10, nullptr), 0u);
    RecordRange r = RecordsBetweenX(map, 100, 100, 10, nullptr);
    EXPECT_EQ(r.first, 0u);
    EXPECT_EQ(r.last, 0u);
    EXPECT_EQ(RecordUnderX(map, 300, 0, nullptr), 0u);
}

TEST(ChartPicking, StripLayoutMapsByTime) {
    // Uneven spacing: a one-hour gap after the second record.
    auto stamps = Stamps({"20240301100000", "20240301100100", "20240301110100", "20240301110200"});
    LogTimeClock clock;
    ChartXMap map;
    map.plot = {50, 100, 650, 400};
    map.byTime = true;
    map.t0 = clock.Seconds(stamps[0].data());
    map.timeX0 = 51;
    map.pixelsPerSecond = 600.0 / (62 * 60);
    int drawn[4];
    for (int r = 0; r < 4; ++r)
        drawn[r] = TimeToX(map, clock.Seconds(stamps[r].data()));
    EXPECT_EQ(drawn[0], 51);
    EXPECT_EQ(drawn[3], 651);

    // The pointer reads the last record drawn at or left of it.
    EXPECT_EQ(RecordUnderX(map, 50, 4, Times(stamps)), 0u);
    EXPECT_EQ(RecordUnderX(map, drawn[1] - 1, 4, Times(stamps)), 0u);
    EXPECT_EQ(RecordUnderX(map, drawn[1], 4, Times(stamps)), 1u);
    EXPECT_EQ(RecordUnderX(map, 300, 4, Times(stamps)), 1u); // inside the gap
    EXPECT_EQ(RecordUnderX(map, drawn[2], 4, Times(stamps)), 2u);
    EXPECT_EQ(RecordUnderX(map, 650, 4, Times(stamps)), 2u);
    EXPECT_EQ(RecordUnderX(map, 700, 4, Times(stamps)), 3u);

    // A drag over the gap and the third point keeps exactly the third record.
    RecordRange r = RecordsBetweenX(map, drawn[1] + 1, drawn[2], 4, Times(stamps));
    EXPECT_EQ(r.first, 2u);
    EXPECT_EQ(r.last, 3u);
    // A drag inside the gap keeps nothing.
    r = RecordsBetweenX(map, drawn[1] + 1, drawn[2] - 1, 4, Times(stamps));
    EXPECT_EQ(r.first, r.last);
}
