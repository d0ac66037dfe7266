#pragma once
// ".xls" workbooks (BIFF inside a compound file), read with libfreexl: one
// sheet as rows of the texts its cells show. The workbook is only read.
// Before the library sees a file, its container and records are checked
// for sizes the library would allocate for (sheet dimensions, string
// counts, table sectors), so a small crafted file cannot claim gigabytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

enum class WorkbookRefusal {
    None,
    CannotOpen,  // absent, unreadable or not a regular file
    TooLarge,    // larger than the reader's bound
    NotWorkbook, // no compound file with a workbook stream (e.g. text)
    NoSheet,     // no sheet to read (WorkbookSheetChoice)
    Protected,   // encrypted with a password
    Damaged,     // cut short, broken, or claiming sizes beyond the bound
};

// Each cell of a row is followed by this byte, as each field of a data
// file's line by a comma; no cell text holds it.
inline constexpr char kWorkbookFieldSeparator = '\0';

// Sheets of all the workbook together span at most this many cells (the
// library keeps every cell of every sheet's dimensions; a sheet counts
// twice, once for each way its records are found).
inline constexpr qint64 kMaxWorkbookCells = 8 * 1024 * 1024;
// Only the first columns are read: sequence, date, time and 16 channels.
inline constexpr int kWorkbookColumns = 19;

struct WorkbookSheetRows {
    WorkbookRefusal refusal = WorkbookRefusal::None;
    QStringList sheets; // the names of the workbook's sheets, in its order
    // Rows as (offset, length) in data. A row that shows something has a
    // cell for every column up to the sheet's last (as its dimensions say,
    // at most kWorkbookColumns), empty ones included, each followed by
    // kWorkbookFieldSeparator: the fields of the line a data file holds for
    // it. A row that shows nothing is empty, as an empty line; such rows
    // after the last row that shows something are dropped.
    QByteArray data;
    std::vector<std::pair<qsizetype, qsizetype>> rows;
};

// The sheet of `sheets` to read for `named` (the name of the file without
// its extension), compared without regard to case as the spreadsheet
// program does: the sheet named so; else the one named after the
// comma-separated file of that name, as a converter names it; else
// "Sheet1". -1 when there is none.
int WorkbookSheetChoice(const QStringList& sheets, const QString& named);

// Reads the sheet WorkbookSheetChoice picks for sheetName of the workbook
// at path, of at most maxBytes, keeping at most maxRows rows.
WorkbookSheetRows ReadWorkbookSheet(const QString& path, const QString& sheetName, qint64 maxBytes,
                                    long maxRows);

// The checks made before the library reads the bytes of a file.
WorkbookRefusal CheckWorkbookContainer(const QByteArray& bytes);

// A number as the sheet shows it in its general format: a whole number
// without ".0", others in their shortest decimal form.
std::string WorkbookNumberText(double value);
