#pragma once
// Reads the first worksheet of an Office Open XML workbook (".xlsx") as the
// texts a spreadsheet program shows: shared and inline strings, numbers in
// their shortest form, and numbers in a date or time format as
// "yyyy-MM-dd", "HH:mm:ss" or both. Formulas give their stored result.

#include <QString>

#include <optional>
#include <vector>

struct XlsxSheet {
    // rows[r][c]: row r + 1, column c + 1 of the sheet (A1 is rows[0][0]);
    // rows end after their last cell, the list after the last row with one.
    std::vector<std::vector<QString>> rows;

    QString Cell(int row, int column) const; // 1-based; empty when absent
    int UsedCellsInRow(int row) const;       // cells with a text
};

// Nothing when the file is no readable workbook; `error` then says why.
std::optional<XlsxSheet> ReadXlsxSheet(const QString& path, QString* error = nullptr);

// The shown text of a number in the format with id numFmtId (formatCode for
// a workbook's own formats).
QString XlsxNumberText(double value, int numFmtId, const QString& formatCode, bool date1904);
