// Full redraws of the chart into a 1600 x 900 image: the largest table of
// 16 channels from the table's summaries (built once, outside the loop),
// the same traced point by point (the drawing the summaries reproduce
// pixel for pixel), the same with every point joined (no pixel rule, no
// merged runs) for comparison, and a table of 1,000 records; and building
// the summaries of the largest table.

#include "OffscreenApplication.h"
#include "base/GlobalInfo.h"
#include "display/ChartRenderer.h"
#include "display/CurveSummaries.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace {

constexpr int kChannels = 16;

void EnsureApplication() {
    OffscreenApplication<QGuiApplication>("bench_display");
}

// Sixteen temperature channels, one record a minute: slow swings with a
// little measurement noise, as loggers record them.
void FillTable(uint32_t records) {
    EnsureApplication();
    std::memcpy(gInfo.m_deviceName, "Bench Logger", 13);
    std::memcpy(gInfo.m_deviceSN, "BENCH00001", 10);
    gInfo.CHNUM = kChannels;
    gInfo.CHSHOWNUM = kChannels;
    uint32_t seed = 1;
    QDateTime t(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
    for (uint32_t r = 0; r < records; ++r) {
        std::memcpy(gInfo.LOGTIME[r], t.addSecs(60 * r).toString("yyyyMMddHHmmss").toLatin1().constData(),
                    14);
        for (int c = 0; c < kChannels; ++c) {
            seed = seed * 1103515245 + 12345;
            const double noise = ((seed >> 16) % 100) / 1000.0;
            gInfo.LOGDATA[r][c] = float(20 + 1.5 * c + 4 * std::sin(r / 3000.0 + c) + noise);
        }
    }
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        gInfo.CHSHOW[c] = c < kChannels;
        gInfo.CHTYPES[c] = 0;
        gInfo.CHUNIT[c] = "oC";
        gInfo.CHTITLE[c] = "Temp(oC)";
        gInfo.CHDECIMAL[c] = 1;
    }
    gInfo.LOGNUM = records;
    gInfo.DIAGRAMMODE = 3;
    gInfo.AXISMAX = 48;
    gInfo.AXISMIN = 14;
    gInfo.AXISSTEP = 3.4f;
}

void Redraw(benchmark::State& state, uint32_t records, bool summaries = true) {
    FillTable(records);
    SetCurveSummariesEnabled(summaries);
    QImage image(1600, 900, QImage::Format_RGB32);
    RenderChartImage(image, TakeChartSnapshot(), image.size()); // the summaries of this table
    for (auto _ : state) {
        ChartXMap map = RenderChartImage(image, TakeChartSnapshot(), image.size());
        benchmark::DoNotOptimize(map);
    }
    SetCurveSummariesEnabled(true);
}

void BM_Redraw140000x16(benchmark::State& state) {
    Redraw(state, MAX_LOGS);
}
BENCHMARK(BM_Redraw140000x16)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Redraw140000x16PointByPoint(benchmark::State& state) {
    Redraw(state, MAX_LOGS, false);
}
BENCHMARK(BM_Redraw140000x16PointByPoint)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BuildCurveSummaries140000x16(benchmark::State& state) {
    FillTable(MAX_LOGS);
    // One object, as the program keeps one: its memory is taken once.
    CurveSummaries summaries;
    for (auto _ : state) {
        summaries.Build(gInfo.LOGDATA, MAX_LOGS, kChannels);
        benchmark::DoNotOptimize(summaries.Levels());
    }
}
BENCHMARK(BM_BuildCurveSummaries140000x16)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Redraw1000x16(benchmark::State& state) {
    Redraw(state, 1000);
}
BENCHMARK(BM_Redraw1000x16)->Unit(benchmark::kMillisecond);

// The same chart with every point joined to the one before it by the
// painter, painted on a pool thread as the chart is.
void BM_Redraw140000x16EveryPoint(benchmark::State& state) {
    FillTable(MAX_LOGS);
    QImage image(1600, 900, QImage::Format_RGB32);
    auto draw = [&] {
        QPainter painter(&image);
        ChartSnapshot snapshot = TakeChartSnapshot();
        for (auto& shown : snapshot.chShow)
            shown = 0; // header, bands and axes only
        ChartXMap map = DrawDiagram_Final(painter, snapshot, image.rect(), image.size());
        // The curves where the common-axis layout places them.
        const double bw = 1600.0 / 7, top = map.plot.top, height = map.plot.bottom - top;
        const double step = (1600 - bw) / (MAX_LOGS - 1);
        for (int c = 0; c < kChannels; ++c) {
            painter.setPen(QPen(CurveColor(c), 1));
            QPoint previous;
            for (uint32_t r = 0; r < MAX_LOGS; ++r) {
                const QPoint point(int(bw / 2 + 1 + r * step),
                                   int(top + height - (gInfo.LOGDATA[r][c] - 14) / 34.0 * height));
                if (r > 0) painter.drawLine(previous, point);
                previous = point;
            }
        }
    };
    for (auto _ : state) {
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            draw();
            done.release();
        });
        done.acquire();
    }
}
BENCHMARK(BM_Redraw140000x16EveryPoint)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
