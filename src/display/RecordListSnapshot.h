#pragma once
// What the data list shows: a copy of the record table taken when the list
// is filled, and the text of each cell made from it when the cell is drawn.
// The list keeps showing its copy while the table changes (zoom, query,
// new records) until it is filled again.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The list has columns for 16 channels at most.
inline constexpr int RECORD_LIST_CHANNELS = 16;
inline constexpr int RECORD_LIST_COLUMNS = 3 + RECORD_LIST_CHANNELS;

// Column titles: "SN", "DATE", "TIME", "1st" to "16th" at start; the
// channel entries take the unit texts of the last fill.
extern QString g_strColumnTitle[RECORD_LIST_COLUMNS];
// Column widths in pixels.
extern const int32_t g_nColumnWidth[RECORD_LIST_COLUMNS];

// The titles of the list before its first fill: the three looked-up ones
// and "1st" to "16th".
QStringList InitialRecordColumnTitles();

struct RecordListSnapshot {
    QStringList titles;   // one per column
    uint32_t records = 0; // rows
    int channels = 0;     // channel columns (CHNUM, at most 16)
    bool excelComma = false;
    uint8_t shown[RECORD_LIST_CHANNELS] = {};
    int32_t decimals[RECORD_LIST_CHANNELS] = {};
    std::vector<char> times;   // 14 characters per record
    std::vector<float> values; // `channels` values per record
};

// The columns for the record table of gInfo as a fill makes them: a channel
// without a unit text first gets the unit and title of its type code (with
// a diagnostic line); the channel titles are kept in g_strColumnTitle.
QStringList FillRecordColumnTitles();

// Copies the record table of gInfo (LOGNUM rows, the comma option, the
// shown flags and decimals) under the given titles.
RecordListSnapshot TakeRecordListSnapshot(const QStringList& titles);

// The text of a cell: the record number from 1, the date yyyy-mm-dd, the
// time hh:mm:ss, and each channel's value by its decimals; a hidden
// channel's cell is empty.
QString RecordCellText(const RecordListSnapshot& snapshot, uint32_t row, int column);

// An export cell: a tab, the value with 3, 2, 1 or (for any other count)
// 0 decimals, and a comma for the first full stop.
QString FormatExportValue(float value, int decimals);

// A value as the list shows it without the comma option: "%6.3f", "%6.2f",
// "%6.1f" for 3, 2, 1 decimals, "%.0f" otherwise.
QString FormatListValue(float value, int decimals);
