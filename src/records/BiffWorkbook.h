#pragma once
// ".xls" workbooks (BIFF inside a compound file), read with libfreexl: one
// sheet as rows of the texts its cells show. The workbook is only read.
// Before the library sees a file, its container and records are checked
// for sizes the library would allocate for (sheet dimensions, string
// counts, table sectors), so a small crafted file cannot claim gigabytes.

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

enum class WorkbookRefusal {
    None,
    CannotOpen,  // absent, unreadable or not a regular file
    TooLarge,    // larger than the reader's bound
    NotWorkbook, // no compound file with a workbook stream (e.g. text)
    NoSheet,     // no sheet of the asked name
    Protected,   // encrypted with a password
    Damaged,     // cut short, broken, or claiming sizes beyond the bound
};

// The cells of a row are joined by this byte; no cell text holds it.
inline constexpr char kWorkbookFieldSeparator = '\0';

// Sheets of all the workbook together span at most this many cells (the
// library keeps every cell of every sheet's dimensions; a sheet counts
// twice, once for each way its records are found).
inline constexpr qint64 kMaxWorkbookCells = 8 * 1024 * 1024;
// Only the first columns are read: sequence, date, time and 16 channels.
inline constexpr int kWorkbookColumns = 19;

struct WorkbookSheetRows {
    WorkbookRefusal refusal = WorkbookRefusal::None;
    // Rows as (offset, length) in data; a row's cells up to its last
    // non-empty one, joined by kWorkbookFieldSeparator. Empty rows after
    // the last row that shows something are dropped.
    QByteArray data;
    std::vector<std::pair<qsizetype, qsizetype>> rows;
};

// Reads the sheet named sheetName (compared without regard to case, as
// the spreadsheet program does) of the workbook at path, of at most
// maxBytes, keeping at most maxRows rows.
WorkbookSheetRows ReadWorkbookSheet(const QString& path, const QString& sheetName, qint64 maxBytes,
                                    long maxRows);

// The checks made before the library reads the bytes of a file.
WorkbookRefusal CheckWorkbookContainer(const QByteArray& bytes);

// A number as the sheet shows it in its general format: a whole number
// without ".0", others in their shortest decimal form.
std::string WorkbookNumberText(double value);
