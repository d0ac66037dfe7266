// The paged chart of program mode 1500: page turning, the strip's scale
// and boxes, the curves each page draws, and the drawing on a view.

#include "display/PagedChart.h"
#include "../records/SpreadsheetFixture.h"
#include "StripPixels.h"
#include "app/LoggerApp.h"
#include "base/GlobalInfo.h"
#include "display/LoggerView.h"
#include "display/PagedChartPages.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Next goes from the last page back to 0, while Previous stays at 0 instead of going round. No
// pages at all also gives 0 for both, so the wrap must not divide by a page count of zero.
TEST(PagedChartPages, TurningWrapsForwardAndStopsAtTheFirstPage) {
    struct Case {
        int page, pages, next, previous;
    } cases[] = {{0, 3, 1, 0}, {1, 3, 2, 0}, {2, 3, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextChartPage(c.page, c.pages), c.next) << c.page << '/' << c.pages;
        EXPECT_EQ(PreviousChartPage(c.page, c.pages), c.previous) << c.page << '/' << c.pages;
    }
    EXPECT_EQ(ClampChartPage(5, 2), 1); // a reload with fewer pages
    EXPECT_EQ(ClampChartPage(-1, 2), 0);
}

// Both commands need the paged mode, records, no drawing under way and more than one page. Back
// also needs a page above the first; a page number left too high, such as 7 of 3, still counts as
// one.
TEST(PagedChartPages, PageCommandsOfferOnlyATurnThatShows) {
    struct Case {
        const char* name;
        PageTurnState state;
        bool back, next;
    } cases[] = {
        {"paged, first of three", {PROGRAM_MODE_PAGED, 50, false, 0, 3}, false, true},
        {"paged, middle", {PROGRAM_MODE_PAGED, 50, false, 1, 3}, true, true},
        {"paged, last (Next goes round)", {PROGRAM_MODE_PAGED, 50, false, 2, 3}, true, true},
        {"paged, a page left from a longer file", {PROGRAM_MODE_PAGED, 50, false, 7, 3}, true, true},
        {"paged, one page", {PROGRAM_MODE_PAGED, 50, false, 0, 1}, false, false},
        {"paged, drawing", {PROGRAM_MODE_PAGED, 50, true, 1, 3}, false, false},
        {"paged, no records", {PROGRAM_MODE_PAGED, 0, false, 1, 3}, false, false},
        {"normal mode", {PROGRAM_MODE_NORMAL, 50, false, 1, 3}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageBackOffered(c.state), c.back) << c.name;
        EXPECT_EQ(PageNextOffered(c.state), c.next) << c.name;
    }
}

// First the scale by window ratio, then the box positions for both layouts that the first argument
// selects.
TEST(PagedChartPages, StripScaleAndBoxes) {
    struct Case {
        double ratio;
        int font;
        double width;
    } cases[] = {{0.9, 12, 1.0},  {0.85, 10, 1.1}, {0.82, 10, 1.1}, {0.8, 10, 1.1},
                 {0.75, 9, 0.95}, {0.6, 8, 0.9},   {0.4, 8, 0.85},  {0.2, 2, 0.8}};
    for (const Case& c : cases) {
        const StripScale s = StripScaleFor(c.ratio);
        // The font size is cut, not rounded, and has no lower limit here: the ratio 0.2 comes down
        // to 2 pixels. The ratios 0.8, 0.82 and 0.85 share one step of 10 pixels.
        EXPECT_EQ(int(14 * s.scale), c.font) << c.ratio;
        EXPECT_DOUBLE_EQ(s.widthFactor, c.width) << c.ratio;
    }
    // Under a label box ending 250 pixels down: rows of 10, "All" first.
    const StripBoxes fixed = LayoutChannelStrip(true, 20, 230, 100, 20, 3, {1, 1});
    EXPECT_EQ(fixed.all, QRect(20, 240, 25, 10));
    ASSERT_EQ(fixed.channels.size(), 3u);
    // Rows are 11 pixels apart, 10 for the box and 1 for the gap: 240 for "All", then 251, 262 and
    // 273.
    EXPECT_EQ(fixed.channels[0], QRect(20, 251, 25, 10));
    EXPECT_EQ(fixed.channels[2], QRect(20, 273, 25, 10));
    EXPECT_EQ(fixed.fontPixels, 14);
    const StripBoxes eight = LayoutChannelStrip(false, 20, 230, 100, 20, 8, StripScaleFor(0.82));
    // Worked through: 120 / 5 * 1.5 = 36, plus 5 is 41, times the width factor 1.1 is 45.1, cut to
    // 45.
    EXPECT_EQ(eight.all, QRect(15, 235, int((int(120 / 5 * 1.5) + 5) * 1.1), 15));
    EXPECT_EQ(eight.fontPixels, 10);
}

TEST(PagedChartPages, EachPageDrawsItsTickedChannelsInGroupOrder) {
    ChannelPages pages;
    pages.count[0] = 3;
    pages.channels[0][0] = 0, pages.channels[0][1] = 2, pages.channels[0][2] = 3;
    pages.count[1] = 1;
    pages.channels[1][0] = 1;
    // The 14 checks not listed are zero, that is unticked. Page 0 holds channels 0, 2 and 3, and
    // with channel 2 unticked it draws 0 and 3, moved up without a hole.
    const int32_t checks[18] = {1, 1, 0, 1};
    const PageShown shown = BuildPageShown(checks, 4, pages, 2);
    EXPECT_EQ(shown.count[0], 2);
    EXPECT_EQ(shown.channels[0][0], 0);
    EXPECT_EQ(shown.channels[0][1], 3);
    EXPECT_EQ(shown.count[1], 1);
    const int32_t none[18] = {};
    EXPECT_EQ(BuildPageShown(none, 4, pages, 2).count[0], 0);
}

// Loads a small spreadsheet file through the real reading path, so that the view draws paged data
// as the program would have it in gInfo.
class PagedView : public ::testing::Test {
  protected:
    void SetUp() override {
        gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
        gInfo.m_bDownloading = 0;
        // The flag is global but the view is new for each test. Left set by an earlier test, it
        // would claim a strip that this view has not built yet.
        gInfo.m_bStripBuilt = 0;
        gInfo.m_nChartPage = 0;
        home.Write("ST_1.csv", SheetBytes(SheetOf(4, 200)));
        CSpreadSheet sheet(home.File("ST_1.csv"), ",", false);
        auto read = ReadSpreadsheetRows(sheet);
        // A fatal failure in SetUp skips the test body, so no test runs on a half-filled table;
        // TearDown still runs.
        ASSERT_EQ(ApplySpreadsheetRead(*read, theApp.m_importTable), "");
        view.resize(1000, 700);
        view.show();
    }
    // Tests that run later in the same process share gInfo and expect the normal mode.
    void TearDown() override { gInfo.m_nLoggType = PROGRAM_MODE_NORMAL; }

    int CurvePixels() const {
        // Curve colours have no grey: count strongly coloured pixels in the plot.
        const QImage& img = view.ChartImage();
        const ChartRect& r = view.PlotRect();
        // The two-pixel inset keeps the plot's border lines out of the count.
        int n = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                // The comparison gives 0 or 1, which is added. White, black and grey have equal
                // red, green and blue and so a spread of 0, while a pure red has 255.
                n +=
                    std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
            }
        return n;
    }

    TempProgramFolder home;
    PromptsRecorder prompts;
    CLoggerView view;
};

TEST_F(PagedView, AnUntickedPageDrawsItsAxesWithoutCurvesAndNeverChangesTheCounts) {
    gInfo.CHNUM = 4;
    view.DrawDiagram();
    ASSERT_EQ(view.StripChannelBoxes().size(), 4u);
    EXPECT_TRUE(view.StripAllBox()->isChecked());
    // Proves that the ticked page does draw curves; without this the zero further down could pass
    // on an empty chart.
    EXPECT_GT(CurvePixels(), 100);
    // A strip box hangs below the page label inside the plot's left edge.
    EXPECT_GT(view.StripAllBox()->geometry().top(), view.PlotRect().top - 40);

    for (QCheckBox* box : view.StripChannelBoxes())
        box->setChecked(false);
    const QPoint inPlot((view.PlotRect().left + view.PlotRect().right) / 2,
                        (view.PlotRect().top + view.PlotRect().bottom) / 2);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(inPlot), view.mapToGlobal(QPointF(inPlot)), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }
    EXPECT_EQ(CurvePixels(), 0);
    EXPECT_FALSE(view.PlotRect().IsNull());
    // Ticks decide only what is drawn. If they changed the counts, the unticked channels could not
    // be brought back from the strip.
    EXPECT_EQ(gInfo.CHNUM, 4u);
    EXPECT_EQ(gInfo.CHSHOWNUM, 4);

    // Data that are no spreadsheet's keep their channel count when drawn.
    gInfo.m_nFirstPagedChannel = 0;
    gInfo.CHNUM = 2;
    view.DrawDiagram();
    EXPECT_EQ(gInfo.CHNUM, 2u);
}

// The export shows the strip's boxes, ticked or not, as the screen does,
// and a smaller window keeps them clear of the axis labels.
TEST_F(PagedView, TheExportShowsTheStripAsTheScreenDoes) {
    for (QSize size : {QSize(1000, 700), QSize(900, 630)}) {
        view.resize(size);
        // Cleared so that the strip is laid out again for the new window size.
        gInfo.m_bStripBuilt = 0;
        view.DrawDiagram();
        view.StripChannelBoxes()[1]->setChecked(false);
        // The first drawing builds the boxes, so they can be unticked only after it; this second
        // one takes the ticks over into m_stripChecks.
        view.DrawDiagram();
        EXPECT_EQ(gInfo.m_stripChecks[0], 1);
        EXPECT_EQ(gInfo.m_stripChecks[1], 0);
        const QImage picture = view.ExportPicture();
        // Both pictures need the same pixel format before they can be compared pixel by pixel.
        const QImage screen = view.grab().toImage().convertToFormat(picture.format());
        // A copy of the list, so adding the "All" box does not change the view's own.
        std::vector<QCheckBox*> boxes = view.StripChannelBoxes();
        boxes.push_back(view.StripAllBox());
        for (QCheckBox* box : boxes) {
            const StripBoxPixels n = StripBoxInPicture(picture, screen, view.ChartImage(), box->geometry());
            EXPECT_EQ(n.differ, 0) << box->text().toStdString() << " at " << size.width();
            // A box left blank in both pictures would also match, so some text pixels are required
            // as well.
            EXPECT_GT(n.text, 10) << box->text().toStdString() << " at " << size.width();
            EXPECT_EQ(n.under, 0) << box->text().toStdString() << " at " << size.width();
        }
    }
}

// The BMP picture is the page the view shows, its strip drawn in as ticked.
TEST_F(PagedView, TheExportPictureIsTheShownPageWithItsStrip) {
    view.DrawDiagram();
    view.StripChannelBoxes()[1]->setChecked(false);
    view.DrawDiagram();
    const QImage picture = view.ExportPicture();
    const QImage& shown = view.ChartImage();
    // Fatal, because the loops below read both pictures at the same coordinates.
    ASSERT_EQ(picture.size(), shown.size());
    const StripBoxes& strip = view.StripLayout();
    auto inStrip = [&](QPoint p) {
        return strip.all.contains(p) || std::any_of(strip.channels.begin(), strip.channels.end(),
                                                    [&](const QRect& r) { return r.contains(p); });
    };
    // Differences are counted apart: none may lie outside the strip's boxes, and those inside
    // prove that the strip was really drawn into the export.
    int outside = 0, inside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != shown.pixel(x, y)) ++(inStrip({x, y}) ? inside : outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 50);
}

TEST_F(PagedView, OneRecordOfZerosCountsNoLogs) {
    SheetSpec zero = SheetOf(2, 1);
    zero.records[0] = {"2024-03-05", "10:00:00", "0", "0"};
    gInfo.CHNUM = 2;
    home.Write("ST_2.csv", SheetBytes(zero));
    CSpreadSheet sheet(home.File("ST_2.csv"), ",", false);
    auto read = ReadSpreadsheetRows(sheet);
    ASSERT_EQ(ApplySpreadsheetRead(*read, theApp.m_importTable), "");
    // A single record with only zeros is taken as a placeholder by the chart input, yet it stays
    // in the record table, as LOGNUM shows.
    EXPECT_TRUE(TakePagedChartInput(PageShown(), 0).placeholder);
    EXPECT_EQ(gInfo.LOGNUM, 1u);
}

} // namespace
