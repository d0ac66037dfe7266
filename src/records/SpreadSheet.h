#pragma once
// A sheet read whole into memory: one row per line of a text file, or per
// row of a workbook's sheet. Rows are kept as bytes; texts are decoded when
// asked for.

#include "base/GlobalInfo.h"
#include "records/BiffWorkbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

// The largest spreadsheet data file read: the rows the reader can use
// (MAX_LOGS data rows after the head rows), each of a generous length.
inline constexpr qint64 kMaxSpreadsheetFileBytes = (qint64(MAX_LOGS) + 64) * 512;

class CSpreadSheet {
  public:
    // A name ending in ".xls" is a workbook: sheetOrSeparator names its
    // sheet (WorkbookSheetChoice), each row holds the texts its cells show
    // (BiffWorkbook.h), and a workbook that cannot be read stays unopened
    // with its Refusal().
    // A workbook is never written, not even a backup. Otherwise
    // sheetOrSeparator is the field separator. With backup set, an opened
    // text sheet is copied to "<file>.bak" (every row followed by "\r\n").
    // Only a regular file of at most maxBytes is read (TooLarge() tells a
    // larger one); a pipe or device stays unopened.
    CSpreadSheet(const QString& file, const QString& sheetOrSeparator, bool backup,
                 qint64 maxBytes = kMaxSpreadsheetFileBytes);
    // A text sheet of bytes already in memory (never backed up).
    static CSpreadSheet FromBytes(const QByteArray& data);

    bool TooLarge() const { return m_bTooLarge; }
    bool IsOpen() const { return m_bOpened; }
    bool IsWorkbook() const { return m_bWorkbook; }
    WorkbookRefusal Refusal() const { return m_refusal; }
    const QString& FileName() const { return m_strFile; }
    // The sheet name of a workbook (the separator of a text sheet).
    const QString& SheetOrSeparator() const { return m_strSeparator; }
    // The names of a workbook's sheets (none of a text sheet).
    const QStringList& WorkbookSheets() const { return m_workbookSheets; }
    long TotalRows() const { return long(m_rows.size()); }
    const QString& LastError() const { return m_strLastError; }

    // Row 0 is the current row, which then moves on. A text row is one
    // value: its text without one enclosing pair of double quotes; a
    // workbook row is its cells. False beyond the last row.
    bool ReadRow(QStringList& values, long row = 0);
    // The column-th value (1-based) of a row as ReadRow gives it: column 1
    // of a text row is the whole line and others are empty. False beyond
    // the last row.
    bool ReadCell(QString& value, short column, long row);
    // The row's bytes as stored (1-based); empty beyond the last row.
    std::string_view RowBytes(long row) const;
    // The bytes that the rows view.
    const QByteArray& Data() const { return m_data; }

    // A row as its fields are split at FieldSeparator(): a text row without
    // one enclosing pair of double quotes (1-based; empty beyond the last
    // row), and its fields.
    std::string_view RowLine(long row) const;
    char FieldSeparator() const { return m_bWorkbook ? kWorkbookFieldSeparator : ','; }
    void RowFields(long row, std::vector<std::string_view>& fields) const;

    // Writes all rows of a text sheet to "<file>.bak"; false (with "Error
    // writing file\n") when that fails or the sheet is a workbook.
    bool Commit();

  private:
    CSpreadSheet() = default;
    void SplitRows();
    void ReadWorkbook(qint64 maxBytes);

    QString m_strFile;
    QString m_strSeparator;
    bool m_bWorkbook = false;
    bool m_bOpened = false;
    bool m_bTooLarge = false;
    WorkbookRefusal m_refusal = WorkbookRefusal::None;
    QStringList m_workbookSheets;
    long m_nCurrentRow = 1;
    QByteArray m_data; // the whole file; rows point into it
    std::vector<std::string_view> m_rows;
    QString m_strLastError;
};

// The fields of a comma-separated line: every comma splits, empty fields
// inside the line stay, an empty tail after the last comma yields no field,
// an empty line yields none.
std::vector<QString> SplitLine(const QString& line);
// The same on bytes; the views point into line. The second form reuses
// the caller's vector.
std::vector<std::string_view> SplitLine(std::string_view line);
void SplitLine(std::string_view line, std::vector<std::string_view>& fields);
// The same at another separator.
void SplitLine(std::string_view line, char separator, std::vector<std::string_view>& fields);
