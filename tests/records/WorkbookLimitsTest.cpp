// Workbooks past what the import can use are refused, or read only as far
// as the import uses them, without the memory and time they once cost:
// the shapes that crashed or froze the program, damaged archives, and the
// messages that say which limit a workbook passed.

#include "base/GlobalInfo.h"
#include "records/WorkbookImport.h"
#include "records/XlsxSheet.h"
#include "support/TempProgramFolder.h"
#include "support/WorkbookShapes.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

using Failure = XlsxRead::Failure;

// Puts the parts as one workbook into the test's temporary folder and hands back its path. EXPECT
// is used because ASSERT can only return from a function without a result: a failed write marks
// the test as failed, and the caller still goes on with the path.
QString Written(const TempProgramFolder& home, const QString& name,
                const std::vector<workbook::Part>& parts) {
    const QString path = home.File(name);
    EXPECT_TRUE(workbook::Write(path, parts));
    return path;
}

// What reading one shape must give. lastRow is compared only when a sheet comes back, so refused
// shapes carry a 0 that nothing looks at, while for RowFarAway the 0 is a real expectation: no row
// was kept.
struct ShapeCase {
    workbook::Shape shape;
    Failure failure;
    QString detail;
    int lastRow;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << "shape " << int(c.shape);
}

std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    // Indexed by the value of the enumerator, so the order must follow the declaration of
    // workbook::Shape, and a new shape needs a name here or the lookup runs past the array.
    // GoogleTest accepts only letters, digits and underscores in these names.
    static const char* const names[] = {"RowFarAway", "CellAtXfd", "BlankSheet", "SharedStrings",
                                        "MillionRows"};
    return names[int(info.param.shape)];
}

class WorkbookShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WorkbookShapes, AreRefusedOrReadOnlyAsFarAsTheImportUsesThem) {
    TempProgramFolder home;
    const ShapeCase& c = GetParam();
    const QString path = Written(home, "shape.xlsx", workbook::ShapeParts(c.shape));
    const XlsxRead read = ReadXlsxSheet(path, WorkbookImportLimits());
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_EQ(read.detail, c.detail);
    // A sheet is there exactly when nothing failed, so callers may test either one.
    ASSERT_EQ(read.sheet.has_value(), c.failure == Failure::None);
    if (read.sheet) {
        EXPECT_EQ(read.sheet->LastRow(), c.lastRow);
    }
}

// A row too far down is passed over, whereas a value too far right refuses the workbook, since
// dropping it would lose part of a record. Four heading rows come before the records, hence 4 +
// MAX_LOGS as the last row read.
INSTANTIATE_TEST_SUITE_P(
    OnceCrashedOrFroze, WorkbookShapes,
    ::testing::Values(
        // Rows past the records the program keeps are not read.
        ShapeCase{workbook::Shape::RowFarAway, Failure::None, "", 0},
        ShapeCase{workbook::Shape::MillionRows, Failure::None, "", 4 + MAX_LOGS},
        ShapeCase{workbook::Shape::CellAtXfd, Failure::ValueBeyond, "XFD1", 0},
        ShapeCase{workbook::Shape::BlankSheet, Failure::PartTooLarge, "xl/worksheets/sheet1.xml", 0},
        ShapeCase{workbook::Shape::SharedStrings, Failure::PartTooLarge, "xl/sharedStrings.xml", 0}),
    ShapeName);

// Under 1,000 bytes are enough for a row number far down the sheet, so a bound on the size of the
// file cannot stand in for the bound on rows.
TEST(WorkbookLimits, TheCrashFileIsSmall) {
    TempProgramFolder home;
    const QString path = Written(home, "small.xlsx", workbook::ShapeParts(workbook::Shape::RowFarAway));
    EXPECT_LT(QFile(path).size(), 1000);
}

// The results are filled in by hand, so the wording is checked without reading a workbook. The
// date and time are columns B and C, and the 17 channels are D to T, columns 4 to 20.
TEST(WorkbookLimits, EachRefusalSaysWhichLimit) {
    XlsxRead read;
    read.failure = Failure::ValueBeyond;
    read.detail = "XFD1";
    EXPECT_EQ(WorkbookReadFailureText(read),
              "The workbook was not imported: the import reads columns A to T (the date, the time and at "
              "most 17 channels), but this cell holds a value: XFD1");
    read.failure = Failure::PartTooLarge;
    read.detail = "xl/sharedStrings.xml";
    EXPECT_EQ(WorkbookReadFailureText(read),
              "The workbook was not imported: this part of it unpacks to more than a workbook of the "
              "records the program keeps can hold: xl/sharedStrings.xml");
    // The detail of the step before is still set, which also shows that this message leaves it
    // out.
    read.failure = Failure::FileTooLarge;
    EXPECT_EQ(WorkbookReadFailureText(read),
              "The workbook was not imported: the file is larger than 256 MB.");
    read.failure = Failure::Unreadable;
    read.detail = "damaged zip directory";
    EXPECT_EQ(WorkbookReadFailureText(read), "The workbook cannot be read: damaged zip directory");
}

// The offset of the central directory entry of name in a zip's bytes.
qsizetype DirectoryEntry(const QByteArray& zip, const QByteArray& name) {
    // PK\x01\x02 opens each central directory entry, and the name follows its 46 fixed bytes.
    // Checking the name also passes over a signature that merely turns up in packed data. Only as
    // many bytes as name has are compared, so a longer name that begins with it would match too.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        if (zip.mid(at + 46, name.size()) == name) return at;
    return -1;
}

// Overwrites four bytes in place, lowest byte first as zip stores its numbers: 100 becomes 64 00
// 00 00 in hex. All four must already lie within b.
void Put32(QByteArray& b, qsizetype at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

TEST(WorkbookLimits, DamagedArchivesAreRefusedCheaply) {
    TempProgramFolder home;
    const QString path = Written(home, "book.xlsx", workbook::Records(20, 2));
    const QByteArray good = home.Read("book.xlsx");
    const qsizetype sheet = DirectoryEntry(good, "xl/worksheets/sheet1.xml");
    // Refuses -1, for a name not found, before the cases below write at offsets from it. Zero
    // would be wrong as well, because the archive begins with the entries themselves, not with the
    // directory.
    ASSERT_GT(sheet, 0);
    // The offsets are those of a directory entry: 16 is the checksum, 24 the unpacked size and 28
    // the length of the name. The bytes 0x78 and 0x69 make 0x6978, a name of 27,000 bytes. Cutting
    // the file in half loses the directory, which sits at the end, so it reports the same as a
    // text that was never an archive.
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        QString detail;
    } cases[] = {
        // A directory entry that claims a 27 KB name.
        {"long name", [&](QByteArray& b) { b[sheet + 28] = char(0x78), b[sheet + 29] = char(0x69); },
         "damaged zip directory"},
        // An entry that declares less than its part unpacks to: reading
        // stops one byte past what it declares.
        {"small size", [&](QByteArray& b) { Put32(b, sheet + 24, 100); },
         "damaged part xl/worksheets/sheet1.xml"},
        {"wrong crc", [&](QByteArray& b) { b[sheet + 16] = char(b[sheet + 16] ^ 1); },
         "damaged part xl/worksheets/sheet1.xml"},
        {"cut off", [&](QByteArray& b) { b = b.left(b.size() / 2); }, "not a zip archive"},
        {"no archive", [&](QByteArray& b) { b = "not a workbook"; }, "not a zip archive"},
    };
    for (const Case& c : cases) {
        // Each damage works on a fresh copy, so no case inherits the one before.
        QByteArray bytes = good;
        c.damage(bytes);
        home.Write("damaged.xlsx", bytes);
        const XlsxRead read = ReadXlsxSheet(home.File("damaged.xlsx"), WorkbookImportLimits());
        EXPECT_EQ(read.failure, Failure::Unreadable) << c.what;
        EXPECT_EQ(read.detail, c.detail) << c.what;
    }
    // The undamaged workbook still reads, so the refusals above come from the damage alone.
    EXPECT_EQ(ReadXlsxSheet(path, WorkbookImportLimits()).failure, Failure::None);
}

TEST(WorkbookLimits, TheFileItselfIsBoundedAndMustBeAFile) {
    TempProgramFolder home;
    const QString path = Written(home, "book.xlsx", workbook::Records(3, 1));
    XlsxLimits limits = WorkbookImportLimits();
    // One byte less than the file has is the closest bound that must refuse it.
    limits.fileBytes = QFile(path).size() - 1;
    EXPECT_EQ(ReadXlsxSheet(path, limits).failure, Failure::FileTooLarge);
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that did not check the kind of file first would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.File("pipe.xlsx")).constData(), 0600), 0);
    const XlsxRead pipe = ReadXlsxSheet(home.File("pipe.xlsx"), WorkbookImportLimits());
    EXPECT_EQ(pipe.failure, Failure::Unreadable);
    EXPECT_EQ(pipe.detail, "not a file");
}

TEST(WorkbookLimits, CellsAreKeptSparselyWithinTheRowsAndColumnsRead) {
    TempProgramFolder home;
    XlsxLimits limits;
    limits.lastRow = 6;
    limits.lastColumn = 4;
    // The second cell of row 5 has no reference and takes the column after A5, which makes it B5.
    const QByteArray sheet = QByteArray(workbook::kSheetHead) +
                             // A blank styled cell far right is formatting only.
                             "<row r=\"2\"><c r=\"B2\"><v>7</v></c><c r=\"XFD2\" s=\"1\"/></row>"
                             "<row r=\"5\"><c r=\"A5\"><v>1</v></c><c><v>2</v></c><c r=\"D5\"/></row>"
                             // Written twice, the later value holds.
                             "<row r=\"2\"><c r=\"B2\"><v>8</v></c></row>"
                             "<row r=\"7\"><c r=\"A7\"><v>never read</v></c></row>" +
                             workbook::kSheetTail;
    const QString path = Written(home, "book.xlsx", workbook::Around(workbook::Text(QString(), sheet)));
    const XlsxRead read = ReadXlsxSheet(path, limits);
    ASSERT_TRUE(read.sheet) << read.detail.toStdString();
    EXPECT_EQ(read.sheet->Cell(2, 2), "8");
    EXPECT_EQ(read.sheet->Cell(5, 2), "2");
    // Row 5 has three cells written, yet the answer is 4: the count runs to the rightmost cell,
    // including the gap at C5.
    EXPECT_EQ(read.sheet->CellsInRow(5), 4); // D5 is blank but there
    EXPECT_EQ(read.sheet->UsedCellsInRow(5), 2);
    // XFD2 lies right of the columns read and holds no value, so it neither refuses the workbook
    // nor widens the row.
    EXPECT_EQ(read.sheet->CellsInRow(2), 2);
    EXPECT_EQ(read.sheet->LastRow(), 5);
    EXPECT_EQ(read.sheet->Cell(7, 1), "");

    // Rows written again and again cannot outgrow the rows and columns read.
    QByteArray again = workbook::kSheetHead;
    // The budget is 6 * (4 + 1) = 30 entries. The 80 rows written here pass it by themselves,
    // although only rows 3 and 4 ever exist.
    for (int i = 0; i < 40; ++i)
        again += "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row><row r=\"4\"><c r=\"A4\"><v>1</v></c></row>";
    again += workbook::kSheetTail;
    const QString repeated = Written(home, "again.xlsx", workbook::Around(workbook::Text(QString(), again)));
    EXPECT_EQ(ReadXlsxSheet(repeated, limits).failure, Failure::TooManyCells);
}

// Each limit lets a workbook just within it through and refuses one just
// past it.
TEST(WorkbookLimits, EachLimitHoldsAtItsEdge) {
    TempProgramFolder home;
    const auto sheetOf = [](const QByteArray& rows) {
        return QByteArray(workbook::kSheetHead) + rows + workbook::kSheetTail;
    };
    // Column T (the last channel) is read, column U refuses the workbook.
    const QByteArray atT = sheetOf("<row r=\"1\"><c r=\"T1\"><v>1</v></c></row>");
    const QByteArray atU = sheetOf("<row r=\"1\"><c r=\"U1\"><v>1</v></c></row>");
    // Two rows of two cells: each row and each value is one of the
    // lastRow * (lastColumn + 1) entries; a row written again is one more.
    const QByteArray full = sheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                                    "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>");
    // With two rows and two columns the budget is 2 * (2 + 1) = 6. The first two rows use it up
    // with two rows and four values, and row 1 written again is the seventh entry.
    const QByteArray overFull = sheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                                        "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>"
                                        "<row r=\"1\"><c r=\"A1\"/></row>");
    // A worksheet and shared strings larger than every other part.
    const QByteArray big =
        sheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + QByteArray("<row r=\"1\"/>").repeated(200));
    // This text is longer than a cell may hold, but no cell refers to it, so only the size of the
    // part counts.
    const QByteArray shared = "<sst><si><t>" + QByteArray(2000, 'x') + "</t></si></sst>";
    const auto withShared = [&] {
        return workbook::Around(workbook::Text(QString(), big),
                                workbook::Text("xl/sharedStrings.xml", shared));
    };
    const XlsxLimits import = WorkbookImportLimits();
    struct Case {
        const char* what;
        std::vector<workbook::Part> parts;
        // Gets the size of the file because that is known only once the workbook is written. Left
        // empty, the import's own limits apply. Setting expansion to 0 leaves floorBytes as the
        // only bound on the worksheet.
        std::function<void(XlsxLimits&, qint64 fileSize)> limit;
        Failure failure;
        QString detail;
    } cases[] = {
        {"column T", workbook::Around(workbook::Text(QString(), atT)), {}, Failure::None, ""},
        {"column U", workbook::Around(workbook::Text(QString(), atU)), {}, Failure::ValueBeyond, "U1"},
        {"cells at the budget", workbook::Around(workbook::Text(QString(), full)),
         [](XlsxLimits& l, qint64) { l.lastRow = 2, l.lastColumn = 2; }, Failure::None, ""},
        {"one past the budget", workbook::Around(workbook::Text(QString(), overFull)),
         [](XlsxLimits& l, qint64) { l.lastRow = 2, l.lastColumn = 2; }, Failure::TooManyCells, ""},
        {"worksheet at its bound", withShared(),
         [&](XlsxLimits& l, qint64) { l.expansion = 0, l.floorBytes = big.size(); }, Failure::None, ""},
        {"worksheet past its bound", withShared(),
         [&](XlsxLimits& l, qint64) { l.expansion = 0, l.floorBytes = big.size() - 1; },
         Failure::PartTooLarge, "xl/worksheets/sheet1.xml"},
        // Above the floor a part may unpack to a multiple of the file.
        {"worksheet at the file's multiple", workbook::Around(workbook::Text(QString(), big)),
         [&](XlsxLimits& l, qint64 size) {
             // Division rounded up gives the smallest multiple that still covers the sheet. Were
             // the sheet 2,600 bytes and the file 700, (2600 + 699) / 700 = 4 would allow 2,800.
             // The floor of 1,000 is below the sheet's size, so the multiple decides.
             l.floorBytes = 1000, l.expansion = (big.size() + size - 1) / size;
         },
         Failure::None, ""},
        {"worksheet past the file's multiple", workbook::Around(workbook::Text(QString(), big)),
         [&](XlsxLimits& l, qint64 size) {
             // One multiple less always falls short of the sheet: 3 * 700 = 2,100 in the same
             // example.
             l.floorBytes = 1000, l.expansion = (big.size() + size - 1) / size - 1;
         },
         Failure::PartTooLarge, "xl/worksheets/sheet1.xml"},
        {"shared strings at their bound", withShared(),
         [&](XlsxLimits& l, qint64) { l.sharedBytes = shared.size(); }, Failure::None, ""},
        {"shared strings past their bound", withShared(),
         [&](XlsxLimits& l, qint64) { l.sharedBytes = shared.size() - 1; }, Failure::PartTooLarge,
         "xl/sharedStrings.xml"},
        {"file at its bound", withShared(), [](XlsxLimits& l, qint64 size) { l.fileBytes = size; },
         Failure::None, ""},
        {"file past its bound", withShared(), [](XlsxLimits& l, qint64 size) { l.fileBytes = size - 1; },
         Failure::FileTooLarge, ""},
    };
    for (const Case& c : cases) {
        const QString path = Written(home, "edge.xlsx", c.parts);
        // A fresh copy for each case, so a limit tightened for one does not reach the next.
        XlsxLimits limits = import;
        if (c.limit) c.limit(limits, QFile(path).size());
        const XlsxRead read = ReadXlsxSheet(path, limits);
        EXPECT_EQ(read.failure, c.failure) << c.what << ": " << read.detail.toStdString();
        EXPECT_EQ(read.detail, c.detail) << c.what;
        EXPECT_EQ(read.sheet.has_value(), c.failure == Failure::None) << c.what;
    }
}

TEST(WorkbookLimits, ReadingStopsWhenAsked) {
    TempProgramFolder home;
    const QString path = Written(home, "book.xlsx", workbook::Records(20000, 2));
    // Set before the read begins, so the outcome does not depend on timing. The progress holds
    // only a pointer to the flag, which must therefore outlive the read.
    std::atomic<bool> stop{true};
    XlsxProgress progress;
    progress.stop = &stop;
    EXPECT_EQ(ReadXlsxSheet(path, WorkbookImportLimits(), progress).failure, Failure::Stopped);
}

} // namespace
