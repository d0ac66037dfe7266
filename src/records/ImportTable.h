#pragma once
// The raw columns of the spreadsheet data file read last. The data rows
// stay as the file's bytes and are split when a column is asked for, so a
// large file costs no text per value.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

constexpr int IMPORT_CHANNELS = 16;
constexpr int IMPORT_TEXT_ROWS = 14;

struct IMPORT_TABLE {
    QStringList header; // the 7 fields of row 2
    QStringList row5;   // the 4 fields of row 5
    // Rows 0 to 10: fields 0 to 10 of the channel rows; rows 11 to 13:
    // fields 1 to 3 of the second channel block. Row 1 holds the names.
    QString text[IMPORT_TEXT_ROWS][IMPORT_CHANNELS];

    // The data rows (sequence, date, time, values), viewed in `data`,
    // their fields parted by `separator` (a workbook's rows are cells).
    QByteArray data;
    std::vector<std::string_view> dataRows;
    char separator = ',';
    int channelCount = 0;

    // Value column `channel` (0 to 15) of a data row; record column 0 to 2
    // (sequence, date, time). Empty when the row or field is missing.
    QString ValueText(int channel, size_t row) const;
    QString RecordText(int column, size_t row) const;
    size_t RowCount() const { return dataRows.size(); }

    // Empties every column; every text of the text table becomes "0".
    void Clear();
};
