// Spreadsheet data files of program mode 1500: the split rule, the rows
// read into the import table and the record table, the format errors, the
// pages the channel names make, and ".xls" workbooks of the same tables.

#include "records/SpreadSheet.h"
#include "SpreadsheetFixture.h"
#include "base/DateTimeText.h"
#include "base/GlobalInfo.h"
#include "XlsWriter.h"
#include "records/BiffWorkbook.h"
#include "records/SpreadsheetFile.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<QString> Fields(std::initializer_list<const char*> texts) {
    std::vector<QString> out;
    for (const char* t : texts)
        out.push_back(QString::fromUtf8(t));
    return out;
}

TEST(Spreadsheet, SplitLineKeepsInnerEmptyFieldsAndDropsAnEmptyTail) {
    struct Case {
        const char* line;
        std::vector<QString> fields;
    } cases[] = {
        {"", {}},
        {",", Fields({""})},
        {"a", Fields({"a"})},
        {"a,", Fields({"a"})},
        {"a,b", Fields({"a", "b"})},
        {"a,,b,", Fields({"a", "", "b"})},
        {",a", Fields({"", "a"})},
        {",,", Fields({"", ""})},
        {"a,b,,", Fields({"a", "b", ""})},
        {" 1 , 2 ", Fields({" 1 ", " 2 "})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLine(QString::fromUtf8(c.line)), c.fields) << c.line;
        const std::vector<std::string_view> bytes = SplitLine(std::string_view(c.line));
        ASSERT_EQ(bytes.size(), c.fields.size()) << c.line;
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(QString::fromUtf8(bytes[i].data(), qsizetype(bytes[i].size())), c.fields[i]);
    }
}

class SpreadsheetFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
        gInfo.m_bKeepChannelChoice = 0;
        gInfo.LOGNUM = 0;
        gInfo.CHNUM = 0;
    }
    void TearDown() override { gInfo.m_nLoggType = PROGRAM_MODE_NORMAL; }

    // Reads and applies the file; the message shown, empty when none.
    QString Open(const QByteArray& bytes) {
        home.Write("ST_1.csv", bytes);
        CSpreadSheet sheet(home.File("ST_1.csv"), ",", true);
        read = ReadSpreadsheetRows(sheet);
        return ApplySpreadsheetRead(*read, table);
    }

    TempProgramFolder home;
    IMPORT_TABLE table;
    std::unique_ptr<SpreadsheetRead> read;
};

TEST_F(SpreadsheetFileTest, OneThreeAndSixteenChannelsFillTheTablesAndPages) {
    struct Case {
        int channels;
        int pages;
    } cases[] = {{1, 1}, {3, 2}, {16, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        ASSERT_EQ(Open(SheetBytes(SheetOf(c.channels, 5))), "");
        EXPECT_EQ(read->outcome, SpreadsheetRead::Outcome::Loaded);
        EXPECT_EQ(gInfo.LOGNUM, 5u);
        EXPECT_EQ(gInfo.CHNUM, uint32_t(c.channels));
        EXPECT_EQ(gInfo.CHSHOWNUM, c.channels);
        EXPECT_EQ(gInfo.m_nFirstPagedChannel, 16 - c.channels);
        EXPECT_EQ(gInfo.m_deviceType, 225);
        EXPECT_STREQ(gInfo.m_deviceSN, "ST00012345");
        EXPECT_STREQ(gInfo.m_deviceName, "ST00012345");
        EXPECT_EQ(QByteArray(gInfo.LOGTIME[4], 14), "20240305100004");
        EXPECT_FLOAT_EQ(gInfo.LOGDATA[4][c.channels - 1], 4 + (c.channels - 1) / 10.0f);
        EXPECT_EQ(gInfo.CHNAME[0], "Temperature");
        EXPECT_EQ(gInfo.CHUNIT[0], "degC");
        EXPECT_EQ(gInfo.CHTITLE[c.channels - 1], c.channels % 2 ? "degC" : "%RH");
        EXPECT_EQ(gInfo.CHDECIMAL[0], 2);
        EXPECT_EQ(gInfo.CHSHOW[c.channels], 0);
        EXPECT_EQ(gInfo.m_nChartPages, c.pages);
        EXPECT_EQ(gInfo.PAGECHNUM[0], (c.channels + 1) / 2);

        // The raw columns: header, row 5, both channel blocks, data rows.
        EXPECT_EQ(table.header.size(), 7);
        EXPECT_EQ(table.header[5], "ST00012345");
        EXPECT_EQ(table.row5, QStringList({"Start", "Stop", "Count", "Mode"}));
        EXPECT_EQ(table.text[0][c.channels - 1], QString::number(c.channels));
        EXPECT_EQ(table.text[2][0], "Probe1");
        EXPECT_EQ(table.text[10][0], "g");
        EXPECT_EQ(table.text[11][c.channels - 1], QString("low%1").arg(c.channels));
        EXPECT_EQ(table.text[13][0], "off1");
        EXPECT_EQ(table.RowCount(), 5u);
        EXPECT_EQ(table.RecordText(1, 2), "2024-03-05");
        EXPECT_EQ(table.ValueText(c.channels - 1, 4), QString::number(4 + (c.channels - 1) / 10.0));
        EXPECT_EQ(table.ValueText(c.channels, 4), "");
    }
    // Every read leaves a copy of all lines beside the file.
    EXPECT_EQ(home.Read("ST_1.csv.bak"), SheetBytes(SheetOf(16, 5)));
}

TEST_F(SpreadsheetFileTest, EachFormatErrorNamesItsRowAndKeepsTheShownData) {
    ASSERT_EQ(Open(SheetBytes(SheetOf(2, 3))), "");
    const QByteArray good = SheetBytes(SheetOf(3, 4));
    auto withRow = [&](int row, const QByteArray& text) {
        QList<QByteArray> rows = good.split('\n');
        rows[row - 1] = text + '\r';
        return rows.join('\n');
    };
    const QString prefix = "The file format is incorrect,please check";
    struct Case {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {withRow(2, "a,b,c,d,e,SN,"), prefix + " Line:2 ."},
        {withRow(5, "a,b,c,"), prefix + " Line:5 .."},
        // Three channels: the data rows begin at row 18.
        {withRow(19, "2,2024-03-05,10:00:01,1,2,"), prefix + " Line:19 ....."},
        {QByteArray(), prefix + " Line:2 ."}, // an empty (or unreadable) file
        // No channel rows, but data: no channels to show.
        {SheetBytes(SheetOf(0, 2)), "The file format is incorrect, and the number of channels cannot be 0."},
    };
    for (const Case& c : cases) {
        table.text[1][0] = "shown";
        EXPECT_EQ(Open(c.bytes), c.message);
        EXPECT_EQ(table.text[1][0], "shown"); // the shown data keep their names and units
        EXPECT_EQ(gInfo.LOGNUM, 3u);
        EXPECT_EQ(gInfo.CHNUM, 2u);
        EXPECT_EQ(gInfo.m_nFirstPagedChannel, 14);
    }
    // A missing file reads as a file without rows.
    CSpreadSheet missing(home.File("none.csv"), ",", true);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.LastError(), "Error in opening file\n");
    EXPECT_FALSE(QFile::exists(home.File("none.csv.bak")));
}

TEST_F(SpreadsheetFileTest, ChannelBlockEndsAtAZeroOrTextNumber) {
    for (const char* end : {"0,x,", "abc,x,", ","}) {
        SheetSpec s = SheetOf(3, 2);
        QList<QByteArray> rows = SheetBytes(s).split('\n');
        rows[9] = QByteArray(end) + '\r'; // row 10: the third channel row
        // The block now has two channels; the rows after it shift by one.
        QByteArray bytes = rows.join('\n');
        Open(bytes);
        EXPECT_EQ(read->channels, 2) << end;
    }
}

TEST_F(SpreadsheetFileTest, PlaceholderAndEmptyFiles) {
    // One record of zeros: a record count of 1 and nothing to plot.
    ASSERT_EQ(Open(SheetBytes(SheetOf(2, 3))), "");
    SheetSpec zero = SheetOf(2, 1);
    zero.records[0] = {"2024-03-05", "10:00:00", "0", "0"};
    zero.names = QStringList{"T", "T"};
    EXPECT_EQ(Open(SheetBytes(zero)), "");
    EXPECT_EQ(read->outcome, SpreadsheetRead::Outcome::Placeholder);
    EXPECT_EQ(gInfo.LOGNUM, 1u);
    EXPECT_EQ(gInfo.CHNAME[1], "T");
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], 0.0f);

    // No data rows: an empty table.
    EXPECT_EQ(Open(SheetBytes(SheetOf(2, 0))), "");
    EXPECT_EQ(read->outcome, SpreadsheetRead::Outcome::NothingLoaded);
    EXPECT_EQ(gInfo.LOGNUM, 0u);
}

TEST_F(SpreadsheetFileTest, QuotedRowsAndTimesAsTheLooseParserReadsThem) {
    SheetSpec s = SheetOf(1, 4);
    s.records[0][0] = "2024-3-5";
    s.records[1] = {"2024-03-05", "7:08:09", "1.5"};
    s.records[2] = {"2024-00-00", "10:00:00", "-2.25e1"};
    s.records[3] = {"2024-02-30", "10:00:00", " 7x"};
    QByteArray bytes = SheetBytes(s);
    bytes.replace("4,2024-02-30,10:00:00, 7x,", "\"4,2024-02-30,10:00:00, 7x,\"");
    ASSERT_EQ(Open(bytes), "");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[0], 14), "20240305100000");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[1], 14), "20240305070809");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[2], 14), "20150101100000"); // day 0: 2015-01-01
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[1][0], 1.5f);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[2][0], -22.5f);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[3][0], 7.0f); // read as far as it parses
    // An impossible date is the zero time.
    EXPECT_EQ(SpreadsheetTimeText("2024-02-30", "10:00:00"), FormatTimeText(CTime(0)));
    EXPECT_EQ(SpreadsheetTimeText("2024-3-5", "1:2:3"), "2024-03-05 01:02:03");
}

// Calls visit on each field a read leaves shown: the channels, the
// statistics and the pages (the record table goes apart).
template <typename Visit> void VisitShownFields(Visit visit) {
    visit(gInfo.LOGNUM), visit(gInfo.CHNUM), visit(gInfo.CHSHOWNUM), visit(gInfo.CHSHOW), visit(gInfo.CHTYPES);
    visit(gInfo.CHDECIMAL), visit(gInfo.CHMAX), visit(gInfo.CHMIN), visit(gInfo.CHAVG), visit(gInfo.DIAGRAMMODE);
    visit(gInfo.CHAXISMAX), visit(gInfo.CHAXISMIN), visit(gInfo.CHAXISSTEP), visit(gInfo.m_nChartPages);
    visit(gInfo.PAGECHANNELS), visit(gInfo.PAGECHNUM), visit(gInfo.PAGEAXISMAX), visit(gInfo.PAGEAXISMIN);
    visit(gInfo.PAGEAXISSTEP), visit(gInfo.m_nFirstPagedChannel), visit(gInfo.m_deviceType);
    visit(gInfo.m_nLoadedMark), visit(gInfo.m_deviceSN), visit(gInfo.m_deviceName);
}

// Forgets what the last read showed, so the next one starts alike.
void ForgetShown() {
    VisitShownFields([](auto& field) { std::memset(static_cast<void*>(&field), 0, sizeof field); });
    for (int c = 0; c < MAX_CHANNELS; ++c)
        gInfo.CHNAME[c] = gInfo.CHUNIT[c] = gInfo.CHTITLE[c] = QString();
}

// What a read leaves shown, as text.
QStringList ShownState() {
    QStringList out;
    VisitShownFields([&out](const auto& field) {
        out << QByteArray(reinterpret_cast<const char*>(&field), sizeof field).toHex();
    });
    for (uint32_t r = 0; r < gInfo.LOGNUM; ++r)
        out << QByteArray(gInfo.LOGTIME[r], 14) + ' ' +
                   QByteArray(reinterpret_cast<const char*>(gInfo.LOGDATA[r]), sizeof gInfo.LOGDATA[r]).toHex();
    for (int c = 0; c < MAX_CHANNELS; ++c)
        out << gInfo.CHNAME[c] + '|' + gInfo.CHUNIT[c] + '|' + gInfo.CHTITLE[c];
    return out;
}

// The columns of an import table that a read keeps for the file's
// channels, as text: the head rows, both channel blocks and the data rows.
// (The second block's reading goes on until a row has fewer than three
// fields; a sheet cannot say where the station ended a row, so in a
// workbook it may run on into the slots of channels the file does not
// have, which nothing shows.)
QStringList ImportColumns(const IMPORT_TABLE& t) {
    QStringList out = t.header + t.row5;
    for (const auto& row : t.text)
        for (int c = 0; c < t.channelCount; ++c)
            out << row[c];
    for (size_t r = 0; r < t.RowCount(); ++r) {
        for (int c = 0; c < 3; ++c)
            out << t.RecordText(c, r);
        for (int c = 0; c <= t.channelCount; ++c)
            out << t.ValueText(c, r);
    }
    return out;
}

// The text with its row-th line (1-based) replaced.
QByteArray WithLine(const QByteArray& text, int row, const QByteArray& line) {
    QList<QByteArray> rows = text.split('\n');
    rows[row - 1] = line + '\r';
    return rows.join('\n');
}

// Whole numbers and decimals of every kind a sheet shows, a later day, and
// (with date cells) a cell holding date and time with no time cell beside.
void MixedValues(SheetSpec& spec, bool dateCells) {
    const char* values[] = {"20.5", "-2.25", "1000000", "0.001", "-7", "0", "123456.789", "3"};
    const size_t n = size_t(spec.names.size());
    for (size_t r = 0; r < spec.records.size(); ++r)
        spec.records[r][2 + r % n] = values[r % 8];
    spec.records[3][0] = "2024-03-06";
    if (dateCells) {
        spec.records[5][0] = "2024-03-06 23:59:58";
        spec.records[5][1] = "";
    }
}

// A table opens alike from its comma-separated text and from a workbook of
// the same table, whichever of the names the program reads its sheet has:
// the same records and shown fields, or the same refusal.
TEST_F(SpreadsheetFileTest, AWorkbookAndTheTextOfTheSameTableOpenAlike) {
    const QString format = "The file format is incorrect,please check";
    struct Case {
        const char* name;
        int channels, records; // -1 channels: an empty file
        bool dateCells;        // date and time cells, or the texts of dates and times
        void (*edit)(SheetSpec&, bool dateCells);
        std::vector<std::pair<int, QByteArray>> lines; // lines replaced in the text
        bool blankCells;       // empty fields written as cells that show nothing
        QString sheet;         // the sheet that holds the table
        QString message;       // empty when the table opens
    } cases[] = {
        {"one channel, date and time cells", 1, 30, true, MixedValues, {}, false, "ST_1", ""},
        {"four channels, two pages, date texts", 4, 120, false, MixedValues, {}, false, "st_1", ""},
        {"sixteen channels, two pages, date and time cells", 16, 60, true, MixedValues, {}, false, "ST_1", ""},
        // A sensor that gave nothing: the line ends "...,50.8,,", and no
        // cell of the workbook's row holds the third channel.
        {"three channels, the third empty in line 22", 3, 8, true,
         [](SheetSpec& s, bool) {
             s.records[4] = {"2024-05-01", "08:04:00", "20.4", "50.8", ""};
             s.records[6][3] = s.records[6][4] = "";
         },
         {}, false, "Sheet1", ""},
        // No row of the sheet reaches the last channel's column.
        {"sixteen channels, the last empty in every line", 16, 5, true,
         [](SheetSpec& s, bool) {
             for (auto& r : s.records)
                 r[17] = "";
         },
         {}, false, "ST_1.csv", ""},
        {"the same with its empty cells written", 16, 5, true,
         [](SheetSpec& s, bool) {
             for (auto& r : s.records)
                 r[17] = "";
         },
         {}, true, "Sheet1", ""},
        {"rows 2 and 5 end with an empty field", 2, 4, true, nullptr,
         {{2, "Model,Site,Version,Port,Interval,ST00012345,,"}, {5, "Start,Stop,Count,,"}}, false, "ST_1", ""},
        {"an empty line among the data lines", 2, 6, true, nullptr, {{18, ""}}, false, "ST_1",
         format + " Line:18 ....."},
        {"no channel rows", 0, 2, true, nullptr, {}, false, "Sheet1",
         "The file format is incorrect, and the number of channels cannot be 0."},
        {"an empty file", -1, 0, true, nullptr, {}, false, "ST_1", format + " Line:2 ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSpec spec = SheetOf(std::max(c.channels, 0), c.records);
        if (c.edit) c.edit(spec, c.dateCells);
        QByteArray text = c.channels < 0 ? QByteArray() : SheetBytes(spec);
        for (const auto& [row, line] : c.lines)
            text = WithLine(text, row, line);
        const int firstDataRow = 12 + 2 * std::max(c.channels, 0);
        const XlsRows rows = XlsRowsOfText(text, firstDataRow, c.dateCells, WorkbookNumberText, c.blankCells);
        // The sheet is found by its name, not by its place.
        XlsSheets sheets = {{"Notes", {{XlsText("not this one")}}}, {c.sheet, rows}};
        if (c.sheet != "Sheet1") sheets.push_back({"Sheet1", {{XlsText("nor this one")}}});
        ASSERT_EQ(WriteXls(home.File("ST_1.xls"), sheets), "");

        ForgetShown();
        table.Clear();
        EXPECT_EQ(Open(text), c.message);
        const QStringList fromText = ShownState();
        const QStringList textColumns = ImportColumns(table);
        if (c.message.isEmpty()) {
            EXPECT_EQ(read->outcome, SpreadsheetRead::Outcome::Loaded);
            EXPECT_EQ(gInfo.LOGNUM, uint32_t(c.records));
        }

        ForgetShown();
        table.Clear();
        CSpreadSheet sheet(home.File("ST_1.xls"), "ST_1", true);
        read = ReadSpreadsheetRows(sheet);
        EXPECT_EQ(ApplySpreadsheetRead(*read, table), c.message);
        EXPECT_EQ(ShownState(), fromText);
        EXPECT_EQ(ImportColumns(table), textColumns);
    }
    // The values as the sheet shows them, and the empty channel as 0.
    Open(SheetBytes([] {
        SheetSpec s = SheetOf(3, 8);
        MixedValues(s, true);
        s.records[4] = {"2024-05-01", "08:04:00", "20.4", "50.8", ""};
        return s;
    }()));
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], 20.5f);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[3], 14), "20240306100003");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[5], 14), "20240306235958");
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[4][1], 50.8f);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[4][2], 0.0f);
    // A workbook is never written to, nor backed up beside.
    EXPECT_FALSE(QFile::exists(home.File("ST_1.xls.bak")));
}

TEST(WorkbookSheet, TheSheetNamedAfterTheFileElseSheet1) {
    struct Case {
        QStringList sheets;
        const char* named;
        int chosen;
    } cases[] = {
        {{"ST_12"}, "ST_12", 0},
        {{"Notes", "st_12"}, "ST_12", 1},         // without regard to case
        {{"Sheet1", "ST_12"}, "ST_12", 1},        // the file's name before Sheet1
        {{"Sheet1", "ST_12.csv"}, "ST_12", 1},    // as a converter names it
        {{"ST_12.CSV", "ST_12"}, "ST_12", 1},     // the file's own name first
        {{"Notes", "SHEET1", "Data"}, "ST_12", 1},
        {{"ST_12.xls", "ST_12.txt"}, "ST_12", -1}, // no other name counts
        {{"ST_1", "ST_123", " ST_12"}, "ST_12", -1},
        {{"Notes", "Data"}, "Sheet1", -1},
        {{}, "ST_12", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkbookSheetChoice(c.sheets, c.named), c.chosen) << c.sheets.join('|').toStdString();
}

TEST_F(SpreadsheetFileTest, CellsShowTheirTextsAndRowsReachTheSheetsLastColumn) {
    struct Case {
        double value;
        const char* shown;
    } numbers[] = {{25.0, "25"},          {-0.0, "0"},        {0.1, "0.1"},
                   {20.5, "20.5"},        {-2.25, "-2.25"},   {1234567.0, "1234567"},
                   {0.30000000000000004, "0.30000000000000004"}, {1e20, "1e+20"},
                   {-2.5e-7, "-2.5e-07"}, {123456.789, "123456.789"}};
    for (const Case& n : numbers)
        EXPECT_EQ(WorkbookNumberText(n.value), n.shown) << n.shown;

    const XlsCell blank{XlsCell::Blank, QString(), 0};
    XlsRows rows = {
        {XlsText("a,b"), XlsCell(), XlsNumber(1.5), XlsCell()},
        {XlsCell(), XlsCell(), XlsCell(), XlsCell(), blank}, // the sheet's last column
        {XlsDate("2024-03-05"), XlsTime("07:08:09"), XlsDateTime("2024-03-05 07:08:09"), XlsText("2024-3-5")},
        {XlsCell(), XlsText("x")},
        {blank, blank},
    };
    ASSERT_EQ(WriteXls(home.File("cells.xls"), {{"Cells", rows}}), "");
    CSpreadSheet sheet(home.File("cells.xls"), "cells", false); // the name in any case
    ASSERT_TRUE(sheet.IsOpen());
    EXPECT_EQ(sheet.TotalRows(), 4); // the row at the end shows nothing
    QStringList values;
    ASSERT_TRUE(sheet.ReadRow(values, 1));
    EXPECT_EQ(values, QStringList({"a,b", "", "1.5", "", ""})); // a comma stays inside its cell
    ASSERT_TRUE(sheet.ReadRow(values, 2));
    EXPECT_EQ(values, QStringList()); // a row that shows nothing is an empty line
    ASSERT_TRUE(sheet.ReadRow(values, 3));
    EXPECT_EQ(values, QStringList({"2024-03-05", "07:08:09", "2024-03-05 07:08:09", "2024-3-5", ""}));
    std::vector<std::string_view> fields;
    sheet.RowFields(4, fields);
    EXPECT_EQ(fields, std::vector<std::string_view>({"", "x", "", "", ""}));
    QString cell;
    ASSERT_TRUE(sheet.ReadCell(cell, 2, 4));
    EXPECT_EQ(cell, "x");
    EXPECT_FALSE(sheet.ReadRow(values, 5));
    EXPECT_FALSE(sheet.Commit()); // read only
    EXPECT_EQ(sheet.LastError(), "Error writing file\n");
}

TEST_F(SpreadsheetFileTest, AWorkbookThatCannotBeReadIsRefusedWithItsReason) {
    const SheetSpec spec = SheetOf(2, 4);
    const QByteArray text = SheetBytes(spec);
    ASSERT_EQ(WriteXls(home.File("good.xls"), {{"ST_1", XlsRowsOfText(text, 16, true, WorkbookNumberText)}}), "");
    const QByteArray good = home.Read("good.xls");
    ASSERT_GT(good.size(), 1024);
    ASSERT_EQ(WriteXls(home.File("others.xls"), {{"ST_1.xls", {{XlsText("x")}}}, {"Sheet2", {{XlsText("y")}}}}),
              "");
    const QByteArray others = home.Read("others.xls");
    XlsSheets twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back({QString("S%1").arg(i), {{XlsNumber(i)}}});
    ASSERT_EQ(WriteXls(home.File("dozen.xls"), twelve), "");
    const QByteArray dozen = home.Read("dozen.xls");
    // A workbook encrypted with a password carries a FILEPASS record: the
    // write-access record of the same length becomes one.
    QByteArray locked = good;
    const qsizetype writeAccess = locked.indexOf(QByteArray::fromHex("5c007000"));
    ASSERT_GT(writeAccess, 0);
    locked[writeAccess] = char(0x2F);
    // Claims that would make the library read past what the file holds.
    auto patched = [&good](qsizetype at, const char* hex) {
        QByteArray b = good;
        const QByteArray bytes = QByteArray::fromHex(hex);
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const qsizetype directory = (qsizetype(uint8_t(good[0x30])) + 1) * 512; // the first directory sector
    auto record = [&good](uint16_t id) { // the first of its kind; the stream starts at sector 0
        qsizetype at = 512;
        while (at + 4 < good.size() && (uint8_t(good[at]) | uint8_t(good[at + 1]) << 8) != id)
            at += 4 + (uint8_t(good[at + 2]) | uint8_t(good[at + 3]) << 8);
        return at;
    };
    const qsizetype sst = record(0x00FC), format = record(0x041E);
    ASSERT_LT(sst + 12, good.size());
    ASSERT_LT(format + 12, good.size());
    QByteArray random(6000, '\0');
    uint32_t seed = 12345;
    for (char& b : random)
        b = char((seed = seed * 1103515245u + 12345u) >> 24);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* sheet;
        QString reason;
    } cases[] = {
        {"tab-separated text", "Logger Name\tST00012345\r\nSN\tDATE\tTIME\tCH1\r\n1\t2024-03-05\t10:00:00\t20.5\r\n",
         "ST_1", "It is not an Excel 97-2003 workbook."},
        {"another sheet's name", good, "Sheet1", "It has no sheet named \"Sheet1\". Its sheets: \"ST_1\"."},
        {"neither the file's sheet nor Sheet1", others, "ST_1",
         "It has no sheet named \"ST_1\" or \"Sheet1\". Its sheets: \"ST_1.xls\", \"Sheet2\"."},
        {"a dozen other sheets", dozen, "ST_1",
         "It has no sheet named \"ST_1\" or \"Sheet1\". Its sheets: \"S1\", \"S2\", \"S3\", \"S4\", "
         "\"S5\", \"S6\", \"S7\", \"S8\", \"S9\", \"S10\", ..."},
        {"cut short", good.left(good.size() / 2), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"only its start", good.left(300), "ST_1", "It is damaged, incomplete or larger than the program reads."},
        {"a password", locked, "ST_1", "It is protected by a password."},
        {"random bytes", random, "ST_1", "It is not an Excel 97-2003 workbook."},
        {"random bytes behind a workbook's signature", good.left(8) + random, "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"a table sector beyond the count", patched(0x4C + 4 * 30, "06000000"), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"an entry name longer than its place", patched(directory + 0x40, "0040"), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"a record longer than the stream", patched(512 + 2, "ffff"), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"a shared string longer than its table", patched(sst + 12, "ffff01"), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
        {"a number format longer than its record", patched(format + 6, "07fcff"), "ST_1",
         "It is damaged, incomplete or larger than the program reads."},
    };
    ASSERT_EQ(Open(text), "");
    const QStringList shown = ShownState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home.Write("ST_1.xls", c.bytes);
        table.text[1][0] = "shown";
        CSpreadSheet sheet(home.File("ST_1.xls"), c.sheet, true);
        EXPECT_FALSE(sheet.IsOpen());
        read = ReadSpreadsheetRows(sheet);
        EXPECT_EQ(read->outcome, SpreadsheetRead::Outcome::Refused);
        EXPECT_EQ(ApplySpreadsheetRead(*read, table),
                  "The workbook was not read: " + QDir::toNativeSeparators(home.File("ST_1.xls")) + '\n' + c.reason);
        // Nothing is opened: the shown data and the import table stay.
        EXPECT_EQ(ShownState(), shown);
        EXPECT_EQ(table.text[1][0], "shown");
        EXPECT_EQ(home.Read("ST_1.xls"), c.bytes); // never written to
        EXPECT_FALSE(QFile::exists(home.File("ST_1.xls.bak")));
    }
    // A missing workbook cannot be opened.
    CSpreadSheet missing(home.File("none.xls"), "none", true);
    EXPECT_EQ(missing.LastError(), "Error in opening file\n");
    EXPECT_EQ(ApplySpreadsheetRead(*ReadSpreadsheetRows(missing), table),
              "The workbook was not read: " + QDir::toNativeSeparators(home.File("none.xls")) +
                  "\nIt cannot be opened.");
}

TEST(WorkbookContainer, SizesTheLibraryWouldAllocateForAreRefusedBeforeItReads) {
    TempProgramFolder home;
    // Three sheets that each claim 65536 rows by 256 columns in a few
    // kilobytes: the library would keep 50 million cells.
    XlsRows far = {{XlsNumber(1)}};
    far.resize(65536);
    far.back().resize(256);
    far.back().back() = XlsNumber(2);
    ASSERT_EQ(WriteXls(home.File("far.xls"), {{"A", far}, {"B", far}, {"C", far}}), "");
    EXPECT_LT(home.Read("far.xls").size(), 100000);
    EXPECT_EQ(CheckWorkbookContainer(home.Read("far.xls")), WorkbookRefusal::Damaged);
    CSpreadSheet sheet(home.File("far.xls"), "A", false);
    EXPECT_EQ(sheet.Refusal(), WorkbookRefusal::Damaged);
    // One such sheet of the program's own width is read.
    XlsRows wide = {{XlsNumber(1)}};
    wide.resize(65536);
    wide.back().resize(19);
    wide.back().back() = XlsNumber(2);
    ASSERT_EQ(WriteXls(home.File("wide.xls"), {{"A", wide}}), "");
    EXPECT_EQ(CheckWorkbookContainer(home.Read("wide.xls")), WorkbookRefusal::None);
    CSpreadSheet read(home.File("wide.xls"), "A", false);
    EXPECT_EQ(read.TotalRows(), 65536);
    EXPECT_EQ(read.RowBytes(65536), std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" "2\0", 20));
}

} // namespace
