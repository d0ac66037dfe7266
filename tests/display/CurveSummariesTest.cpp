// The curves drawn from the table's summaries on several threads against
// the same chart traced point by point: every pixel equal, over long and
// short tables (zoom levels), pen widths, values off the axis and NaN, the
// two layouts that place records by index; the summaries themselves,
// refreshed piece by piece as values change; ParallelFor within the
// calling thread's CPUs; and the picture kept for a redraw of the same
// chart.

#include "display/CurveSummaries.h"
#include "ChartFixture.h"
#include "base/GlobalInfo.h"
#include "display/ChartRenderer.h"
#include "display/ParallelFor.h"

#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include <sched.h>

namespace {

// The same fixed table for both ways of drawing, without a gap in time. The main axis runs from 14
// to 40 in ten steps of 2.6; the second temperature range and the humidity range serve the
// combined layout, mode 5.
void Table(uint32_t records, int channels, int mode) {
    FillRecords(channels, records, 60, Wavy);
    SetIdentity();
    for (int c = 0; c < channels; ++c)
        SetChannel(c, {0, "oC", "Temp(oC)", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = mode;
    gInfo.AXISMAX = 40;
    gInfo.AXISMIN = 14;
    gInfo.AXISSTEP = 2.6f;
    gInfo.AXIS2MAX = 35;
    gInfo.AXIS2MIN = 10;
    gInfo.RHAXISMAX = 60;
    gInfo.RHAXISMIN = 15;
    gInfo.RHAXISSTEP = 9;
}

// Renders the current table with the summaries on or off. The switch outlives the call, so it is
// turned on again for whatever draws next. The image is not filled beforehand: comparing two
// results relies on RenderChartImage setting every pixel.
QImage Draw(bool summaries, QSize size, QSize client) {
    SetCurveSummariesEnabled(summaries);
    QImage image(size, QImage::Format_RGB32);
    RenderChartImage(image, TakeChartSnapshot(), client);
    SetCurveSummariesEnabled(true);
    return image;
}

// Pixels that differ, and the first of them.
QString Difference(const QImage& a, const QImage& b) {
    // Equal pictures leave here; the slow walk is only for the message. Both pictures must have
    // the same size, as the loop uses a's bounds for b too.
    if (a == b) return QString();
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    return count ? QString("%1 pixels, first at %2,%3").arg(count).arg(first.x()).arg(first.y()) : QString();
}

// The first three numbers go to Table. A size larger than client enlarges the drawing and with it
// the pens.
struct Case {
    const char* name;
    uint32_t records;
    int channels;
    int mode;
    QSize size, client;
};

TEST(CurveSummaries, SamePixelsAsTracingEveryPoint) {
    // The cases range from over 460 records for each pixel of width (140000 in 300) down to fewer
    // records than pixels (600 in 1600), so blocks of very different sizes are called for.
    const Case cases[] = {
        {"whole table, 16 channels", MAX_LOGS, 16, 3, {1600, 900}, {1600, 900}},
        {"zoomed to 30,000", 30000, 16, 3, {1600, 900}, {1600, 900}},
        {"zoomed to 4,000", 4000, 8, 3, {1600, 900}, {1600, 900}},
        {"zoomed to 1,500", 1500, 3, 3, {1600, 900}, {1600, 900}},
        {"600 records", 600, 2, 3, {1600, 900}, {1600, 900}},
        {"two records", 2, 1, 3, {800, 600}, {800, 600}},
        {"printer scale, wide pens", 50000, 4, 3, {2400, 1800}, {1200, 900}},
        {"narrow window", 140000, 4, 3, {300, 500}, {300, 500}},
        {"combined layout", 90000, 3, 5, {1600, 900}, {1600, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.records, c.channels, c.mode);
        EXPECT_EQ(Difference(Draw(false, c.size, c.client), Draw(true, c.size, c.client)), QString());
    }
}

TEST(CurveSummaries, SamePixelsWithGapsInTheValues) {
    Table(20000, 4, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A run of NaN long enough to fill whole blocks, not just to spoil one: records 3008 to 3263
    // are a complete block of 256.
    for (uint32_t r = 3000; r < 3300; ++r)
        gInfo.LOGDATA[r][1] = nan;
    gInfo.LOGDATA[7001][2] = std::numeric_limits<float>::infinity();
    gInfo.LOGDATA[9001][0] = -1e30f;
    EXPECT_EQ(Difference(Draw(false, {1600, 900}, {1600, 900}), Draw(true, {1600, 900}, {1600, 900})),
              QString());
    // An axis upside down maps larger values lower.
    gInfo.AXISMAX = 10;
    gInfo.AXISMIN = 40;
    EXPECT_EQ(Difference(Draw(false, {1600, 900}, {1600, 900}), Draw(true, {1600, 900}, {1600, 900})),
              QString());
}

TEST(CurveSummaries, BlocksHoldTheirExtremesAndFollowTheTable) {
    Table(1000, 2, 3);
    // This NaN also stays in the table for the sameness check further down: a comparison by float
    // value would take it for a change each time, since NaN never equals itself.
    gInfo.LOGDATA[5][1] = std::numeric_limits<float>::quiet_NaN();
    auto s = SummariesOf(gInfo.LOGDATA, 1000, 2);
    // Level k has blocks of 2^k records, and only whole blocks count: 1000 >> 9 is 1, while 1000
    // >> 10 is 0, so level 9 is the last.
    EXPECT_EQ(s->Levels(), 9); // blocks of 2 .. 512
    for (int k = 1; k <= s->Levels(); ++k)
        for (uint32_t b = 0; b < (1000u >> k); ++b) {
            float lo = gInfo.LOGDATA[b << k][0], hi = lo;
            for (uint32_t r = b << k; r < (b + 1) << k; ++r) {
                lo = std::min(lo, gInfo.LOGDATA[r][0]);
                hi = std::max(hi, gInfo.LOGDATA[r][0]);
            }
            ASSERT_EQ(s->Min(0, k, b), lo) << k << " " << b;
            ASSERT_EQ(s->Max(0, k, b), hi) << k << " " << b;
        }
    // Record 5 lies in block 2 of level 1 (records 4 and 5) and in block 0 of level 3 (records 0
    // to 7). One NaN makes the extremes of its whole block NaN, while the neighbouring block of
    // records 6 and 7 keeps its numbers.
    EXPECT_TRUE(std::isnan(s->Min(1, 1, 2)) && std::isnan(s->Max(1, 3, 0)));
    EXPECT_FALSE(std::isnan(s->Min(1, 1, 3)));
    // Built once per table: the same table gives the same summaries, a
    // changed value new ones.
    EXPECT_EQ(SummariesOf(gInfo.LOGDATA, 1000, 2), s);
    // The last record belongs to no block above level 3, as the 62 blocks of 16 end at record 991,
    // yet its change must be noticed.
    gInfo.LOGDATA[999][0] += 1;
    auto changed = SummariesOf(gInfo.LOGDATA, 1000, 2);
    EXPECT_NE(changed, s);
    EXPECT_EQ(changed->Values(0)[999], gInfo.LOGDATA[999][0]);
}

// Every block's extremes against the records themselves.
void ExpectBlocksOf(const CurveSummaries& s, uint32_t count, int channels) {
    ASSERT_EQ(s.Count(), count);
    for (int c = 0; c < channels; ++c) {
        // Compared by bytes, because a NaN copied correctly would still fail a comparison by
        // value.
        for (uint32_t r = 0; r < count; ++r)
            ASSERT_EQ(std::memcmp(&s.Values(c)[r], &gInfo.LOGDATA[r][c], sizeof(float)), 0) << c << " " << r;
        for (int k = 1; k <= s.Levels(); ++k)
            for (uint32_t b = 0; b < (count >> k); ++b) {
                float lo = gInfo.LOGDATA[b << k][c], hi = lo;
                // Tracked apart from lo and hi: std::min and std::max keep their first argument
                // when the second is NaN, so a gap after the block's first record would go unseen.
                bool gap = false;
                for (uint32_t r = b << k; r < (b + 1) << k; ++r) {
                    lo = std::min(lo, gInfo.LOGDATA[r][c]);
                    hi = std::max(hi, gInfo.LOGDATA[r][c]);
                    gap = gap || std::isnan(gInfo.LOGDATA[r][c]);
                }
                if (gap) {
                    ASSERT_TRUE(std::isnan(s.Min(c, k, b)) && std::isnan(s.Max(c, k, b))) << c << " " << k;
                    continue;
                }
                ASSERT_EQ(s.Min(c, k, b), lo) << c << " " << k << " " << b;
                ASSERT_EQ(s.Max(c, k, b), hi) << c << " " << k << " " << b;
            }
    }
}

TEST(CurveSummaries, ARefreshFollowsEachChangedValue) {
    // Pieces whole and one cut short; levels above a piece's size.
    const uint32_t count = 5 * CurveSummaries::kPieceRecords + 300;
    Table(count, 3, 3);
    CurveSummaries s;
    s.Build(gInfo.LOGDATA, count, 3);
    ExpectBlocksOf(s, count, 3);
    // The generation tells two states of the summaries apart. A refresh that finds nothing changed
    // returns false and must leave it as it was.
    const uint64_t built = s.Generation();
    EXPECT_FALSE(s.Refresh(gInfo.LOGDATA, count, 3));
    EXPECT_EQ(s.Generation(), built);

    struct Change {
        uint32_t record;
        int channel;
        float value;
    };
    // The changes add up in one table, and after each one all blocks are checked, not only those
    // around the record. The last entry puts a number in place of a NaN, which needs the block's
    // extremes taken afresh: widening the old ones could not remove the NaN.
    const Change changes[] = {
        {0, 0, 90},                                         // the first record
        {CurveSummaries::kPieceRecords - 1, 1, -40},        // a piece's last
        {3 * CurveSummaries::kPieceRecords, 2, 55},         // a piece's first
        {count - 1, 1, 70},                                 // the short piece
        {4000, 2, std::numeric_limits<float>::quiet_NaN()}, // a gap
        {4000, 2, 21},                                      // and mended
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.record);
        const uint64_t before = s.Generation();
        gInfo.LOGDATA[change.record][change.channel] = change.value;
        EXPECT_TRUE(s.Refresh(gInfo.LOGDATA, count, 3));
        EXPECT_GT(s.Generation(), before);
        ExpectBlocksOf(s, count, 3);
    }
    // Another count or other channels: built anew.
    EXPECT_TRUE(s.Refresh(gInfo.LOGDATA, count - 700, 3));
    ExpectBlocksOf(s, count - 700, 3);
    EXPECT_TRUE(s.Refresh(gInfo.LOGDATA, count - 700, 2));
    ExpectBlocksOf(s, count - 700, 2);
}

TEST(CurveSummaries, SummariesHeldByADrawingNeverChange) {
    Table(3000, 2, 3);
    // Stands for a drawing still at work. While it is held, a changed table must lead to another
    // object with its own copy of the values, not to a refresh of this one.
    auto held = SummariesOf(gInfo.LOGDATA, 3000, 2);
    const float before = held->Values(1)[2500];
    gInfo.LOGDATA[2500][1] = before + 5;
    auto now = SummariesOf(gInfo.LOGDATA, 3000, 2);
    EXPECT_NE(now, held);
    EXPECT_EQ(held->Values(1)[2500], before);
    EXPECT_EQ(now->Values(1)[2500], before + 5);
    EXPECT_NE(now->Generation(), held->Generation());
}

// The calling thread limited to one CPU, and back.
class OneCpu {
  public:
    // Picks the lowest CPU the thread is already allowed to use, since a fixed number might lie
    // outside its mask. The 0 passed to the calls means the calling thread.
    OneCpu() {
        sched_getaffinity(0, sizeof m_saved, &m_saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    // Restores the mask on leaving the scope, also when a check returns early, so later tests run
    // on all their CPUs again.
    ~OneCpu() { sched_setaffinity(0, sizeof m_saved, &m_saved); }

  private:
    cpu_set_t m_saved;
};

TEST(ParallelFor, RunsEveryPieceOnceAndStaysOnTheCallingThreadOnOneCpu) {
    // Atomic because pieces may run on several threads at once. Counting each piece by itself
    // shows both a skipped and a repeated one.
    std::atomic<int> runs[64] = {};
    ParallelFor(64, [&](int i) { ++runs[i]; });
    for (const auto& r : runs)
        EXPECT_EQ(r, 1);
    // Pinned only after the first run, so the width has to follow the thread's present CPUs and
    // not those it had earlier.
    OneCpu pinned;
    EXPECT_EQ(ParallelWidth(), 1);
    // A plain set without a lock will do here, as the pieces are expected to stay on this thread.
    std::set<QThread*> threads;
    ParallelFor(64, [&](int) { threads.insert(QThread::currentThread()); });
    EXPECT_EQ(threads, std::set<QThread*>{QThread::currentThread()});
}

TEST(CurveSummaries, ARedrawOfTheSameChartIsTheKeptPicture) {
    Table(20000, 4, 3);
    // Two separate buffers to begin with. They can end at one address only if the second call
    // hands over the kept picture in place of its own pixels; constBits reads the address without
    // detaching the shared data.
    QImage first(800, 450, QImage::Format_RGB32), again(800, 450, QImage::Format_RGB32);
    RenderChartImage(first, TakeChartSnapshot(), first.size());
    RenderChartImage(again, TakeChartSnapshot(), again.size());
    EXPECT_EQ(again.constBits(), first.constBits()); // shared, not drawn again
    // Any change of what is drawn draws anew.
    gInfo.LOGDATA[12345][2] += 4;
    QImage changed(800, 450, QImage::Format_RGB32);
    RenderChartImage(changed, TakeChartSnapshot(), changed.size());
    EXPECT_NE(changed.constBits(), first.constBits());
    EXPECT_NE(changed, first);
    gInfo.CHSHOW[3] = 0;
    // Starts as a shared copy of changed. If the hidden channel went unnoticed the two would stay
    // equal, and drawing into this one must not alter the other.
    QImage hidden = changed;
    RenderChartImage(hidden, TakeChartSnapshot(), hidden.size());
    EXPECT_NE(hidden, changed);
}

} // namespace
