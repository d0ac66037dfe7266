// The exports at their largest, each beside a baseline of the same run:
// the Excel text of 140,000 records against writing its bytes in one
// buffered write; the database export of 140,000 records into an SQLite
// file through the ODBC driver against the driver's bare prepared insert of
// the same rows in one transaction (both in turns, as ratios); the PDF report of 10,000 records against the same rows
// drawn as plain lines; the BMP of a 1600 x 900 view against Qt's own
// 24-bit BMP writer.

#include "OffscreenApplication.h"
#include "base/AtomicFile.h"
#include "base/GlobalInfo.h"
#include "display/BmpFile.h"
#include "display/ChartRenderer.h"
#include "display/ExcelText.h"
#include "display/PdfReport.h"
#include "records/DatabaseExport.h"
#include "records/OdbcConnectionFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>

namespace {

constexpr int kChannels = 4;

void EnsureApplication() {
    OffscreenApplication<QGuiApplication>("bench_exports");
}

// Four channels (temperatures and a humidity), one record a minute.
void FillTable(uint32_t records) {
    EnsureApplication();
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    std::memcpy(gInfo.m_deviceName, "Bench Logger", 12);
    std::memcpy(gInfo.m_deviceSN, "BENCH00001", 11);
    gInfo.CHNUM = kChannels;
    gInfo.CHSHOWNUM = kChannels;
    const QDateTime t(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
    for (uint32_t r = 0; r < records; ++r) {
        std::memcpy(gInfo.LOGTIME[r], t.addSecs(60 * r).toString("yyyyMMddHHmmss").toLatin1().constData(),
                    14);
        for (int c = 0; c < kChannels; ++c)
            gInfo.LOGDATA[r][c] = float(20 + 1.5 * c + 4 * std::sin(r / 3000.0 + c));
    }
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        gInfo.CHSHOW[c] = c < kChannels;
        gInfo.CHTYPES[c] = c == 3 ? 1 : 0;
        gInfo.CHUNIT[c] = c == 3 ? "%RH" : "oC";
        gInfo.CHTITLE[c] = c == 3 ? "Humidity(%RH)" : "Temp(oC)";
        gInfo.CHDECIMAL[c] = c == 3 ? 1 : 2;
        gInfo.CHMIN[c] = 10;
        gInfo.CHMAX[c] = 30;
        gInfo.CHAVG[c] = 20;
    }
    gInfo.LOGNUM = records;
    gInfo.DIAGRAMMODE = 4;
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_ExcelExport(benchmark::State& state) {
    FillTable(MAX_LOGS);
    const QString path = Folder().filePath("bench.xls");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WriteFileAtomically(path, BuildExcelText(ExcelTextLabels(), state.range(0) != 0)));
}
BENCHMARK(BM_ExcelExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExcelBaselineOneWrite(benchmark::State& state) {
    FillTable(MAX_LOGS);
    const QByteArray bytes = BuildExcelText(ExcelTextLabels(), false);
    const QString path = Folder().filePath("baseline.xls");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(file.write(bytes));
        file.close();
    }
}
BENCHMARK(BM_ExcelBaselineOneWrite)->Unit(benchmark::kMillisecond);

QString SqliteConnection() {
    return "DRIVER={SQLite3};Database=" + Folder().filePath("bench.db");
}

// A fresh empty table, so every run inserts the same rows.
void ResetTable() {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "bench-setup");
        db.setDatabaseName(SqliteConnection());
        db.open();
        {
            QSqlQuery q(db);
            q.exec("DROP TABLE IF EXISTS \"logs_BENCH00001\"");
            q.exec("CREATE TABLE \"logs_BENCH00001\" (LOGS_TIME varchar(19), LOGS_CHONE real, LOGS_CHTWO real)");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-setup");
}

// The export names its data source explicitly, as a user's ODBC.INI does:
// one that reaches the SQLite driver, found through ODBCINI.
QString ExportConnection() {
    QFile ini(Folder().filePath("odbc.ini"));
    if (ini.open(QIODevice::WriteOnly)) ini.write("[quillbrae8]\nDriver=SQLite3\n");
    ini.close();
    qputenv("ODBCINI", QFile::encodeName(ini.fileName()));
    return "DSN=quillbrae8;Database=" + Folder().filePath("bench.db");
}

struct Spent {
    double wall = 0; // seconds
    double cpu = 0;  // seconds of the process
};

template <class Work> Spent Measure(Work work) {
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    const auto wall0 = std::chrono::steady_clock::now();
    work();
    const auto wall1 = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    return {std::chrono::duration<double>(wall1 - wall0).count(),
            double(cpu1.tv_sec - cpu0.tv_sec) + double(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9};
}

// The same rows through the same data source and driver: one prepared
// insert, one transaction, no checks.
int BareInsert(const QString& connection) {
    int rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "bench-bare");
        db.setDatabaseName(QtOdbcDatabaseName(connection));
        db.open();
        {
            QSqlQuery q(db);
            q.prepare("INSERT INTO \"logs_BENCH00001\" (LOGS_TIME, LOGS_CHONE, LOGS_CHTWO) VALUES (?, ?, ?)");
            db.transaction();
            for (uint32_t r = 0; r < MAX_LOGS; ++r) {
                q.bindValue(0, DatabaseTimeText(gInfo.LOGTIME[r]));
                q.bindValue(1, RoundToTenth(gInfo.LOGDATA[r][0]));
                q.bindValue(2, RoundToTenth(gInfo.LOGDATA[r][1]));
                rows += q.exec();
            }
            if (!db.commit()) rows = 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-bare");
    return rows;
}

// The export of 140,000 records and the bare insert loop, each into a fresh
// table, in turns within one run; the counters give both and their ratios.
void BM_DatabaseExport(benchmark::State& state) {
    FillTable(MAX_LOGS);
    const QString connection = ExportConnection();
    Spent exportSpent, bareSpent;
    bool exportFirst = true; // turns alternate, so neither pays for going first
    for (auto _ : state) {
        int written = 0, bare = 0;
        Spent e, b;
        for (int turn = 0; turn < 2; ++turn) {
            ResetTable();
            if ((turn == 0) == exportFirst)
                e = Measure([&] { written = WriteRecordsToDatabase(connection).written; });
            else
                b = Measure([&] { bare = BareInsert(connection); });
        }
        exportFirst = !exportFirst;
        if (written != int(MAX_LOGS) || bare != int(MAX_LOGS)) {
            state.SkipWithError("rows missing");
            break;
        }
        exportSpent.wall += e.wall;
        exportSpent.cpu += e.cpu;
        bareSpent.wall += b.wall;
        bareSpent.cpu += b.cpu;
    }
    const double runs = double(state.iterations());
    state.counters["export_wall_s"] = exportSpent.wall / runs;
    state.counters["export_cpu_s"] = exportSpent.cpu / runs;
    state.counters["bare_wall_s"] = bareSpent.wall / runs;
    state.counters["bare_cpu_s"] = bareSpent.cpu / runs;
    state.counters["wall_ratio"] = exportSpent.wall / bareSpent.wall;
    state.counters["cpu_ratio"] = exportSpent.cpu / bareSpent.cpu;
}
BENCHMARK(BM_DatabaseExport)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_PdfExport(benchmark::State& state) {
    FillTable(10000);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(WritePdfReport(&buffer, PdfReportLabels()));
    }
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same number of pages, each row one drawn line of text.
void BM_PdfBaselinePlainLines(benchmark::State& state) {
    FillTable(10000);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        QPainter p(&writer);
        p.setFont(QFont("Liberation Sans", 10));
        for (uint32_t r = 0; r < 10000; ++r) {
            if (r > 0 && r % 52 == 0) writer.newPage();
            p.drawText(QPointF(50, 60 + (r % 52) * 14), QString::number(r + 1) + "  " +
                                                            QString::fromLatin1(gInfo.LOGTIME[r], 14) + "  " +
                                                            QString::number(gInfo.LOGDATA[r][0], 'f', 2));
        }
        p.end();
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_PdfBaselinePlainLines)->Unit(benchmark::kMillisecond)->Iterations(3);

QImage& ViewPicture() {
    static QImage image = [] {
        FillTable(1000);
        QImage i(1600, 900, QImage::Format_RGB32);
        RenderChartImage(i, TakeChartSnapshot(), i.size());
        return i;
    }();
    return image;
}

void BM_BmpExport(benchmark::State& state) {
    const QImage& picture = ViewPicture();
    const QString path = Folder().filePath("bench.bmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFileAtomically(path, EncodeBmp555(picture)));
}
BENCHMARK(BM_BmpExport)->Unit(benchmark::kMillisecond);

void BM_BmpBaselineQtWriter(benchmark::State& state) {
    const QImage& picture = ViewPicture();
    const QString path = Folder().filePath("baseline.bmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.save(path, "BMP"));
}
BENCHMARK(BM_BmpBaselineQtWriter)->Unit(benchmark::kMillisecond);

} // namespace
