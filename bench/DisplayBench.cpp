// Redraws of the chart into a 1600 x 900 image as the view makes them,
// each against a naive drawing of the same chart in the same run (the
// header, bands and axes, then one polyline per channel through every
// record, painted by the painter): the chart's process CPU time and wall
// time per redraw, the naive drawing's, and the ratio naive / chart.
//
// Arguments: records, cores (the whole process pinned to that many CPUs;
// 0 leaves it as it is), and what happened since the last redraw:
//   0 nothing (the same chart drawn again),
//   1 one value of the table changed,
//   2 every value changed (a Celsius/Fahrenheit switch, axis included),
//   3 a channel hidden or shown again (same table, another picture).
// Also: building the summaries of the largest table from scratch, and the
// chart traced point by point without them.

#include "OffscreenApplication.h"
#include "base/GlobalInfo.h"
#include "display/ChartRenderer.h"
#include "display/CurveSummaries.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QSemaphore>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include <sched.h>

namespace {

constexpr int kChannels = 16;
constexpr int kNaiveRuns = 8;
const QSize kSize(1600, 900);

void EnsureApplication() {
    OffscreenApplication<QGuiApplication>("bench_display");
}

// Sixteen temperature channels, one record a minute: slow swings with a
// little measurement noise, as loggers record them.
void FillTable(uint32_t records) {
    EnsureApplication();
    // Filled once per size: the benchmarks undo their changes.
    static uint32_t filled = 0;
    if (filled == records && gInfo.LOGNUM == records) return;
    filled = records;
    std::memcpy(gInfo.m_deviceName, "Bench Logger", 13);
    std::memcpy(gInfo.m_deviceSN, "BENCH00001", 10);
    gInfo.CHNUM = kChannels;
    gInfo.CHSHOWNUM = kChannels;
    uint32_t seed = 1;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
    for (uint32_t r = 0; r < records; ++r) {
        std::memcpy(gInfo.LOGTIME[r],
                    start.addSecs(60 * qint64(r)).toString("yyyyMMddHHmmss").toLatin1().constData(), 14);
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

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Every thread of the process, and every thread it starts from now on,
// on `cores` of the CPUs it may use (the last ones); undone at the end.
class Pinned {
  public:
    explicit Pinned(int cores) {
        if (cores <= 0 || sched_getaffinity(0, sizeof m_saved, &m_saved) != 0) return;
        CPU_ZERO(&m_set);
        int taken = 0;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && taken < cores; --cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &m_set);
                ++taken;
            }
        m_active = true;
        Apply(m_set);
    }
    ~Pinned() {
        if (m_active) Apply(m_saved);
    }

  private:
    static void Apply(const cpu_set_t& set) {
        for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(task.toInt(), sizeof set, &set);
    }
    bool m_active = false;
    cpu_set_t m_saved;
    cpu_set_t m_set;
};

// The naive drawing: the chart without curves, then a polyline per channel
// through every record where the common-axis layout places them, painted
// on a pool thread as the chart is.
void NaiveDraw(QImage& image, uint32_t records) {
    auto draw = [&] {
        QPainter painter(&image);
        ChartSnapshot snapshot = TakeChartSnapshot();
        for (auto& shown : snapshot.chShow)
            shown = 0; // header, bands and axes only
        const ChartXMap map = DrawDiagram_Final(painter, snapshot, image.rect(), image.size());
        const double bw = kSize.width() / 7.0, top = map.plot.top, height = map.plot.bottom - top;
        const double step = (kSize.width() - bw) / (records - 1);
        const double axisMin = gInfo.AXISMIN, range = gInfo.AXISMAX - gInfo.AXISMIN;
        QPolygon points;
        points.resize(qsizetype(records));
        for (int c = 0; c < kChannels; ++c) {
            if (!gInfo.CHSHOW[c]) continue;
            for (uint32_t r = 0; r < records; ++r)
                points[int(r)] = QPoint(int(bw / 2 + 1 + r * step),
                                        int(top + height - (gInfo.LOGDATA[r][c] - axisMin) / range * height));
            painter.setPen(QPen(CurveColor(c), 1));
            painter.drawPolyline(points);
        }
    };
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        draw();
        done.release();
    });
    done.acquire();
}

// What changed since the last redraw (the benchmark's third argument).
void Change(int what, uint32_t records, int64_t i) {
    if (what == 1) {
        // Back and forth on one value, somewhere else each other time.
        const uint32_t r = uint32_t((i / 2) * 7919 % records);
        gInfo.LOGDATA[r][(i / 2) % kChannels] += i % 2 ? -3.0f : 3.0f;
    } else if (what == 2) {
        const bool toF = i % 2 == 0;
        for (uint32_t r = 0; r < records; ++r)
            for (int c = 0; c < kChannels; ++c) {
                float& v = gInfo.LOGDATA[r][c];
                v = toF ? float(double(v) * 1.8 + 32) : float((v - 32.0f) / 1.8);
            }
        gInfo.AXISMAX = toF ? 118.4 : 48;
        gInfo.AXISMIN = toF ? 57.2 : 14;
        gInfo.AXISSTEP = toF ? 6.12f : 3.4f;
    } else if (what == 3) {
        gInfo.CHSHOW[7] = !gInfo.CHSHOW[7];
    }
}

void BM_Chart(benchmark::State& state) {
    const uint32_t records = uint32_t(state.range(0));
    const int what = int(state.range(2));
    FillTable(records);
    SetCurveSummariesEnabled(true);
    Pinned pinned(int(state.range(1)));
    QImage chart(kSize, QImage::Format_RGB32), naive(kSize, QImage::Format_RGB32);
    RenderChartImage(chart, TakeChartSnapshot(), kSize); // as the view had it
    NaiveDraw(naive, records);
    double chartCpu = 0, chartWall = 0, naiveCpu = 0, naiveWall = 0;
    int64_t i = 0;
    int naiveRuns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Change(what, records, i++);
        state.ResumeTiming();
        double cpu = CpuSeconds(), wall = WallSeconds();
        ChartXMap map = RenderChartImage(chart, TakeChartSnapshot(), kSize);
        benchmark::DoNotOptimize(map);
        chartCpu += CpuSeconds() - cpu;
        chartWall += WallSeconds() - wall;
        // The naive drawing after the chart's first redraws, under the
        // same load; a few are enough, as it takes long.
        if (naiveRuns >= kNaiveRuns) continue;
        state.PauseTiming();
        cpu = CpuSeconds(), wall = WallSeconds();
        NaiveDraw(naive, records);
        naiveCpu += CpuSeconds() - cpu;
        naiveWall += WallSeconds() - wall;
        ++naiveRuns;
        state.ResumeTiming();
    }
    // Back to the table as filled.
    if (what == 2 && i % 2) Change(2, records, 1);
    if (what == 3) gInfo.CHSHOW[7] = 1;
    const double n = double(std::max<int64_t>(i, 1)), m = double(std::max(naiveRuns, 1));
    state.counters["chart_cpu_ms"] = 1000 * chartCpu / n;
    state.counters["chart_wall_ms"] = 1000 * chartWall / n;
    state.counters["naive_cpu_ms"] = 1000 * naiveCpu / m;
    state.counters["naive_wall_ms"] = 1000 * naiveWall / m;
    state.counters["x_cpu"] = chartCpu > 0 ? (naiveCpu / m) / (chartCpu / n) : 0;
    state.counters["x_wall"] = chartWall > 0 ? (naiveWall / m) / (chartWall / n) : 0;
}
BENCHMARK(BM_Chart)
    ->ArgNames({"records", "cores", "change"})
    ->ArgsProduct({{MAX_LOGS, 10000}, {1, 2, 0}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BuildCurveSummaries140000x16(benchmark::State& state) {
    FillTable(MAX_LOGS);
    Pinned pinned(1);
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

// Every point of every curve traced in turn: the drawing the summaries
// reproduce pixel for pixel.
void BM_Redraw140000x16PointByPoint(benchmark::State& state) {
    FillTable(MAX_LOGS);
    Pinned pinned(1);
    SetCurveSummariesEnabled(false);
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        ChartXMap map = RenderChartImage(image, TakeChartSnapshot(), image.size());
        benchmark::DoNotOptimize(map);
    }
    SetCurveSummariesEnabled(true);
}
BENCHMARK(BM_Redraw140000x16PointByPoint)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
