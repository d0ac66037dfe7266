#pragma once
// ".xls" workbooks written at test time by the xlwt module of the system's
// Python (/usr/bin/python3; tools/install-deps installs python3-xlwt), so
// the reader is checked against a writer of its own.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

struct XlsCell {
    // Empty writes nothing; Blank writes an empty text, a cell that shows
    // nothing (and counts in the sheet's dimensions).
    enum Kind { Empty, Text, Number, Date, Time, DateTime, Blank };
    Kind kind = Empty;
    QString text; // Text; Date "YYYY-MM-DD", Time "hh:mm:ss", DateTime both with a blank
    double number = 0;
};
using XlsRows = std::vector<std::vector<XlsCell>>;
using XlsSheets = std::vector<std::pair<QString, XlsRows>>; // in workbook order

inline XlsCell XlsText(const QString& t) {
    return {XlsCell::Text, t, 0};
}
inline XlsCell XlsNumber(double v) {
    return {XlsCell::Number, QString(), v};
}
inline XlsCell XlsDate(const QString& t) {
    return {XlsCell::Date, t, 0};
}
inline XlsCell XlsTime(const QString& t) {
    return {XlsCell::Time, t, 0};
}
inline XlsCell XlsDateTime(const QString& t) {
    return {XlsCell::DateTime, t, 0};
}

// Writes the sheets to path; returns empty, or why the writer failed (such
// as a missing xlwt module), for the test to fail with.
inline QString WriteXls(const QString& path, const XlsSheets& sheets) {
    static const char* const kScript = R"(
import datetime, json, sys
import xlwt
book = json.load(sys.stdin)
wb = xlwt.Workbook(encoding='utf-8')
styles = {'date': xlwt.easyxf(num_format_str='YYYY-MM-DD'),
          'time': xlwt.easyxf(num_format_str='hh:mm:ss'),
          'datetime': xlwt.easyxf(num_format_str='YYYY-MM-DD hh:mm:ss')}
for name, rows in book['sheets']:
    ws = wb.add_sheet(name)
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            kind, value = cell
            if kind == 'text' or kind == 'blank':
                ws.write(r, c, value)
            elif kind == 'number':
                ws.write(r, c, value)
            elif kind == 'date':
                ws.write(r, c, datetime.datetime.strptime(value, '%Y-%m-%d').date(), styles['date'])
            elif kind == 'time':
                ws.write(r, c, datetime.datetime.strptime(value, '%H:%M:%S').time(), styles['time'])
            elif kind == 'datetime':
                ws.write(r, c, datetime.datetime.strptime(value, '%Y-%m-%d %H:%M:%S'), styles['datetime'])
wb.save(book['path'])
)";
    QJsonArray jsonSheets;
    for (const auto& [name, rows] : sheets) {
        QJsonArray jsonRows;
        for (const auto& row : rows) {
            QJsonArray jsonRow;
            for (const XlsCell& cell : row) {
                static const char* const kinds[] = {"empty", "text",     "number", "date",
                                                    "time",  "datetime", "blank"};
                jsonRow.append(QJsonArray{QString::fromLatin1(kinds[cell.kind]),
                                          cell.kind == XlsCell::Number ? QJsonValue(cell.number)
                                                                       : QJsonValue(cell.text)});
            }
            jsonRows.append(jsonRow);
        }
        jsonSheets.append(QJsonArray{name, jsonRows});
    }
    const QByteArray input = QJsonDocument(QJsonObject{{"path", path}, {"sheets", jsonSheets}}).toJson();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript)});
    if (!python.waitForStarted()) return QStringLiteral("/usr/bin/python3 did not start");
    python.write(input);
    python.closeWriteChannel();
    python.waitForFinished(60000);
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QStringLiteral(
                   "writing the workbook with xlwt failed (install-deps installs python3-xlwt): ") +
               QString::fromUtf8(python.readAllStandardError());
    return {};
}

// One sheet of the rows of a comma-separated text, each field a cell that
// shows the same text: numbers that the sheet shows as written become
// number cells, the date and time fields of the data rows (from row
// `firstDataRow`, 1-based) date and time cells when asked, the rest texts.
// An empty field is no cell, as spreadsheet programs write it, or a blank
// cell when asked.
inline XlsRows XlsRowsOfText(const QByteArray& text, int firstDataRow, bool dateCells,
                             std::string (*shown)(double), bool blankCells = false) {
    XlsRows rows;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() && i == lines.size() - 1) break;
        QList<QByteArray> fields = line.split(',');
        if (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
        std::vector<XlsCell> row;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const QString field = QString::fromUtf8(fields[f]);
            bool number = false;
            const double value = field.toDouble(&number);
            const bool dataRow = dateCells && i + 1 >= firstDataRow;
            if (field.isEmpty())
                row.push_back(blankCells ? XlsCell{XlsCell::Blank, QString(), 0} : XlsCell());
            else if (dataRow && f == 1)
                row.push_back(field.contains(' ') ? XlsDateTime(field) : XlsDate(field));
            else if (dataRow && f == 2)
                row.push_back(XlsTime(field));
            else if (number && shown(value) == fields[f].toStdString())
                row.push_back(XlsNumber(value));
            else
                row.push_back(XlsText(field));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
