// The ".xls" workbook of program mode 1500: whatever the file holds, the
// sheet is refused with a reason or read into rows of at most the columns
// the reader uses, and the read ends with an outcome that fits the record
// table. Seeds are workbooks written by xlwt (/usr/bin/python3).
#include "FuzzSeeds.h"
#include "base/Diagnostics.h"
#include "records/BiffWorkbook.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"
#include "records/SpreadsheetFixture.h"
#include "records/XlsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

QByteArray Workbook(const XlsSheets& sheets) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.xls"));
    const QString failed = WriteXls(path, sheets);
    if (!failed.isEmpty()) {
        qFatal("%s", qPrintable(failed));
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

XlsRows RowsOf(int channels, int records, bool dateCells) {
    return XlsRowsOfText(SheetBytes(SheetOf(channels, records)), 12 + 2 * channels, dateCells,
                         WorkbookNumberText);
}

// The file the reader opens by name: in memory, rewritten for each input.
QString InputPath() {
    static const QString path = [] {
        const QString folder =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return folder + QStringLiteral("/quenda-fuzz-%1.xls").arg(QCoreApplication::applicationPid());
    }();
    return path;
}

} // namespace

// The library keeps a sheet's first cell table when a crafted sheet gives
// its size twice in ways the checks cannot see; that memory (bounded by
// the checks' cell count) is the library's, not a fault of this reader.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfreexl.so\n";
}

std::vector<QByteArray> FuzzSeeds() {
    return {
        Workbook({{"ST_1", RowsOf(1, 3, true)}}), Workbook({{"ST_1", RowsOf(2, 4, false)}}),
        Workbook({{"Notes", {{XlsText("a,b"), XlsCell(), XlsNumber(0.25)}}}, {"ST_1", RowsOf(3, 2, true)}}),
        Workbook({{"ST_1", {{XlsDateTime("2024-03-05 10:00:00"), XlsTime("23:59:59"), XlsNumber(-1e20)}}}}),
        Workbook({{"Sheet1", RowsOf(1, 1, true)}})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (EnableDiagnosticOutput(false), true);
    (void)quiet;
    const QString path = InputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const WorkbookRefusal checked = CheckWorkbookContainer(bytes);
    const CSpreadSheet sheet(path, QStringLiteral("ST_1"), true);
    QFile::remove(path + QStringLiteral(".bak"));
    if (!sheet.IsWorkbook()) std::abort();
    // What the checks refuse the library never reads.
    if (checked != WorkbookRefusal::None && sheet.Refusal() != checked) std::abort();
    if (sheet.Refusal() != WorkbookRefusal::None && sheet.IsOpen()) std::abort();
    std::vector<std::string_view> fields;
    size_t width = 0; // every row that shows something reaches the sheet's last column
    for (long row = 1; row <= sheet.TotalRows(); ++row) {
        sheet.RowFields(row, fields);
        if (fields.size() > size_t(kWorkbookColumns)) std::abort();
        if (fields.empty()) continue;
        if (width == 0) width = fields.size();
        if (fields.size() != width) std::abort();
        if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); }))
            std::abort(); // a row that shows nothing has no fields
    }
    if (sheet.TotalRows() > 0 && sheet.RowBytes(sheet.TotalRows()).empty()) std::abort();
    const std::unique_ptr<SpreadsheetRead> r = ReadSpreadsheetRows(sheet);
    using Outcome = SpreadsheetRead::Outcome;
    if (r->outcome == Outcome::Cancelled) std::abort();
    if ((r->outcome == Outcome::Refused) != (sheet.Refusal() != WorkbookRefusal::None)) std::abort();
    if (r->outcome == Outcome::FormatError || r->outcome == Outcome::Refused) return 0;
    if (r->channels < 0 || r->channels > 16 || r->rowCount > uint32_t(MAX_LOGS)) std::abort();
    if (r->times.size() != r->rowCount || r->values.size() != r->rowCount) std::abort();
    if (r->table.header.size() != 7 || r->table.row5.size() != 4) std::abort();
    for (const auto& stamp : r->times)
        for (char c : stamp)
            if (c < '0' || c > '9') std::abort();
    return 0;
}
