// The chart's pixels against reference pictures kept beside this test: a
// table of charts (channel counts, zooms, the three layouts, hidden
// channels, the Fahrenheit switch, one value changed, small and large
// record counts, narrow and printer-sized pictures, the paged chart) drawn
// in one run, so whatever a drawing keeps for the next one must never show
// an older table. Every pixel must match.
//
// QUENDA_WRITE_CHART_REFERENCES=<folder> writes the pictures there instead
// of comparing them (to renew the references after a wanted change of look).

#include "ChartFixture.h"
#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "display/CfConversion.h"
#include "display/ChartRenderer.h"
#include "display/PagedChart.h"
#include "display/ZoomRecords.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Sets up the shared table for one chart: regular records a minute apart with a day's gap (86400
// s) after record records / 3, which is record 3333 for 10000 records and record 0 for one or two.
// The axis limits are fixed by hand, so the scale of a picture does not follow its values.
void Table(uint32_t records, int channels, int mode) {
    FillRecords(channels, records, 60, Wavy, records / 3, 86400);
    SetIdentity();
    for (int c = 0; c < channels; ++c)
        SetChannel(c, {CHTYPE_TEMP_C, "oC", "Temp(oC)", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = mode;
    gInfo.AXISMAX = 44;
    gInfo.AXISMIN = 14;
    gInfo.AXISSTEP = 3;
    gInfo.AXIS2MAX = 35;
    gInfo.AXIS2MIN = 10;
    gInfo.RHAXISMAX = 60;
    gInfo.RHAXISMIN = 15;
    gInfo.RHAXISSTEP = 9;
    // Each channel's own axis, with a fifth of its range to a step: channel 0 runs from 10 to 40
    // by 6, channel 5 from 10 to 45 by 7. Slots beyond the table's channels are set too, so no
    // axis is left over from an earlier step.
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        gInfo.CHAXISMAX[c] = 40 + c;
        gInfo.CHAXISMIN[c] = 10;
        gInfo.CHAXISSTEP[c] = (30 + c) / 5.0;
    }
}

enum class Way {
    Image,   // the view's picture: straight into the image's pixels
    Painter, // any other painter (printer, PDF): the painter's own lines
    Paged,   // the paged chart of program mode 1500
};

// One picture of a run. Steps work on the same gInfo, so a step starts from whatever the steps
// before it left there.
struct Step {
    const char* name; // of the reference picture
    // May be null: the table is then drawn as the step before left it.
    std::function<void()> prepare;
    QSize size;
    // Equal to size for a view. A smaller client enlarges the drawing: 1200x900 with a client of
    // 600x450 is drawn at twice the scale.
    QSize client;
    Way way = Way::Image;
};

QImage Draw(const Step& step) {
    QImage image(step.size, step.way == Way::Painter ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::black);
    if (step.way == Way::Image) {
        RenderChartImage(image, TakeChartSnapshot(), step.client);
    } else if (step.way == Way::Painter) {
        QPainter painter(&image);
        DrawDiagram_Final(painter, TakeChartSnapshot(), image.rect(), step.client);
    } else {
        // The paged chart takes its axis and its shown channels from this input. The range is
        // Table's 14 to 44, but a step of 6 makes five intervals where Table's step of 3 makes
        // ten.
        PagedChartInput in;
        in.s = TakeChartSnapshot();
        in.axisMax = 44;
        in.axisMin = 14;
        in.axisStep = 6;
        in.shown = {0, 2, 5, 9, 15};
        in.pageName = "Temp";
        for (QString& unit : in.units)
            unit = "oC";
        RenderPagedChartImage(image, in, step.client);
    }
    // Both ways of drawing end in the format the references are converted to, so only colours are
    // compared.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ, and the first of them.
QString Difference(const QImage& want, const QImage& got) {
    // Sizes come first because the loop below runs over want's bounds and would read outside a
    // smaller picture.
    if (want.size() != got.size())
        return QString("size %1x%2, want %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    int count = 0;
    QPoint first;
    // The && lets count++ run for differing pixels only, and it yields 0 just once, so first keeps
    // the topmost row's leftmost difference.
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (want.pixel(x, y) != got.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    return count ? QString("%1 pixels differ, first at %2,%3").arg(count).arg(first.x()).arg(first.y())
                 : QString();
}

// Prepares, draws, then writes or compares. A failed ASSERT leaves this function only: the test's
// loop goes on, and the next step still finds the state it builds on, since prepare has already
// run.
void Check(const Step& step) {
    SCOPED_TRACE(step.name);
    if (step.prepare) step.prepare();
    const QImage got = Draw(step);
    const QString file = QString(step.name) + ".png";
    const QByteArray writeTo = qgetenv("QUENDA_WRITE_CHART_REFERENCES");
    // A name used by several steps, such as long-16, is written once for each of them, and the
    // last drawing stays in the folder.
    if (!writeTo.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(writeTo));
        ASSERT_TRUE(got.save(QDir(QString::fromLocal8Bit(writeTo)).filePath(file)));
        return;
    }
    // A file that cannot be loaded gives a null image, which stays null through the conversion and
    // is caught by the next check.
    const QImage want =
        QImage(QDir(QUENDA_CHART_REFERENCE_DIR).filePath(file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull()) << "no reference " << file.toStdString();
    const QString difference = Difference(want, got);
    // Only a mismatch leaves a picture behind, to be laid beside the reference.
    if (!difference.isEmpty()) got.save(QDir(QUENDA_TEST_OUTPUT_DIR).filePath("got-" + file));
    EXPECT_EQ(difference, QString());
}

const QSize kFull(1600, 900);
const QSize kHalf(800, 450);

TEST(ChartReference, LongTablesAndWhatChangesThem) {
    // The order matters. Three steps share the long-16 reference: the first drawing, a redraw, and
    // the table after one value was changed and put back. The Fahrenheit values stay in force for
    // the steps after them until Table fills everything again.
    const Step steps[] = {
        {"long-16", [] { Table(MAX_LOGS, 16, 3); }, kFull, kFull},
        {"long-16", nullptr, kFull, kFull}, // drawn again unchanged
        {"long-16-one-value", [] { gInfo.LOGDATA[70001][5] = 20; }, kFull, kFull},
        {"long-16-one-value-small", nullptr, kHalf, kHalf},
        {"long-16", [] { gInfo.LOGDATA[70001][5] = Wavy(70001, 5); }, kFull, kFull}, // changed back
        {"long-16-fahrenheit",
         [] {
             ConvertCelsiusFahrenheit();
             SetChannelStats();
             // Table's axis in Fahrenheit: 44 becomes 111.2 and 14 becomes 57.2, both cut to whole
             // degrees, and a step of 3 becomes 3 * 1.8 = 5.4.
             gInfo.AXISMAX = 111;
             gInfo.AXISMIN = 57;
             gInfo.AXISSTEP = 5.4f;
         },
         kHalf, kHalf},
        {"long-16-hidden",
         [] {
             // The flags and the count are separate fields, so both are set: 16 channels less 4
             // hidden leaves 12.
             gInfo.CHSHOW[1] = gInfo.CHSHOW[4] = gInfo.CHSHOW[9] = gInfo.CHSHOW[15] = 0;
             gInfo.CHSHOWNUM = 12;
         },
         kHalf, kHalf},
        {"long-16-last-value", [] { gInfo.LOGDATA[MAX_LOGS - 1][14] = 100; }, kHalf, kHalf},
        {"zoom-50000-80000", [] { ZoomToRecords(50000, 80000); }, kHalf, kHalf},
        {"long-16-again", [] { Table(MAX_LOGS, 16, 3); }, kHalf, kHalf},
    };
    for (const Step& step : steps)
        Check(step);
}

TEST(ChartReference, RecordCountsChannelsAndSizes) {
    const Step steps[] = {
        {"records-10000-16", [] { Table(10000, 16, 3); }, kFull, kFull},
        {"records-4000-8", [] { Table(4000, 8, 3); }, kHalf, kHalf}, // with the legend
        {"records-1500-3", [] { Table(1500, 3, 3); }, kHalf, kHalf},
        {"records-600-2", [] { Table(600, 2, 3); }, kHalf, kHalf},
        {"records-7-1", [] { Table(7, 1, 3); }, kHalf, kHalf},
        {"records-2-4", [] { Table(2, 4, 3); }, kHalf, kHalf},
        {"records-1-1", [] { Table(1, 1, 3); }, kHalf, kHalf},
        {"narrow-300", [] { Table(MAX_LOGS, 4, 3); }, {300, 500}, {300, 500}},
        {"narrow-90", nullptr, {90, 400}, {90, 400}},
        {"printer-scale", [] { Table(50000, 4, 3); }, {1200, 900}, {600, 450}},
        {"printer-scale-fraction", nullptr, {1000, 700}, {600, 450}},
        {"painter-100000-6", [] { Table(100000, 6, 3); }, kHalf, kHalf, Way::Painter},
        {"painter-100000-6-image", nullptr, kHalf, kHalf},
    };
    for (const Step& step : steps)
        Check(step);
}

TEST(ChartReference, OtherLayoutsAndOddValues) {
    const Step steps[] = {
        {"combined-90000-3", [] { Table(90000, 3, 5); }, kHalf, kHalf},
        {"combined-400-3", [] { Table(400, 3, 5); }, kHalf, kHalf},
        {"strip-5000-4", [] { Table(5000, 4, 4); }, kHalf, kHalf},
        {"paged-20000-16", [] { Table(20000, 16, 3); }, kHalf, kHalf, Way::Paged},
        {"gaps-20000-4",
         [] {
             // Channel 1 loses 300 records in a row, channel 2 has one infinite value, channel 0
             // one finite value far below the axis, and channel 3 stays as filled.
             Table(20000, 4, 3);
             const float nan = std::numeric_limits<float>::quiet_NaN();
             for (uint32_t r = 3000; r < 3300; ++r)
                 gInfo.LOGDATA[r][1] = nan;
             gInfo.LOGDATA[7001][2] = std::numeric_limits<float>::infinity();
             gInfo.LOGDATA[9001][0] = -1e30f;
         },
         kHalf, kHalf},
        {"gaps-20000-4-upside-down",
         [] {
             // A maximum below the minimum turns the axis over while the odd values are still in
             // the table. The step after this one keeps the turned axis and puts a single number
             // inside the NaN run, with gaps on both sides.
             gInfo.AXISMAX = 10;
             gInfo.AXISMIN = 40;
         },
         kHalf, kHalf},
        {"gaps-mended", [] { gInfo.LOGDATA[3100][1] = 22; }, kHalf, kHalf},
    };
    for (const Step& step : steps)
        Check(step);
}

} // namespace
