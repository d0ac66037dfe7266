#pragma once
// The Excel export's text: tab-separated lines ended by CRLF that
// spreadsheet programs open as a sheet. Three information lines (logger
// name, serial, record count), a column header line and one line per record
// with its number, date, time and channel values.

#include <QByteArray>
#include <QString>

struct ExcelTextLabels {
    QString loggerName = QStringLiteral("Logger Name");
    QString serialNumber = QStringLiteral("Serial Number");
    QString logsAmount = QStringLiteral("Logs Amount");
    QString sn = QStringLiteral("SN");
    QString date = QStringLiteral("DATE");
    QString time = QStringLiteral("TIME");
};

// The labels through the text lookup.
ExcelTextLabels LookUpExcelTextLabels();

// The whole file from the shared record table (UTF-8). comma: values with a
// decimal comma ("Show Excel Comma"); otherwise "%3.<n>f" with a full stop
// under every locale.
QByteArray BuildExcelText(const ExcelTextLabels& labels, bool comma);
