// Cell texts of a workbook are measured while they are read: a cell longer
// than any field of the import refuses the workbook with a message that
// names it, without the text ever being held whole, so workbooks whose
// cells unpack to gigabytes are refused in little memory; the texts the
// import does take come through whole, and the progress moves while a
// large part is read.

#include "base/GlobalInfo.h"
#include "records/WorkbookImport.h"
#include "records/XlsxSheet.h"
#include "support/HeapPeak.h"
#include "support/TempProgramFolder.h"
#include "support/WorkbookShapes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Failure = XlsxRead::Failure;
using workbook::HugeText;

constexpr int64_t kMemoryBound = 200LL * 1024 * 1024;

// The import's read of `path`, failing the test when its heap passes the bound.
XlsxRead ReadWithinTheBound(const QString& path) {
    XlsxRead read;
    int64_t peak = 0;
    EXPECT_TRUE(heap_peak::StaysWithin(
        kMemoryBound, [&] { read = ReadXlsxSheet(path, WorkbookImportLimits()); }, &peak))
        << "peak " << peak;
    ::testing::Test::RecordProperty("peak_heap_bytes", std::to_string(peak));
    return read;
}

// The huge workbooks are written once; each test then only reads one.
class HugeTextWorkbooks : public ::testing::TestWithParam<HugeText> {
  public:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        for (HugeText shape : {HugeText::OneCell, HugeText::ManyCells})
            ASSERT_TRUE(workbook::WriteRepeated(PathOf(shape), workbook::HugeTextParts(shape), true));
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    static QString PathOf(HugeText shape) {
        return s_dir->filePath(shape == HugeText::OneCell ? "one-cell.xlsx" : "many-cells.xlsx");
    }

  private:
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};

TEST_P(HugeTextWorkbooks, AreRefusedAtTheFirstLongCellInLittleMemory) {
    const QString path = PathOf(GetParam());
    const qint64 fileSize = QFile(path).size();
    // Files of tens of megabytes, whose worksheet unpacks to less than the
    // multiple of the file a part may take: only the cell texts refuse them.
    EXPECT_GT(fileSize, 20LL * 1024 * 1024);
    RecordProperty("file_bytes", std::to_string(fileSize));
    const XlsxRead read = ReadWithinTheBound(path);
    const QString cell = GetParam() == HugeText::OneCell ? "B1" : "A5";
    EXPECT_EQ(read.failure, Failure::TextTooLong);
    EXPECT_EQ(read.detail, cell);
    EXPECT_FALSE(read.sheet.has_value());
    EXPECT_EQ(WorkbookReadFailureText(read), "The workbook was not imported: the import reads texts of at most "
                                             "1024 characters, but this cell holds a longer one: " +
                                                 cell);
}

INSTANTIATE_TEST_SUITE_P(Gigabytes, HugeTextWorkbooks, ::testing::Values(HugeText::OneCell, HugeText::ManyCells),
                         [](const auto& info) {
                             return std::string(info.param == HugeText::OneCell ? "OneCell" : "ManyCells");
                         });

QByteArray SheetOf(const QByteArray& rows) {
    return QByteArray(workbook::kSheetHead) + rows + workbook::kSheetTail;
}

QByteArray InlineCell(const char* ref, const QByteArray& text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Texts at and past the cap, however a cell holds them; texts the import
// takes come through whole and decoded.
TEST(WorkbookCellTexts, AreTakenUpToTheCapAndRefusedPastIt) {
    TempProgramFolder home;
    const QByteArray atCap(1024, 'x'), pastCap(1025, 'x');
    QByteArray wideAtCap;
    for (int i = 0; i < 1024; ++i)
        wideAtCap += "\xC3\xA9"; // é: two bytes, one character
    const QByteArray longShared = "<sst><si><t>short</t></si><si><t>" + pastCap + "</t></si></sst>";
    struct Case {
        const char* what;
        QByteArray rows;
        QByteArray shared;
        Failure failure;
        QString detail;
        QString d5; // the text of D5 when read
    } cases[] = {
        {"inline at the cap", "<row r=\"5\">" + InlineCell("D5", atCap) + "</row>", {}, Failure::None, "", atCap},
        {"inline past the cap", "<row r=\"5\">" + InlineCell("D5", pastCap) + "</row>", {}, Failure::TextTooLong,
         "D5", ""},
        {"characters, not bytes", "<row r=\"5\">" + InlineCell("D5", wideAtCap) + "</row>", {}, Failure::None, "",
         QString::fromUtf8(wideAtCap)},
        {"rich-text runs together", "<row r=\"5\"><c r=\"D5\" t=\"inlineStr\"><is><r><t>" + QByteArray(600, 'a') +
                                        "</t></r><r><t>" + QByteArray(600, 'b') + "</t></r></is></c></row>",
         {}, Failure::TextTooLong, "D5", ""},
        {"a text value", "<row r=\"5\"><c r=\"D5\" t=\"str\"><v>" + pastCap + "</v></c></row>", {},
         Failure::TextTooLong, "D5", ""},
        {"a number of 2,000 digits", "<row r=\"5\"><c r=\"D5\"><v>" + QByteArray(2000, '7') + "</v></c></row>", {},
         Failure::TextTooLong, "D5", ""},
        {"a long shared string in use", "<row r=\"5\"><c r=\"C5\" t=\"s\"><v>1</v></c></row>", longShared,
         Failure::TextTooLong, "C5", ""},
        {"a long shared string unused", "<row r=\"5\"><c r=\"D5\" t=\"s\"><v>0</v></c></row>", longShared,
         Failure::None, "", "short"},
        {"right of the columns read", "<row r=\"5\">" + InlineCell("U5", pastCap) + "</row>", {},
         Failure::ValueBeyond, "U5", ""},
        // A formula is not kept: its length does not count.
        {"a long formula", "<row r=\"5\"><c r=\"D5\"><f>" + QByteArray(5000, '1') + "</f><v>3</v></c></row>", {},
         Failure::None, "", "3"},
        {"entities and a character section",
         "<row r=\"5\"><c r=\"D5\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a&lt;b&amp;&#x4E2D;&#20013; "
         "<![CDATA[<x>]]]]></t></is></c></row>",
         {}, Failure::None, "", QString::fromUtf8("a<b&\xE4\xB8\xAD\xE4\xB8\xAD <x>]]")},
    };
    for (const Case& c : cases) {
        std::vector<workbook::RepeatedPart> parts = workbook::RepeatedBook({{SheetOf(c.rows)}});
        if (!c.shared.isEmpty()) parts.push_back({"xl/sharedStrings.xml", {{c.shared}}});
        ASSERT_TRUE(workbook::WriteRepeated(home.File("cap.xlsx"), parts, false));
        const XlsxRead read = ReadXlsxSheet(home.File("cap.xlsx"), WorkbookImportLimits());
        EXPECT_EQ(read.failure, c.failure) << c.what << ": " << read.detail.toStdString();
        EXPECT_EQ(read.detail, c.detail) << c.what;
        if (read.sheet) {
            EXPECT_EQ(read.sheet->Cell(5, 4), c.d5) << c.what;
        }
    }
}

// Whatever the parts unpack to, the read holds no more than the cells the
// import reads and texts within their budget: the largest workbook the
// import takes, cell texts just under the cap until their budget is
// spent, and more shared strings than cells.
enum class Budget { MostRecords, TextsUnderTheCap, SharedStrings };

std::vector<workbook::RepeatedPart> BudgetParts(Budget budget) {
    QByteArray head = workbook::kSheetHead;
    switch (budget) {
    case Budget::MostRecords: {
        // A record row of every column the import reads, for every record.
        for (int r = 1; r <= 4; ++r)
            workbook::HeadRow(r, head, MAX_LOGS, 17);
        QByteArray record = "<row><c><v>1</v></c><c t=\"inlineStr\"><is><t>2024-03-05</t></is></c><c><v>0.5</v></c>";
        for (int c = 0; c < 17; ++c)
            record += "<c><v>2" + QByteArray::number(c) + ".5</v></c>";
        record += "</row>";
        return workbook::RepeatedBook({{head}, {record, MAX_LOGS}, {workbook::kSheetTail}});
    }
    case Budget::TextsUnderTheCap: {
        for (int r = 1; r <= 4; ++r)
            workbook::HeadRow(r, head, 4000, 17);
        QByteArray row = "<row>";
        for (uint32_t c = 0; c < 20; ++c)
            row += "<c t=\"inlineStr\"><is><t>" + workbook::Letters(1000, c + 1) + "</t></is></c>";
        row += "</row>";
        return workbook::RepeatedBook({{head}, {row, 4000}, {workbook::kSheetTail}});
    }
    case Budget::SharedStrings: {
        std::vector<workbook::RepeatedPart> parts =
            workbook::RepeatedBook({{SheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")}});
        parts.push_back({"xl/sharedStrings.xml", {{"<sst>"}, {"<si/>", 3000000}, {"</sst>"}}});
        return parts;
    }
    }
    return {};
}

class WorkbookBudgets : public ::testing::TestWithParam<Budget> {};

TEST_P(WorkbookBudgets, TheWholeReadStaysWithinThem) {
    TempProgramFolder home;
    const QString path = home.File("budget.xlsx");
    ASSERT_TRUE(workbook::WriteRepeated(path, BudgetParts(GetParam()), true));
    const XlsxRead read = ReadWithinTheBound(path);
    switch (GetParam()) {
    case Budget::MostRecords:
        ASSERT_EQ(read.failure, Failure::None) << read.detail.toStdString();
        EXPECT_EQ(read.sheet->LastRow(), 4 + MAX_LOGS);
        EXPECT_EQ(read.sheet->Cell(4 + MAX_LOGS, 20), "216.5");
        break;
    case Budget::TextsUnderTheCap:
        EXPECT_EQ(read.failure, Failure::PartTooLarge);
        EXPECT_EQ(read.detail, "xl/worksheets/sheet1.xml");
        break;
    case Budget::SharedStrings:
        EXPECT_EQ(read.failure, Failure::PartTooLarge);
        EXPECT_EQ(read.detail, "xl/sharedStrings.xml");
        break;
    }
}

std::string BudgetName(const ::testing::TestParamInfo<Budget>& info) {
    switch (info.param) {
    case Budget::MostRecords:
        return "MostRecords";
    case Budget::TextsUnderTheCap:
        return "TextsUnderTheCap";
    case Budget::SharedStrings:
        return "SharedStrings";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Edges, WorkbookBudgets,
                         ::testing::Values(Budget::MostRecords, Budget::TextsUnderTheCap, Budget::SharedStrings),
                         BudgetName);

// A part that holds few elements in many bytes still moves the progress,
// chunk by chunk, up to the end.
TEST(WorkbookCellTexts, TheProgressMovesWithinOneLargePart) {
    TempProgramFolder home;
    QByteArray head;
    for (int r = 1; r <= 4; ++r)
        workbook::HeadRow(r, head, 1, 1);
    const std::vector<workbook::RepeatedPart> parts = workbook::RepeatedBook(
        {{QByteArray(workbook::kSheetHead) + head},
         {QByteArray(1 << 20, ' '), 12},
         {"<row r=\"5\">" + InlineCell("B5", "2024-03-05") + InlineCell("C5", "10:00:00") +
          "<c r=\"D5\"><v>21.5</v></c></row>" + workbook::kSheetTail}});
    ASSERT_TRUE(workbook::WriteRepeated(home.File("blanks.xlsx"), parts, true));
    std::vector<int> percents;
    XlsxProgress progress;
    progress.percent = [&](int percent) { percents.push_back(percent); };
    const XlsxRead read = ReadXlsxSheet(home.File("blanks.xlsx"), WorkbookImportLimits(), progress);
    ASSERT_EQ(read.failure, Failure::None) << read.detail.toStdString();
    EXPECT_EQ(ImportWorkbookRows(*read.sheet).values.size(), 1u);
    ASSERT_GE(percents.size(), 10u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_LT(percents[percents.size() / 2], 100);
}

} // namespace
