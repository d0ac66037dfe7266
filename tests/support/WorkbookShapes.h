#pragma once
// Workbooks written for tests and benchmarks with QuaZip (a zip writer
// apart from the program's reader): a minimal workbook of given parts, the
// shapes that once exhausted memory or time, and large workbooks of
// records. Big parts are written in pieces, never held whole.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace workbook {

using PartWriter = std::function<void(QIODevice&)>;
struct Part {
    QString name;
    PartWriter write;
};

inline Part Text(const QString& name, const QByteArray& bytes) {
    return {name, [bytes](QIODevice& out) { out.write(bytes); }};
}

inline bool Write(const QString& path, const std::vector<Part>& parts) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) return false;
    for (const Part& part : parts) {
        QuaZipFile file(&zip);
        // The fastest packing: big parts are written in a second or two.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name), nullptr, 0, Z_DEFLATED, 1))
            return false;
        part.write(file);
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

inline const char* kSheetHead =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
inline const char* kSheetTail = "</sheetData></worksheet>";

// The parts around a worksheet: workbook, relations and (when given) the
// shared strings.
inline std::vector<Part> Around(Part sheet, std::optional<Part> shared = std::nullopt) {
    std::vector<Part> parts{
        Text("[Content_Types].xml", "<Types/>"),
        Text("xl/workbook.xml",
             "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Logs\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        Text("xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>")};
    if (shared) parts.push_back(*shared);
    sheet.name = "xl/worksheets/sheet1.xml";
    parts.push_back(sheet);
    return parts;
}

// Rows written by row(r, out) for r from 1 to count, inside a worksheet.
inline Part SheetOfRows(int count, const std::function<void(int, QByteArray&)>& row) {
    return {QString(), [count, row](QIODevice& out) {
                out.write(kSheetHead);
                QByteArray chunk;
                for (int r = 1; r <= count; ++r) {
                    row(r, chunk);
                    if (chunk.size() > (1 << 20)) {
                        out.write(chunk);
                        chunk.clear();
                    }
                }
                out.write(chunk);
                out.write(kSheetTail);
            }};
}

// The head rows of an importable workbook: name, serial, count, units.
inline void HeadRow(int r, QByteArray& out, int records, int channels) {
    const QByteArray n = QByteArray::number(r);
    out += "<row r=\"" + n + "\">";
    auto inlineCell = [&](const char* column, const QByteArray& text) {
        out += QByteArray("<c r=\"") + column + n + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    if (r == 1) inlineCell("B", "Cold room");
    if (r == 2) inlineCell("B", "VR29123456");
    if (r == 3) out += "<c r=\"B3\"><v>" + QByteArray::number(records) + "</v></c>";
    if (r == 4) {
        inlineCell("A", "No");
        inlineCell("B", "Date");
        inlineCell("C", "Time");
        for (int c = 0; c < channels; ++c)
            inlineCell(QByteArray(1, char('D' + c)).constData(), c % 2 ? "%RH" : "Temp(oC)");
    }
    out += "</row>";
}

// An importable workbook of `records` data rows of `channels` values; the
// date is a text, the time a number in a time style as a spreadsheet
// program stores it.
inline std::vector<Part> Records(int records, int channels) {
    const int rows = 4 + records;
    Part sheet = SheetOfRows(rows, [records, channels](int r, QByteArray& out) {
        if (r <= 4) return HeadRow(r, out, records, channels);
        const int k = r - 5;
        char text[160];
        int n = std::snprintf(text, sizeof text,
                              "<row r=\"%d\"><c r=\"A%d\"><v>%d</v></c><c r=\"B%d\" t=\"inlineStr\"><is><t>"
                              "2024-03-05</t></is></c><c r=\"C%d\" s=\"1\"><v>%.12g</v></c>",
                              r, r, k + 1, r, r, (k % 86400) / 86400.0);
        out.append(text, n);
        for (int c = 0; c < channels; ++c) {
            n = std::snprintf(text, sizeof text, "<c r=\"%c%d\"><v>%.1f</v></c>", 'D' + c, r,
                              20.0 + (k % 100) / 10.0 + c);
            out.append(text, n);
        }
        out += "</row>";
    });
    std::vector<Part> parts = Around(sheet);
    parts.push_back(Text("xl/styles.xml", "<styleSheet><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                                          "<xf numFmtId=\"21\"/></cellXfs></styleSheet>"));
    return parts;
}

// The shapes that once took the program down or froze it for minutes.
enum class Shape {
    RowFarAway,    // a few hundred bytes: <row r="2000000000"> with a cell
    CellAtXfd,     // a value in column XFD on each of 30,000 rows
    BlankSheet,    // 500 MB of blank cells, zipped to about 500 KB
    SharedStrings, // 400 MB of shared strings
    MillionRows,   // 10^6 rows of one value each
};

inline std::vector<Part> ShapeParts(Shape shape) {
    switch (shape) {
    case Shape::RowFarAway:
        return Around(Text(QString(), QByteArray(kSheetHead) +
                                          "<row r=\"2000000000\"><c r=\"A2000000000\"><v>1</v></c></row>" +
                                          kSheetTail));
    case Shape::CellAtXfd:
        return Around(SheetOfRows(30000, [](int r, QByteArray& out) {
            const QByteArray n = QByteArray::number(r);
            out += "<row r=\"" + n + "\"><c r=\"XFD" + n + "\"><v>1</v></c></row>";
        }));
    case Shape::BlankSheet:
        return Around({QString(), [](QIODevice& out) {
                           out.write(kSheetHead);
                           out.write("<row r=\"1\">");
                           const QByteArray blanks = QByteArray("<c s=\"0\"/>").repeated(100000);
                           for (qint64 written = 0; written < 500LL * 1000 * 1000; written += blanks.size())
                               out.write(blanks);
                           out.write("</row>");
                           out.write(kSheetTail);
                       }});
    case Shape::SharedStrings:
        return Around(
            Text(QString(),
                 QByteArray(kSheetHead) + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + kSheetTail),
            Part{"xl/sharedStrings.xml", [](QIODevice& out) {
                     out.write("<sst>");
                     const QByteArray items = QByteArray("<si><t>abcdefghij</t></si>").repeated(40000);
                     for (qint64 written = 0; written < 400LL * 1000 * 1000; written += items.size())
                         out.write(items);
                     out.write("</sst>");
                 }});
    case Shape::MillionRows:
        return Around({QString(), [](QIODevice& out) {
                           out.write(kSheetHead);
                           std::string rows;
                           char n[16];
                           for (int r = 1; r <= 1000000; ++r) {
                               const int len = std::snprintf(n, sizeof n, "%d", r);
                               rows.append("<row r=\"").append(n, size_t(len)).append("\"><c r=\"A");
                               rows.append(n, size_t(len)).append("\"><v>").append(n, size_t(len));
                               rows.append("</v></c></row>");
                               if (rows.size() > (1 << 20)) {
                                   out.write(rows.data(), qint64(rows.size()));
                                   rows.clear();
                               }
                           }
                           out.write(rows.data(), qint64(rows.size()));
                           out.write(kSheetTail);
                       }});
    }
    return {};
}

} // namespace workbook
