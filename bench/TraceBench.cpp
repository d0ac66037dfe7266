// The serial trace during a download of 5,000 records, with and without a
// screen reader's accessibility bridge listening to every change of the
// list.

#include "OffscreenApplication.h"
#include "base/GlobalInfo.h"
#include "link/SerialTracePane.h"

#include <QAccessible>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void EnsureApp() {
    OffscreenApplication<QApplication>("bench_trace");
}

// What a bridge does with each change: it asks the changed object for its
// name and, for a table, its size.
void BridgeListens(QAccessibleEvent* event) {
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        benchmark::DoNotOptimize(iface->text(QAccessible::Name));
        benchmark::DoNotOptimize(iface->childCount());
    }
}

void SetBridge(bool on) {
    QAccessible::installUpdateHandler(on ? BridgeListens : nullptr);
    QAccessible::setActive(on);
}

// 5,000 records of 4 channels, 2 bytes each, in packages of 1,452 bytes:
// each package is asked for with a 20-byte request.
constexpr int kRecords = 5000;
constexpr int kDownloadBytes = kRecords * 4 * 2 + kRecords * 6;
constexpr int kPackages = (kDownloadBytes + FRAME_BUFFER_SIZE - 1) / FRAME_BUFFER_SIZE;

void TraceDownload(CSerialTracePane& pane) {
    for (int p = 0; p < kPackages; ++p) {
        gInfo.m_txLen = 20;
        pane.AddTrace(false, 0);
        pane.AddTrace(true, FRAME_BUFFER_SIZE);
        QApplication::processEvents();
    }
}

void BM_TraceOfDownload5000(benchmark::State& state) {
    EnsureApp();
    SetBridge(state.range(0) != 0);
    CSerialTracePane pane;
    pane.resize(1400, 300);
    pane.show();
    for (auto _ : state)
        TraceDownload(pane);
    SetBridge(false);
    state.counters["frames"] = kPackages * 2;
}
BENCHMARK(BM_TraceOfDownload5000)->Arg(0)->Arg(1)->ArgName("bridge")->Unit(benchmark::kMillisecond);

} // namespace
