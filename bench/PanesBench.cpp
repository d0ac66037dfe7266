// The left panes with the largest data: the data list filled with 140,000
// records of 16 channels (and its first paint), and the Menu List filled
// from a data folder of 5,000 files.

#include "OffscreenApplication.h"
#include "base/GlobalInfo.h"
#include "display/DataListPane.h"
#include "display/FileListPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// Times the two panes' own fill methods on data prepared before the timed loop starts: rows in the
// shared gInfo table for one, a folder of files on disk for the other. Each benchmark first makes
// sure the QApplication exists, because no widget can be built without it. The pane is then shown
// and pending events are run, so showing the window is not part of the figures.
void EnsureApplication() {
    static const bool once = [] {
        OffscreenApplication<QApplication>("bench_panes");
        // Comes after the application is made, because on Unix Qt's constructor adopts the user's
        // locale, which may use a decimal comma.
        std::setlocale(LC_NUMERIC, "C");
        return true;
    }();
    (void)once;
}

void FillLargestTable() {
    gInfo.CHNUM = 16;
    gInfo.LOGNUM = MAX_LOGS;
    for (int c = 0; c < 16; ++c) {
        gInfo.CHUNIT[c] = QStringLiteral("oC");
        gInfo.CHSHOW[c] = 1;
        gInfo.CHDECIMAL[c] = 1 + c % 3;
    }
    char time[15];
    for (int r = 0; r < MAX_LOGS; ++r) {
        // One record a second: r = 139999 gives 20240102145319. The 14 digits and the terminator
        // fill the buffer exactly.
        std::snprintf(time, sizeof time, "202401%02d%02d%02d%02d", 1 + r / 86400 % 28, r / 3600 % 24,
                      r / 60 % 60, r % 60);
        std::memcpy(gInfo.LOGTIME[r], time, 14);
        for (int c = 0; c < 16; ++c)
            gInfo.LOGDATA[r][c] = float(20 + c + (r % 1000) / 100.0);
    }
}

void BM_FillDataList(benchmark::State& state) {
    EnsureApplication();
    FillLargestTable();
    CDataListPane pane;
    pane.resize(1200, 800);
    pane.show();
    QApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        pane.FillRecordList();
        // repaint() paints before it returns, where update() would only queue the work beyond the
        // timed pass.
        if (paint) pane.List()->viewport()->repaint();
    }
    state.counters["rows"] = pane.List()->model()->rowCount();
}
BENCHMARK(BM_FillDataList)->Arg(0)->Arg(1)->ArgNames({"paint"})->Unit(benchmark::kMillisecond);

void BM_FillFileList(benchmark::State& state) {
    EnsureApplication();
    QTemporaryDir dir;
    gInfo.m_strBaseDir = dir.path() + '/';
    QDir().mkpath(dir.filePath("Logfiles"));
    // 5,000 data files of 50 loggers, 100 files each.
    for (int i = 0; i < 5000; ++i) {
        // For example, i = 123 gives SN00000023_20240103_0123.qnda.
        QFile f(dir.filePath(QStringLiteral("Logfiles/SN%1_2024%2_%3.qnda")
                                 .arg(i % 50, 8, 10, QLatin1Char('0'))
                                 .arg(101 + i / 50, 4, 10, QLatin1Char('0'))
                                 .arg(i, 4, 10, QLatin1Char('0'))));
        // Opening for writing creates the file, which stays empty and closes when f leaves scope.
        f.open(QIODevice::WriteOnly);
    }
    CFileListPane pane;
    pane.resize(300, 800);
    pane.show();
    QApplication::processEvents();
    for (auto _ : state)
        pane.FillFileList();
}
BENCHMARK(BM_FillFileList)->Unit(benchmark::kMillisecond);

} // namespace
