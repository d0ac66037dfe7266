#include "display/CurveTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Trace {
    DrawnPixels pixels{0, 0, 100, 100};
    std::vector<QLine> lines;
};

} // namespace

TEST(CurveTrace, FirstPointsAlwaysJoinedThenNewPixelsOnly) {
    Trace t;
    CurveTracer tracer(t.pixels, t.lines);
    // Records 0 .. 1000 alternate between two columns: every one is joined.
    for (uint32_t r = 0; r <= 1000; ++r)
        tracer.Add(r, r % 2 == 0 ? 10 : 11, 50);
    EXPECT_EQ(t.lines.size(), 1000u);
    // Record 1001 lands on a drawn pixel: skipped, but the next line starts there.
    tracer.Add(1001, 10, 50);
    EXPECT_EQ(t.lines.size(), 1000u);
    tracer.Add(1002, 12, 40);
    tracer.Finish();
    ASSERT_EQ(t.lines.size(), 1001u);
    EXPECT_EQ(t.lines.back(), QLine(10, 50, 12, 40));
    EXPECT_EQ(tracer.LastX(), 12);
    EXPECT_EQ(tracer.LastY(), 40);
}

TEST(CurveTrace, PixelsAreSharedByTheCurvesOfOneDrawing) {
    Trace t;
    {
        CurveTracer first(t.pixels, t.lines);
        for (uint32_t r = 0; r < 1100; ++r)
            first.Add(r, int(r / 11), 20);
        first.Finish();
    }
    t.lines.clear();
    CurveTracer second(t.pixels, t.lines);
    for (uint32_t r = 0; r < 1100; ++r)
        second.Add(r, int(r / 11), r < 1050 ? 30 : 20);
    second.Finish();
    // Past record 1000 the second curve is never joined to the first one's
    // pixels: all its lines stay at y 30, up to where it leaves that height.
    int rightmost = 0;
    for (const QLine& line : t.lines) {
        EXPECT_EQ(line.y1(), 30);
        EXPECT_EQ(line.y2(), 30);
        rightmost = std::max({rightmost, line.x1(), line.x2()});
    }
    EXPECT_EQ(rightmost, 1049 / 11);
}

TEST(CurveTrace, PointsOutsideTheDrawingAreRemembered) {
    DrawnPixels pixels(10, 10, 5, 5);
    EXPECT_FALSE(pixels.TestAndSet(-3, 400));
    EXPECT_TRUE(pixels.TestAndSet(-3, 400));
    EXPECT_FALSE(pixels.TestAndSet(14, 14));
    EXPECT_TRUE(pixels.TestAndSet(14, 14));
    EXPECT_FALSE(pixels.TestAndSet(15, 14));
    EXPECT_FALSE(pixels.TestAndSet(9, 10));
}

TEST(CurveTrace, LinesInOneColumnMergeWhileTheyOverlap) {
    Trace t;
    CurveTracer tracer(t.pixels, t.lines);
    const int ys[] = {10, 20, 15, 21, 40, 45}; // 21 -> 40 still touches the run
    uint32_t r = 0;
    for (int y : ys)
        tracer.Add(r++, 5, y);
    tracer.Add(r++, 6, 30);
    tracer.Add(r++, 6, 80);
    tracer.Add(r++, 6, 90);
    tracer.Finish();
    const std::vector<QLine> expected{QLine(5, 45, 6, 30), QLine(5, 10, 5, 45), QLine(6, 30, 6, 90)};
    EXPECT_EQ(t.lines, expected);
}

TEST(CurveTrace, DisjointSpansOfAColumnStaySeparate) {
    Trace t;
    t.pixels.TestAndSet(3, 50); // hit by an earlier curve
    CurveTracer tracer(t.pixels, t.lines);
    uint32_t r = 2000;
    tracer.Add(r++, 3, 10);
    tracer.Add(r++, 3, 12);
    tracer.Add(r++, 3, 50); // seen: not joined, so the run breaks
    tracer.Add(r++, 3, 52);
    tracer.Finish();
    const std::vector<QLine> expected{QLine(3, 10, 3, 12), QLine(3, 50, 3, 52)};
    EXPECT_EQ(t.lines, expected);
}
