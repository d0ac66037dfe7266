#pragma once
// Reads the first worksheet of an Office Open XML workbook (".xlsx") as the
// texts a spreadsheet program shows: shared and inline strings, numbers in
// their shortest form, and numbers in a date or time format as
// "yyyy-MM-dd", "HH:mm:ss" or both. Formulas give their stored result.
//
// Only what the import can use is read, and a workbook past a limit is
// refused before it costs much memory or time: the parts are streamed from
// the archive, cells are kept sparsely, rows past `lastRow` are not read,
// a value right of `lastColumn` refuses the workbook, no part may unpack
// to more than a multiple of the file's size, and a cell text longer than
// `cellChars` refuses the workbook as soon as the limit is passed (a text
// is never held whole before it is measured).

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

class XlsxSheet {
  public:
    QString Cell(int row, int column) const; // 1-based; empty when absent
    int UsedCellsInRow(int row) const;       // cells with a text
    int CellsInRow(int row) const;           // its last cell's column, blank cells too; 0 without cells
    int LastRow() const;                     // the last row with a cell; 0 for none

  private:
    friend class XlsxSheetBuilder;
    struct Text {
        int32_t row;
        int32_t column;
        uint32_t offset; // into m_texts, or the shared string's index
        int32_t length;  // -1: a shared string
    };
    struct Extent {
        int32_t row;
        int32_t columns;
    };
    const Text* Find(int row, int column) const;
    QString TextOf(const Text& t) const;

    std::vector<Text> m_cells;                            // sorted by row, then column
    std::vector<Extent> m_extents;                        // sorted by row
    QByteArray m_texts;                                   // UTF-8 texts of the cells' own values
    QByteArray m_shared;                                  // UTF-8 shared strings, one after another
    std::vector<std::pair<uint32_t, int32_t>> m_sharedAt; // offset, length
};

struct XlsxLimits {
    int lastRow = 0;    // rows below it are not read
    int lastColumn = 0; // a value right of it refuses the workbook
    // A part unpacks to at most expansion times the file's size (but never
    // less than floorBytes), the shared strings to at most sharedBytes.
    qint64 expansion = 100;
    qint64 floorBytes = 16LL * 1024 * 1024;
    qint64 sharedBytes = 64LL * 1024 * 1024;
    qint64 fileBytes = 256LL * 1024 * 1024; // the largest workbook file opened
    // The longest text of a cell (a shared string longer than it refuses
    // only the cells that use it), and all cells' own texts together.
    int cellChars = 1024;
    qint64 textBytes = 64LL * 1024 * 1024;
};

struct XlsxRead {
    enum class Failure {
        None,
        Unreadable,   // detail: why
        FileTooLarge, // the file is over fileBytes
        PartTooLarge, // detail: the part's name
        ValueBeyond,  // detail: the cell's reference
        TooManyCells, // more cells than lastRow by lastColumn
        TextTooLong,  // detail: the reference of a cell longer than cellChars
        Stopped,      // the stop flag was set
    };
    Failure failure = Failure::None;
    QString detail;
    std::optional<XlsxSheet> sheet;
};

struct XlsxProgress {
    const std::atomic<bool>* stop = nullptr;  // polled while reading
    std::function<void(int percent)> percent; // the share read of the shared strings and the worksheet
};

XlsxRead ReadXlsxSheet(const QString& path, const XlsxLimits& limits, const XlsxProgress& progress = {});
// The same from an open random-access device (fileSize: its size).
XlsxRead ReadXlsxSheet(QIODevice* device, const XlsxLimits& limits, const XlsxProgress& progress = {});

// The shown text of a number in the format with id numFmtId (formatCode for
// a workbook's own formats).
QString XlsxNumberText(double value, int numFmtId, const QString& formatCode, bool date1904);
