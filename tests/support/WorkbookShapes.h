#pragma once
// Workbooks written for tests and benchmarks with QuaZip (a zip writer
// apart from the program's reader): a minimal workbook of given parts, the
// shapes that once exhausted memory or time, and large workbooks of
// records. Big parts are written in pieces, never held whole. Parts of
// gigabytes are written by a zip writer of their own from repeated pieces,
// each packed once, so the test itself needs neither the time nor the
// memory the part unpacks to.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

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

// Bytes written `repeat` times one after another.
struct Piece {
    QByteArray bytes;
    qint64 repeat = 1;
};
struct RepeatedPart {
    QString name;
    std::vector<Piece> pieces;
};

namespace detail {

inline void Put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
inline void Put32(QByteArray& b, uint32_t v) {
    Put16(b, uint16_t(v & 0xFFFF));
    Put16(b, uint16_t(v >> 16));
}

// Deflated on a stream of its own and ended by a full flush: such pieces
// may follow one another (and themselves) in one member.
inline QByteArray Flushed(const QByteArray& bytes, int level) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    char chunk[65536];
    do {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        deflate(&z, Z_FULL_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
    } while (z.avail_out == 0);
    deflateEnd(&z);
    return out;
}

// The CRC of bytes of the given CRC and length written n times.
inline uLong RepeatedCrc(uLong crc, qint64 length, qint64 n) {
    uLong all = crc32(0, nullptr, 0);
    while (n > 0) {
        if (n & 1) all = crc32_combine(all, crc, z_off_t(length));
        crc = crc32_combine(crc, crc, z_off_t(length));
        length *= 2;
        n >>= 1;
    }
    return all;
}

} // namespace detail

// A zip of the parts, each stored or deflated (level 1). Unpacked parts
// stay under 4 GB: no zip64.
inline bool WriteRepeated(const QString& path, const std::vector<RepeatedPart>& parts, bool deflate) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray directory;
    for (const RepeatedPart& part : parts) {
        std::vector<QByteArray> packed;
        uLong crc = crc32(0, nullptr, 0);
        qint64 size = 0, packedSize = 0;
        std::map<const char*, QByteArray> once; // a piece repeated in the list is packed once
        for (const Piece& piece : part.pieces) {
            const uLong pieceCrc =
                crc32(0, reinterpret_cast<const Bytef*>(piece.bytes.constData()), uInt(piece.bytes.size()));
            crc = crc32_combine(crc, detail::RepeatedCrc(pieceCrc, piece.bytes.size(), piece.repeat),
                                z_off_t(piece.bytes.size() * piece.repeat));
            size += piece.bytes.size() * piece.repeat;
            QByteArray& p = once[piece.bytes.constData()];
            if (p.isNull()) p = deflate ? detail::Flushed(piece.bytes, 1) : piece.bytes;
            packed.push_back(p);
            packedSize += p.size() * piece.repeat;
        }
        const QByteArray end = deflate ? QByteArray("\x03\x00", 2) : QByteArray(); // an empty last block
        packedSize += end.size();
        if (size > 0xFFFFFFFFLL || packedSize > 0xFFFFFFFFLL) return false;
        const uint32_t offset = uint32_t(file.pos());
        const QByteArray name = part.name.toUtf8();
        for (QByteArray* b : {static_cast<QByteArray*>(nullptr), &directory}) {
            QByteArray header;
            QByteArray& h = b ? *b : header;
            detail::Put32(h, b ? 0x02014b50 : 0x04034b50);
            if (b) detail::Put16(h, 20);
            detail::Put16(h, 20), detail::Put16(h, 0), detail::Put16(h, deflate ? 8 : 0);
            detail::Put16(h, 0), detail::Put16(h, 0x21);
            detail::Put32(h, uint32_t(crc)), detail::Put32(h, uint32_t(packedSize)), detail::Put32(h, uint32_t(size));
            detail::Put16(h, uint16_t(name.size())), detail::Put16(h, 0);
            if (b) detail::Put16(h, 0), detail::Put16(h, 0), detail::Put16(h, 0), detail::Put32(h, 0), detail::Put32(h, offset);
            h.append(name);
            if (!b && file.write(header) != header.size()) return false;
        }
        for (size_t i = 0; i < packed.size(); ++i)
            for (qint64 n = 0; n < part.pieces[i].repeat; ++n)
                if (file.write(packed[i]) != packed[i].size()) return false;
        if (file.write(end) != end.size()) return false;
    }
    const uint32_t start = uint32_t(file.pos());
    QByteArray tail = directory;
    detail::Put32(tail, 0x06054b50), detail::Put16(tail, 0), detail::Put16(tail, 0);
    detail::Put16(tail, uint16_t(parts.size())), detail::Put16(tail, uint16_t(parts.size()));
    detail::Put32(tail, uint32_t(directory.size())), detail::Put32(tail, start), detail::Put16(tail, 0);
    return file.write(tail) == tail.size() && file.flush();
}

// A text of `bytes` letters that packs about as well as written text does
// (some 60 to 1): 'x' with another letter every 128 bytes.
inline QByteArray Letters(qsizetype bytes, uint32_t seed = 12345) {
    QByteArray text(bytes, 'x');
    for (qsizetype i = 0; i < bytes; i += 128) {
        seed = seed * 1103515245u + 12345u;
        text[i] = char('a' + (seed >> 16) % 26);
    }
    return text;
}

// Workbooks whose cells hold texts of gigabytes.
enum class HugeText {
    OneCell,   // the name in B1 holds 1.5 G characters
    ManyCells, // 3,000 cells of 1 MiB from A5, twenty to a row
};

// The parts around a worksheet of the given pieces.
inline std::vector<RepeatedPart> RepeatedBook(std::vector<Piece> sheet) {
    const auto small = [](const char* name, const QByteArray& text) {
        return RepeatedPart{name, {{text}}};
    };
    return {small("[Content_Types].xml", "<Types/>"),
            small("xl/workbook.xml",
                  "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                  "<sheets><sheet name=\"Logs\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
            small("xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"),
            RepeatedPart{"xl/worksheets/sheet1.xml", std::move(sheet)}};
}

inline std::vector<RepeatedPart> HugeTextParts(HugeText shape) {
    const QByteArray mib = Letters(1 << 20);
    if (shape == HugeText::OneCell)
        return RepeatedBook({{QByteArray(kSheetHead) + "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>"},
                             {mib, 1430}, // 1.5 * 10^9 characters
                             {"</t></is></c></row>" + QByteArray(kSheetTail)}});
    QByteArray head = kSheetHead;
    for (int r = 1; r <= 4; ++r)
        HeadRow(r, head, 3000 / 20, 17);
    const QByteArray cellHead = "<c t=\"inlineStr\"><is><t>", cellTail = "</t></is></c>";
    std::vector<Piece> sheet{{head}};
    for (int row = 0; row < 3000 / 20; ++row) {
        sheet.push_back({"<row>"});
        for (int c = 0; c < 20; ++c)
            sheet.insert(sheet.end(), {{cellHead}, {mib}, {cellTail}});
        sheet.push_back({"</row>"});
    }
    sheet.push_back({kSheetTail});
    return RepeatedBook(std::move(sheet));
}

} // namespace workbook

