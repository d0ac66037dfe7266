// Spreadsheet data files of program mode 1500: the split rule, the rows
// read into the import table and the record table, the format errors, and
// the pages the channel names make.

#include "records/SpreadSheet.h"
#include "SpreadsheetFixture.h"
#include "base/DateTimeText.h"
#include "base/GlobalInfo.h"
#include "records/SpreadsheetFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(table.text[1][0], "0"); // the import table is emptied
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

TEST_F(SpreadsheetFileTest, AWorkbookNameIsNotRead) {
    home.Write("ST_1.xls", SheetBytes(SheetOf(1, 2)));
    CSpreadSheet sheet(home.File("ST_1.xls"), "ST_1", true);
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_EQ(sheet.LastError(), "Error in opening file\n");
    EXPECT_EQ(ReadSpreadsheetRows(sheet)->message, " Line:2 .");
}

} // namespace
