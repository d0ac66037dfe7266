#pragma once
// Records kept in a workbook: B1 the logger name, B2 its serial, B3 the
// record count, row 4 from column D the unit of each channel, and from row
// 5 the date (B), time (C) and channel values (D on) of each record.

#include "records/RecordTable.h"
#include "records/XlsxSheet.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

struct WorkbookImport {
    bool serialTooShort = false; // fewer than 9 characters: nothing imported
    QString name;                // blanks removed, at most 24 characters
    QString serial;              // blanks removed, at most 10 characters
    int channels = 0;
    uint8_t types[MAX_CHANNELS] = {};
    std::vector<std::array<char, 14>> times;
    std::vector<std::array<float, MAX_CHANNELS>> values;
};

// What the import can use of a sheet: the head rows and MAX_LOGS records,
// the date, the time and MAX_CHANNELS channels (columns A to T).
XlsxLimits WorkbookImportLimits();

WorkbookImport ImportWorkbookRows(const XlsxSheet& sheet);

// The message for a workbook that was not read (failure other than None
// and Stopped).
QString WorkbookReadFailureText(const XlsxRead& read);

// The record stamp of "<date> <time>": year, month and day separated by
// '-' or '/', hour, minute and second by ':'; parts that do not read are 0.
void ParseImportedRow(const QString& text, char stamp[14]);

// Makes the import the shown records (gInfo): head, kinds, units, one
// decimal, every channel shown, the chart layout.
void ApplyWorkbookImport(const WorkbookImport& import);
