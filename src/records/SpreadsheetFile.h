#pragma once
// The spreadsheet data file of program mode 1500: a comma-separated text,
// or a workbook's sheet, with a device header (row 2), a block of channel
// rows from row 8, a second channel block and the data rows (sequence,
// date, time, values). A workbook's rows give the same fields as the text
// of the same table.
// Reading happens off the user-interface thread into a result of its own;
// the shown data change only when the result is applied.

#include "records/BiffWorkbook.h"
#include "records/ImportTable.h"
#include "records/RecordTable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class CSpreadSheet;

struct SpreadsheetRead {
    enum class Outcome {
        Loaded,        // records and channels to show
        Placeholder,   // one record of zeros: nothing to plot
        NothingLoaded, // no serial column or no values: an empty table
        FormatError,   // `message` says which row
        Cancelled,     // the keep-reading flag was cleared
        Refused,       // a workbook not read: `refusal`, `file`, `sheet`, `sheets`
    };
    Outcome outcome = Outcome::FormatError;
    QString errorKey; // "54502" with `message` the row suffix, "54504", or "59371" (file too large)
    QString message;
    WorkbookRefusal refusal = WorkbookRefusal::None;
    QString file, sheet;
    QStringList sheets; // the workbook's sheets
    IMPORT_TABLE table;
    int channels = 0;      // N
    uint32_t rowCount = 0; // data rows kept
    std::vector<std::array<char, 14>> times;
    std::vector<std::array<float, MAX_CHANNELS>> values;
};

// Reads an opened sheet. `go` is polled between data rows; clearing it
// ends the read as Cancelled.
std::unique_ptr<SpreadsheetRead> ReadSpreadsheetRows(const CSpreadSheet& sheet,
                                                     const std::atomic<int32_t>* go = nullptr);

// "YYYY-MM-DD hh:mm:ss" of a date field and a time field read loosely
// ("%d-%d-%d %d:%d:%d"); invalid parts give the zero time's text.
QString SpreadsheetTimeText(std::string_view date, std::string_view time);

// A decimal text as C's atof reads it: leading blanks, as much as parses,
// 0 when nothing does.
float DecimalTextToFloat(std::string_view text);
// An integer as C's atoi reads it.
int DecimalTextToInt(std::string_view text);

// Makes a read the shown data (gInfo) and keeps its columns in `table`.
// Returns the text to show: empty unless the read failed, and then the
// shown data and `table` stay as they were (the paged chart reads the shown
// channels' names and units there). A cancelled read changes nothing.
QString ApplySpreadsheetRead(SpreadsheetRead& read, IMPORT_TABLE& table);
// The text shown for a workbook not read: the file and the reason; for a
// workbook without a sheet to read, the sheets it has.
QString WorkbookRefusalText(WorkbookRefusal refusal, const QString& file, const QString& sheet,
                            const QStringList& sheets = {});
