#include "ChartFixture.h"

#include "base/GlobalInfo.h"
#include "display/ChartCanvas.h"
#include "display/ChartRenderer.h"
#include "records/SharedRecords.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

const QSize kClient(1000, 700);

// The chart as the view draws it (straight into the image's pixels).
QImage Render(ChartXMap* map = nullptr) {
    QImage image(kClient, QImage::Format_RGB32);
    image.fill(Qt::black);
    ChartXMap result = RenderChartImage(image, TakeChartSnapshot(), kClient);
    if (map) *map = result;
    return image;
}

// The colour a translucent colour leaves on an opaque background.
QColor Over(const QColor& top, const QColor& back) {
    const double a = top.alphaF();
    return QColor(int(top.red() * a + back.red() * (1 - a) + 0.5),
                  int(top.green() * a + back.green() * (1 - a) + 0.5),
                  int(top.blue() * a + back.blue() * (1 - a) + 0.5));
}

void ExpectColor(const QImage& image, int x, int y, const QColor& expected) {
    const QColor got = image.pixelColor(x, y);
    EXPECT_NEAR(got.red(), expected.red(), 1) << x << "," << y;
    EXPECT_NEAR(got.green(), expected.green(), 1) << x << "," << y;
    EXPECT_NEAR(got.blue(), expected.blue(), 1) << x << "," << y;
}

// Text of a PDF through pdftotext, in reading layout.
QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ChartRender : public ::testing::Test {
  protected:
    TempProgramFolder home;
};

} // namespace

TEST_F(ChartRender, ThreeChannelGeometry) {
    MakeThreeChannelChart();
    ChartXMap map;
    QImage image = Render(&map);
    image.save(QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/chart-three-channels.png"));

    // Header a quarter of the height, six rows; plot below it with seven
    // columns of 1000/7 and twelfths of the 524-pixel plot height.
    EXPECT_EQ(map.plot.left, 71);
    EXPECT_EQ(map.plot.top, 219);
    EXPECT_EQ(map.plot.right, 928);
    EXPECT_EQ(map.plot.bottom, 656);
    EXPECT_FALSE(map.byTime);

    ExpectColor(image, 5, 5, Qt::white);                                         // title rows
    ExpectColor(image, 10, 73, ChartColors::kInfoCell);                          // information row
    ExpectColor(image, 55, 102, Over(CurveColor(0), ChartColors::kChannelCell)); // swatch of channel 1
    ExpectColor(image, 55, 160, Over(CurveColor(2), ChartColors::kChannelCell)); // swatch of channel 3
    ExpectColor(image, 140, 241, ChartColors::kEvenBand);                        // first band
    ExpectColor(image, 285, 241, ChartColors::kChannelCell);                     // second band
    ExpectColor(image, 950, 241, Qt::white);                                     // right of the last band

    // Curve points at the specified pixels.
    const double step = (1000 - 1000.0 / 7) / 99;
    for (uint32_t r : {0u, 37u, 99u}) {
        for (int c = 0; c < 3; ++c) {
            const int x = int(1000.0 / 14 + 1 + r * step);
            const int y = int(656.3333 - (gInfo.LOGDATA[r][c] - 10) / 20 * (524 - 2 * 524 / 12.0));
            const QColor px = image.pixelColor(x, y);
            EXPECT_NE(px, ChartColors::kEvenBand) << r << " " << c;
            EXPECT_NE(px, ChartColors::kChannelCell) << r << " " << c;
            EXPECT_NE(px, QColor(Qt::white)) << r << " " << c;
        }
    }
}

// A three-channel data file as the user opens it: written, read back with
// its statistics, drawn as the view draws it, kept as a PNG to look at.
TEST_F(ChartRender, ThreeChannelFile) {
    MakeThreeChannelChart();
    gInfo.m_strBaseDir = home.Path();
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    gInfo.LOGNUM = 0;
    gInfo.AXISMAX = gInfo.AXISMIN = 0;
    ASSERT_TRUE(OpenSharedDataFile());
    ASSERT_EQ(gInfo.LOGNUM, 100u);
    ASSERT_EQ(gInfo.DIAGRAMMODE, 3);

    ChartXMap map;
    QImage image = Render(&map);
    ASSERT_TRUE(image.save(QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/chart-three-channel-file.png")));
    EXPECT_EQ(map.plot.left, 71);
    EXPECT_EQ(map.plot.right, 928);
    // Every channel's last point lies where the axis of the file's
    // statistics puts it.
    const double step = (1000 - 1000.0 / 7) / 99;
    const int x = int(1000.0 / 14 + 1 + 99 * step);
    for (int c = 0; c < 3; ++c) {
        const double fraction = (gInfo.LOGDATA[99][c] - gInfo.AXISMIN) / (gInfo.AXISMAX - gInfo.AXISMIN);
        const int y = int(656.3333 - fraction * (524 - 2 * 524 / 12.0));
        const QColor px = image.pixelColor(x, y);
        const QColor curve = CurveColor(c);
        EXPECT_LT(std::abs(px.red() - curve.red()), 70) << c;
        EXPECT_LT(std::abs(px.blue() - curve.blue()), 70) << c;
    }
}

TEST_F(ChartRender, EightChannelsShowTheirNamesAndALegend) {
    MakeThreeChannelChart();
    FillRecords(8, 50, 60, [](uint32_t r, int c) { return float(12 + 2 * c + (r % 3) / 10.0); });
    for (int c = 0; c < 8; ++c) {
        SetChannel(c, {0, "oC", "Temp(oC)", 1});
        gInfo.CHNAME[c] = QString("Probe %1").arg(char('A' + c));
    }
    gInfo.CHNAME[5].clear();
    gInfo.CHSHOW[6] = 0;
    SetChannelStats();
    ChartXMap map;
    QImage image = Render(&map);
    image.save(QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/chart-eight-channels.png"));

    // Legend boxes at the right edge, one per shown channel, in its colour.
    const double top = 700 / 3 + 1, height = 700 - top, lh = height / 18;
    const int boxX = int(1000 - 1000 / 20.0) + 2;
    for (int c = 0; c < 8; ++c) {
        const QColor px = image.pixelColor(boxX, int(top + c * lh * 1.2 + 2));
        if (c == 6)
            EXPECT_NE(px, Over(CurveColor(6), Qt::white)) << c;
        else
            EXPECT_EQ(px, Over(CurveColor(c), Qt::white)) << c;
    }

    const QString path = home.File("eight.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        DrawDiagram_Final(painter, TakeChartSnapshot(), QRect(0, 0, writer.width(), writer.height()),
                          kClient);
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("Probe A")) << text.toStdString();
    EXPECT_TRUE(text.contains("Probe H"));
    EXPECT_TRUE(text.contains(QRegularExpression("Sensor +6"))); // an empty name
}

TEST_F(ChartRender, DrawingLeavesTheSharedDataAlone) {
    MakeThreeChannelChart();
    gInfo.CHTITLE[1].clear();
    gInfo.CHUNIT[1].clear();
    std::memset(gInfo.m_deviceName, 0xFF, 24);
    gInfo.CHSHOWNUM = 2;
    Render();
    EXPECT_TRUE(gInfo.CHTITLE[1].isEmpty());
    EXPECT_TRUE(gInfo.CHUNIT[1].isEmpty());
    EXPECT_EQ(uint8_t(gInfo.m_deviceName[3]), 0xFF);
    EXPECT_EQ(gInfo.CHNUM, 3u);
    EXPECT_EQ(gInfo.CHSHOWNUM, 2);
}

TEST_F(ChartRender, NoRecordsDrawsNothing) {
    MakeThreeChannelChart();
    gInfo.LOGNUM = 0;
    QImage image(kClient, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        EXPECT_TRUE(DrawDiagram_Final(painter, TakeChartSnapshot(), image.rect(), kClient).plot.IsNull());
    }
    ExpectColor(image, 500, 350, Qt::black); // the target is not touched
    // The view's picture is plain white.
    ChartXMap map;
    image = Render(&map);
    EXPECT_TRUE(map.plot.IsNull());
    ExpectColor(image, 500, 350, Qt::white);
}

TEST_F(ChartRender, OneRecordDrawsAxesWithoutCurve) {
    MakeThreeChannelChart();
    gInfo.LOGNUM = 1;
    ChartXMap map;
    QImage image = Render(&map);
    // Two columns: the plot spans the middles of both.
    EXPECT_EQ(map.plot.left, 250);
    EXPECT_EQ(map.plot.right, 750);
    ExpectColor(image, 400, 241, ChartColors::kEvenBand);
}

TEST_F(ChartRender, StripsPlaceRecordsByTime) {
    SetIdentity();
    // Temperature and humidity, one sample a minute with a two-hour gap
    // after record 29: span 59 min + 2 h.
    FillRecords(
        2, 60, 60, [](uint32_t r, int c) { return c == 0 ? float(20 + r % 5) : float(50 + r % 7); }, 29,
        7200);
    SetChannel(0, {0, "oC", "Temp(oC)", 1});
    SetChannel(1, {1, "%RH", "Humi(%RH)", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = 4;
    gInfo.CHAXISMAX[0] = 25, gInfo.CHAXISMIN[0] = 15, gInfo.CHAXISSTEP[0] = 2;
    gInfo.CHAXISMAX[1] = 60, gInfo.CHAXISMIN[1] = 40, gInfo.CHAXISSTEP[1] = 4;
    ChartXMap map;
    QImage image = Render(&map);
    image.save(QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/chart-strips.png"));

    // Header H/6 = 116 (five rows); two strips of 292 px below it.
    const double cw = 1000.0 / 7, sh = (700 - 116) / 2.0, v = sh / 7.5;
    EXPECT_TRUE(map.byTime);
    EXPECT_EQ(map.plot.left, int(cw / 2));
    EXPECT_EQ(map.plot.top, int(116 + v));
    EXPECT_EQ(map.plot.right, int(1000 - cw / 2));
    EXPECT_EQ(map.plot.bottom, int(700 - 1.5 * v));
    // The span of 3 h 59 min is already a multiple of 6 s.
    EXPECT_DOUBLE_EQ(map.pixelsPerSecond, (1000 - cw) / (59 * 60 + 7200));

    // Record 30 comes after the gap: far right of record 29.
    const int x29 = TimeToX(map, map.t0 + 29 * 60), x30 = TimeToX(map, map.t0 + 29 * 60 + 7260);
    EXPECT_GT(x30 - x29, 400);
    // Between them the first strip's (red) curve only falls from 24 to 20:
    // at the height of 24.6 only bands and grid lines show.
    const int y = int(116 + 1 + sh - 1.5 * v - 0.96 * (sh - 2.5 * v));
    for (int x = x29 + 5; x < x30 - 5; ++x) {
        const QColor px = image.pixelColor(x, y);
        EXPECT_LT(px.red(), px.green() + 20) << x;
    }
    // Right of the gap the saw teeth cross 22 again and again.
    const int y22 = int(116 + 1 + sh - 1.5 * v - 0.7 * (sh - 2.5 * v));
    int red = 0;
    for (int x = x30; x < map.plot.right; ++x) {
        const QColor px = image.pixelColor(x, y22);
        red += px.red() > px.green() + 60;
    }
    EXPECT_GE(red, 5);
}

TEST_F(ChartRender, StripsWithNoShownChannelPlotNothing) {
    MakeThreeChannelChart();
    gInfo.DIAGRAMMODE = 4;
    for (auto& shown : gInfo.CHSHOW)
        shown = 0;
    ChartXMap map;
    QImage image = Render(&map);
    EXPECT_TRUE(map.plot.IsNull());
    ExpectColor(image, 500, 500, Qt::white);
}

TEST_F(ChartRender, PdfCarriesTheTexts) {
    SetIdentity();
    FillRecords(3, 50, 600, [](uint32_t r, int c) {
        return c == 0 ? float(20 + r % 3) : c == 1 ? float(40 + r % 20) : float(10 + r % 4);
    });
    SetChannel(0, {0, "oC", "Temp(oC)", 1});
    SetChannel(1, {1, "%RH", "Humi(%RH)", 2});
    SetChannel(2, {7, "DP", "Dew Point", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = 5;
    gInfo.AXISMAX = 25, gInfo.AXISMIN = 5, gInfo.AXISSTEP = 4;
    gInfo.AXIS2MAX = 14, gInfo.AXIS2MIN = 10;
    gInfo.RHAXISMAX = 100, gInfo.RHAXISMIN = 0, gInfo.RHAXISSTEP = 20;

    const QString path = home.File("chart.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter painter(&writer);
        ChartXMap map = DrawDiagram_Final(painter, TakeChartSnapshot(),
                                          QRect(0, 0, writer.width(), writer.height()), kClient);
        EXPECT_FALSE(map.plot.IsNull());
    }
    QProcess::execute("cp", {path, QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/chart-combined.pdf")});
    const QString text = PdfText(path);
    for (const char* expected : {"TH Logger Logs Graph (SN:ABCDEFGHIJ)",
                                 "3 channels",
                                 "50 logs",
                                 "Begin:",
                                 "2024-03-01 10:00:00",
                                 "End:",
                                 "2024-03-01 18:10:00",
                                 "Maximum",
                                 "Minimum",
                                 "Average",
                                 "22.0",
                                 "59.00",
                                 "40.00",
                                 "Temp(oC)",
                                 "Humi(%RH)",
                                 "Dew Point",
                                 "Temperature/DP(oC)",
                                 "Humidity(%RH)",
                                 "Time",
                                 "100",
                                 "80",
                                 "25",
                                 "21",
                                 "10:00:00",
                                 "2024-03-01"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("%%"));
}

// The merged lines of a curve cover exactly the pixels that joining every
// kept point one by one covers, for thin and wide pens, painted by the
// painter (printers, PDF) and straight into image pixels (screen, exports).
TEST(CurveLines, MergingKeepsThePixels) {
    std::vector<QPoint> points;
    uint32_t seed = 12345;
    int y = 150;
    for (int r = 0; r < 6000; ++r) {
        seed = seed * 1103515245 + 12345;
        y = std::clamp(y + int((seed >> 16) % 21) - 10, 5, 295);
        points.emplace_back(10 + r / 25, y);
    }
    // The lines joining every kept point, and the merged ones.
    std::vector<QLine> joined, merged;
    {
        DrawnPixels pixels(0, 0, 300, 300);
        for (uint32_t r = 0; r < points.size(); ++r) {
            const bool seen = pixels.TestAndSet(points[r].x(), points[r].y());
            if (r > 0 && !(seen && r > kAlwaysJoinedRecords)) joined.emplace_back(points[r - 1], points[r]);
        }
        DrawnPixels mergedPixels(0, 0, 300, 300);
        CurveTracer tracer(mergedPixels, merged);
        for (uint32_t r = 0; r < points.size(); ++r)
            tracer.Add(r, points[r].x(), points[r].y());
        tracer.Finish();
    }
    EXPECT_LT(merged.size() * 4, joined.size());

    auto paint = [](const std::vector<QLine>& lines, int width, bool raster) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (raster) {
            RasterTarget target{reinterpret_cast<uint32_t*>(image.bits()), int(image.bytesPerLine() / 4), 300,
                                300};
            RasterLines(target, lines.data(), lines.size(), 0xFF000000, width);
        } else {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap));
            painter.drawLines(lines.data(), int(lines.size()));
        }
        return image;
    };
    for (bool raster : {false, true})
        for (int width : {1, 2})
            EXPECT_EQ(paint(merged, width, raster), paint(joined, width, raster))
                << "pen width " << width << (raster ? " into pixels" : " by the painter");
}
