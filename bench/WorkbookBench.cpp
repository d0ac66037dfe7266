// The workbook import's reading: the shapes that once took gigabytes and
// minutes (each must be refused or cut short within 1 s and 200 MB), and
// a workbook of 150,000 records of 2 channels read whole. "peak_MB" is the
// rise of the process's peak resident memory during one read.

#include "../tests/support/WorkbookShapes.h"
#include "records/WorkbookImport.h"
#include "records/XlsxSheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

namespace {

QString Book(const QString& name, const std::vector<workbook::Part>& parts) {
    static QTemporaryDir dir;
    static std::map<QString, QString> written;
    auto it = written.find(name);
    if (it != written.end()) return it->second;
    const QString path = dir.filePath(name);
    if (!workbook::Write(path, parts)) return QString();
    return written[name] = path;
}

// Lets the peak resident memory start again from the current one.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// A "<field>: <n> kB" line of the process's status.
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(head)) return line.mid(head.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

void Read(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("workbook not written");
    long rise = 0;
    for (auto _ : state) {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        XlsxRead read = ReadXlsxSheet(path, WorkbookImportLimits());
        if (read.sheet) benchmark::DoNotOptimize(ImportWorkbookRows(*read.sheet));
        rise = std::max(rise, StatusKb("VmHWM") - before);
        benchmark::DoNotOptimize(read);
    }
    state.counters["peak_MB"] = double(rise) / 1024.0;
}

void BM_Shape(benchmark::State& state, workbook::Shape shape) {
    Read(state, Book(QStringLiteral("shape%1.xlsx").arg(int(shape)), workbook::ShapeParts(shape)));
}

void BM_HugeText(benchmark::State& state, workbook::HugeText shape) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge%1.xlsx").arg(int(shape)));
    if (!QFile::exists(path) && !workbook::WriteRepeated(path, workbook::HugeTextParts(shape), true))
        return state.SkipWithError("workbook not written");
    Read(state, path);
}

void BM_Records150000(benchmark::State& state) {
    Read(state, Book(QStringLiteral("records.xlsx"), workbook::Records(150000, 2)));
}

} // namespace

BENCHMARK_CAPTURE(BM_Shape, RowFarAway, workbook::Shape::RowFarAway)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, CellAtXfdOn30000Rows, workbook::Shape::CellAtXfd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, BlankSheet500MB, workbook::Shape::BlankSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, SharedStrings400MB, workbook::Shape::SharedStrings)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shape, MillionRows, workbook::Shape::MillionRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeText, OneCellOf1500MChars, workbook::HugeText::OneCell)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeText, CellsOf1MiBTimes3000, workbook::HugeText::ManyCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Records150000)->Unit(benchmark::kMillisecond);
