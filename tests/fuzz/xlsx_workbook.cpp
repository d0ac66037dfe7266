// The workbook import: whatever the archive holds, the read ends refused or
// with a sheet within the import's rows and columns, and the records taken
// from it fit the record table. Seeds are stored (unpacked) so the fuzzer
// reaches the XML; one is deflated.
#include "FuzzSeeds.h"
#include "records/WorkbookImport.h"
#include "records/XlsxSheet.h"

#include <QBuffer>

#include <cstdlib>
#include <zlib.h>

namespace {

// Builds small workbook archives in memory as seeds, and checks what the import makes of each
// fuzzer input. A seed starts as XML rows, which Book wraps in the parts of a workbook and Zip
// turns into archive bytes. The entry point works the other way: it hands raw bytes to
// ReadXlsxSheet and, if a sheet comes back, passes that to ImportWorkbookRows. A broken rule calls
// abort, which the fuzzer reports as a crash together with its input.
void Put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
// Low half first, to match Put16: 0x04034b50 becomes the bytes 50 4B 03 04, the "PK" mark that
// opens a ZIP entry.
void Put32(QByteArray& b, uint32_t v) {
    Put16(b, uint16_t(v & 0xFFFF));
    Put16(b, uint16_t(v >> 16));
}

QByteArray Deflated(const QByteArray& data) {
    z_stream z{};
    // Negative window bits give a raw deflate stream without the zlib header and trailer, as ZIP
    // method 8 requires.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the init because it depends on the stream's settings. With that
    // much room a single Z_FINISH call completes the stream, and total_out then trims the surplus.
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray Zip(const std::vector<std::pair<QByteArray, QByteArray>>& parts, bool deflate) {
    QByteArray zip, directory;
    for (const auto& [name, data] : parts) {
        const uint32_t crc =
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        const QByteArray packed = deflate ? Deflated(data) : data;
        // Taken before the local header is appended, so the directory entry points at that header
        // and not at the packed data.
        const uint32_t offset = uint32_t(zip.size());
        // The local header and the directory entry share most of their fields in the same order,
        // so one pass writes both; the directory entry adds its own fields where central is set.
        for (QByteArray* b : {&zip, &directory}) {
            const bool central = b == &directory;
            Put32(*b, central ? 0x02014b50 : 0x04034b50);
            if (central) Put16(*b, 20);
            Put16(*b, 20), Put16(*b, 0), Put16(*b, deflate ? 8 : 0), Put16(*b, 0), Put16(*b, 0x21);
            // The checksum and the second size describe the unpacked data; only the first size is
            // that of the stored bytes.
            Put32(*b, crc), Put32(*b, uint32_t(packed.size())), Put32(*b, uint32_t(data.size()));
            Put16(*b, uint16_t(name.size())), Put16(*b, 0);
            if (central) Put16(*b, 0), Put16(*b, 0), Put16(*b, 0), Put32(*b, 0), Put32(*b, offset);
            b->append(name);
        }
        zip.append(packed);
    }
    const uint32_t start = uint32_t(zip.size());
    zip.append(directory);
    Put32(zip, 0x06054b50), Put16(zip, 0), Put16(zip, 0);
    Put16(zip, uint16_t(parts.size())), Put16(zip, uint16_t(parts.size()));
    Put32(zip, uint32_t(directory.size())), Put32(zip, start), Put16(zip, 0);
    return zip;
}

QByteArray Book(const QByteArray& rows, bool deflate = false, const QByteArray& shared = QByteArray()) {
    std::vector<std::pair<QByteArray, QByteArray>> parts{
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"Logs\" id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/styles.xml",
         "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/></numFmts>"
         "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"21\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
    // With no shared strings the part is left out altogether, so a seed can also be a book without
    // that table.
    if (!shared.isEmpty()) parts.push_back({"xl/sharedStrings.xml", "<sst>" + shared + "</sst>"});
    return Zip(parts, deflate);
}

const QByteArray kHead = "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>Room</t></is></c></row>"
                         "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"
                         "<row r=\"3\"><c r=\"B3\"><v>2</v></c></row>"
                         "<row r=\"4\"><c r=\"A4\" t=\"str\"><v>No</v></c><c r=\"B4\" t=\"s\"><v>1</v></c>"
                         "<c r=\"C4\" t=\"str\"><v>Time</v></c><c r=\"D4\" t=\"s\"><v>2</v></c>"
                         "<c r=\"E4\" t=\"inlineStr\"><is><r><t>%</t></r><r><t>RH</t></r></is></c></row>";
// The s attributes index cellXfs: 1 is the custom date format, 2 the built-in time format 21. So
// 45356 reads as 2024/03/05 and 0.5 as noon. The second row has no r attributes, so its place
// follows only from the order of rows and cells.
const QByteArray kRecords =
    "<row r=\"5\"><c r=\"B5\" s=\"1\"><v>45356</v></c><c r=\"C5\" s=\"2\"><v>0.5</v></c>"
    "<c r=\"D5\"><v>21.5</v></c><c r=\"E5\"><v>40</v></c></row>"
    "<row><c t=\"inlineStr\"><is><t>2024/03/05</t></is></c><c><v>1</v></c>"
    "<c t=\"str\"><v>10:00:00</v></c><c><v>-3.25</v></c><c t=\"b\"><v>1</v></c></row>";
// kHead refers to these by position: B2 takes 0, B4 takes 1 and D4 takes 2. A string appended
// after them gets index 3.
const QByteArray kShared =
    "<si><t>VR29123456</t></si><si><t>Date</t></si><si><t>Temp(oC)</t><rPh><t>x</t></rPh></si>";

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    return {Book(kHead + kRecords, false, kShared), Book(kHead + kRecords, true, kShared),
            Book("<row r=\"2000000000\"><c r=\"A2000000000\"><v>1</v></c></row>"),
            Book("<row r=\"5\"><c r=\"XFD5\"><v>1</v></c></row>"),
            // Texts at and past the cell cap, decoded entities, a character
            // section, a comment, a prefixed name and a long shared string.
            Book(kHead + "<row r=\"5\"><c r=\"B5\" t=\"inlineStr\"><is><t>" + QByteArray(1024, 'x') +
                     "</t></is></c><!-- c --><x:c r=\"C5\" t=\"str\"><x:v>a&lt;&#x4E2D;<![CDATA[]]]]></x:v></x:c>"
                     "<c r=\"D5\" t=\"s\"><v>3</v></c></row>"
                     "<row r=\"6\"><c r=\"D6\" t=\"inlineStr\"><is><t>" + QByteArray(1025, 'y') + "</t></is></c></row>",
                 false, kShared + "<si><t>" + QByteArray(1100, 'z') + "</t></si>")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Wraps the fuzzer's memory without copying, so it may be used only during this call.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XlsxLimits limits = WorkbookImportLimits();
    limits.floorBytes = 1 << 20; // the same rules, at a pace the fuzzer can keep
    const XlsxRead read = ReadXlsxSheet(&buffer, limits);
    // A read yields either a sheet or a reason for failure, never both and never neither.
    if (read.sheet.has_value() != (read.failure == XlsxRead::Failure::None)) std::abort();
    if (!read.sheet) return 0;
    const XlsxSheet& sheet = *read.sheet;
    const int last = sheet.LastRow();
    if (last < 0 || last > limits.lastRow) std::abort();
    for (int r = 1; r <= std::min(last, 8); ++r)
        if (sheet.CellsInRow(r) > limits.lastColumn || sheet.UsedCellsInRow(r) > sheet.CellsInRow(r))
            std::abort();
    // Runs to the column limit and not to the row's own cell count, so Cell is also asked for
    // positions past the end of a short row.
    for (int r = 1; r <= std::min(last, 8); ++r)
        for (int c = 1; c <= limits.lastColumn; ++c)
            if (sheet.Cell(r, c).size() > limits.cellChars * 2) std::abort(); // UTF-16: two per character at most
    const WorkbookImport import = ImportWorkbookRows(sheet);
    // Zero channels and zero records are valid results; times and values must stay the same length
    // because they are parallel lists.
    if (import.channels < 0 || import.channels > MAX_CHANNELS || import.times.size() > size_t(MAX_LOGS) ||
        import.times.size() != import.values.size() || import.name.size() > 24 || import.serial.size() > 10)
        std::abort();
    // Stamps hold digits alone, so a separator or a zero byte left among the characters aborts.
    for (const auto& stamp : import.times)
        for (char c : stamp)
            if (c < '0' || c > '9') std::abort();
    return 0;
}
