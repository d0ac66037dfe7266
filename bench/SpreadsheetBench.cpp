// Spreadsheet data files of program mode 1500: a file of 140,000 records of
// 16 channels read into the table (sheet, rows, hand-over), and one page of
// its paged chart redrawn into a 1600 x 900 image.

#include "OffscreenApplication.h"
#include "app/LoggerApp.h"
#include "base/GlobalInfo.h"
#include "display/PagedChart.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Times the import of a generated CSV file and the drawing of chart pages from the imported table.
// SheetPath writes the file on its first call, and both benchmarks then read that same file
// through ReadIntoTable, which leaves the records in gInfo. The chart benchmark imports once
// before its loop and only afterwards copies the page layout out of gInfo, so that order has to
// stay.
constexpr int kChannels = 16;
constexpr int kRecords = 140000;

QString SheetPath() {
    // Static, so the folder lasts until the program ends; a local one would delete the file on
    // return.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("BENCH_1.csv");
        QByteArray text =
            "Station export,\r\nModel,Site,Version,Port,Interval,BENCH00001,Owner,\r\nx,\r\nx,\r\n"
            "Start,Stop,Count,Mode,\r\nx,\r\nx,\r\n";
        // Channels c = 3, 7, 11 and 15 are humidity, the other twelve temperature.
        for (int c = 0; c < kChannels; ++c)
            text += QString("%1,%2,Probe,%3,a,b,c,d,e,f,g,\r\n")
                        .arg(c + 1)
                        .arg(c % 4 == 3 ? "Humidity" : "Temperature", c % 4 == 3 ? "%RH" : "degC")
                        .toUtf8();
        text += "0,end,\r\nx,\r\n";
        for (int c = 0; c < kChannels; ++c)
            text += QString("%1,low,high,off,\r\n").arg(c + 1).toUtf8();
        text += "x,\r\nx,\r\n";
        QDateTime t(QDate(2024, 1, 1), QTime(0, 0));
        for (int r = 0; r < kRecords; ++r) {
            // The comma inside the format splits date and time into two fields: the first row
            // begins 1,2024-01-01,00:00:00.
            text += QByteArray::number(r + 1) + ',' +
                    t.addSecs(60LL * r).toString("yyyy-MM-dd,HH:mm:ss").toLatin1();
            // A slow swing of 5 around 20 plus a ripple of 0.00 to 0.09; r = 0, c = 3 gives 20.74.
            for (int c = 0; c < kChannels; ++c)
                text += ',' + QByteArray::number(20 + 5 * std::sin(r / 500.0 + c) + (r * 7 + c) % 10 / 100.0,
                                                 'f', 2);
            text += ",\r\n";
        }
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        // f is flushed and closed as the lambda ends, before a caller gets the path.
        f.write(text);
        return p;
    }();
    return path;
}

void ReadIntoTable() {
    // The sheet is built anew on each call, so every timed pass includes opening it.
    CSpreadSheet sheet(SheetPath(), ",", false);
    auto read = ReadSpreadsheetRows(sheet);
    ApplySpreadsheetRead(*read, theApp.m_importTable);
}

void BM_SpreadsheetRead140kx16(benchmark::State& state) {
    // Called here so that generating the file falls outside the loop; ReadIntoTable then gets the
    // stored path.
    const QString path = SheetPath();
    for (auto _ : state) {
        ReadIntoTable();
        benchmark::DoNotOptimize(gInfo.LOGNUM.load());
    }
    state.counters["records"] = double(gInfo.LOGNUM);
}
BENCHMARK(BM_SpreadsheetRead140kx16)->Unit(benchmark::kMillisecond);

void BM_PagedChartPage140kx16(benchmark::State& state) {
    OffscreenApplication<QGuiApplication>("bench_spreadsheet");
    gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
    ReadIntoTable();
    int32_t checks[18];
    std::fill(std::begin(checks), std::end(checks), 1);
    ChannelPages pages;
    std::memcpy(pages.channels, gInfo.PAGECHANNELS, sizeof pages.channels);
    std::copy(std::begin(gInfo.PAGECHNUM), std::end(gInfo.PAGECHNUM), pages.count);
    const PageShown shown = BuildPageShown(checks, kChannels, pages, gInfo.m_nChartPages);
    QImage image(1600, 900, QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        // The page with twelve temperature channels, then the humidity page.
        RenderPagedChartImage(image, TakePagedChartInput(shown, page), image.size());
        // Pages take turns, so the reported time is an average over them.
        page = NextChartPage(page, gInfo.m_nChartPages);
    }
    state.counters["pages"] = gInfo.m_nChartPages;
}
BENCHMARK(BM_PagedChartPage140kx16)->Unit(benchmark::kMillisecond);

} // namespace
