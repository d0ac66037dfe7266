// The data list pane in the started program: its columns before and after
// a fill, the cells of a data file, the comma option, and a list that keeps
// what it showed until it is filled again.

#include "display/DataListPane.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "display/LeftPanesFixture.h"
#include "display/RecordListModel.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Reads the titles from the model, not from the header widget, so they come in logical column
// order and any hidden column would be listed too. The number of titles follows columnCount(),
// which lets a test check the column count through the size of this list.
QStringList Titles(const QTableView* list) {
    QStringList titles;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        titles << list->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Takes the display text of each cell exactly as the model hands it out. Padding is kept, so the
// expected strings in the tests have to contain their leading spaces.
QStringList Row(const QTableView* list, int row) {
    QStringList cells;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        cells << list->model()->index(row, c).data().toString();
    return cells;
}

// Temperature (1 decimal), humidity (3), pressure (0), lux (4 decimals:
// shown without any).
const QByteArray kFourChannels =
    FixtureDataFile({{0, 1}, {1, 3}, {3, 0}, {4, 4}}, {{"20240131235959", {21.46f, 1.5f, 1013.4f, 7.6f}},
                                                       {"20240201000059", {-3.25f, 55.125f, 999.5f, 0.2f}},
                                                       {"20240201000159", {22.0f, 60.0f, 1000.0f, 12.0f}}});

// Before a fill there are the 3 fixed columns and 16 numbered channel columns, 19 in all, so
// column 18 is the last one.
TEST(DataListPane, ColumnsBeforeTheFirstFill) {
    StartedApp app;
    CDataListPane* pane = app.DataList();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Titles(pane->List()),
              QStringList({"SN", "DATE", "TIME", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th",
                           "9th", "10th", "11th", "12th", "13th", "14th", "15th", "16th"}));
    EXPECT_EQ(pane->List()->model()->rowCount(), 0);
    EXPECT_EQ(pane->List()->columnWidth(0), 50);
    EXPECT_EQ(pane->List()->columnWidth(1), 80);
    EXPECT_EQ(pane->List()->columnWidth(2), 70);
    EXPECT_EQ(pane->List()->columnWidth(18), 60);
    EXPECT_FALSE(pane->List()->horizontalHeader()->sectionsClickable());
}

TEST(DataListPane, CellsOfADataFileAndTheCommaOption) {
    StartedApp app;
    // The file has to be written before OpenLogfile can find it under the same name.
    app.WriteLogfile("F1_20240201_0001.qnda", kFourChannels);
    ASSERT_TRUE(app.OpenLogfile("F1_20240201_0001.qnda"));
    app.Frame()->OnLogDataList();
    CDataListPane* pane = app.Frame()->m_wndDataList;
    ASSERT_NE(pane, nullptr);
    const QTableView* list = pane->List();

    // After a fill the numbered titles give way to one column for each of the four channels,
    // titled with its unit.
    EXPECT_EQ(Titles(list), QStringList({"SN", "DATE", "TIME", "oC", "%RH", "mBar", "Lux"}));
    ASSERT_EQ(list->model()->rowCount(), 3);
    // Values with decimals are padded on the left to six characters: 21.46 at one decimal gives "
    // 21.5" and 1.5 at three gives " 1.500". Without decimals there is no padding, so 1013.4
    // becomes "1013", and the 4 decimals of the lux channel count as none, so 7.6 becomes "8".
    EXPECT_EQ(Row(list, 0), QStringList({"1", "2024-01-31", "23:59:59", "  21.5", " 1.500", "1013", "8"}));
    // -3.25 lies exactly between two tenths and is expected as -3.3, a rounding away from zero.
    EXPECT_EQ(Row(list, 1), QStringList({"2", "2024-02-01", "00:00:59", "  -3.3", "55.125", "1000", "0"}));
    EXPECT_EQ(list->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // A hidden channel keeps its column with empty cells; the comma option
    // shows the export text of each value.
    gInfo.CHSHOW[2] = 0;
    gInfo.m_bExcelComma = 1;
    // The changed settings reach the cells through this new fill. The list pointer taken before it
    // is used again below, so the fill must keep the same view.
    app.Frame()->OnLogDataList();
    EXPECT_EQ(Titles(list), QStringList({"SN", "DATE", "TIME", "oC", "%RH", "mBar", "Lux"}));
    // The comma form has no padding: "21,5" where the point form gave "  21.5". The empty text at
    // index 5 is the hidden pressure channel, and the lux value stays in its own column behind it.
    EXPECT_EQ(Row(list, 0), QStringList({"1", "2024-01-31", "23:59:59", "21,5", "1,500", "", "8"}));
    EXPECT_EQ(Row(list, 1), QStringList({"2", "2024-02-01", "00:00:59", "-3,3", "55,125", "", "0"}));
}

TEST(DataListPane, KeepsItsRowsAfterAZoomUntilFilledAgainAndClears) {
    StartedApp app;
    app.WriteLogfile("F1_20240201_0001.qnda", kFourChannels);
    ASSERT_TRUE(app.OpenLogfile("F1_20240201_0001.qnda"));
    app.Frame()->OnLogDataList();
    CDataListPane* pane = app.Frame()->m_wndDataList;
    // Copied as text before the zoom, so the later comparison does not depend on what the zoom
    // does to the global records.
    const QStringList before = Row(pane->List(), 2);

    // The end of the range is not included: records 1 to 2 leave one record, the second of the
    // file.
    app.Frame()->ZoomToRecords(1, 2);
    ASSERT_EQ(gInfo.LOGNUM, 1u);
    // LOGNUM is already 1 while the list still has 3 rows, so the rows must not be read live from
    // the global records.
    EXPECT_EQ(pane->List()->model()->rowCount(), 3);
    EXPECT_EQ(Row(pane->List(), 2), before);

    app.Frame()->OnLogDataList();
    ASSERT_EQ(pane->List()->model()->rowCount(), 1);
    // The serial number counts the rows shown, not the records of the file: the second record is
    // now number 1.
    EXPECT_EQ(Row(pane->List(), 0),
              QStringList({"1", "2024-02-01", "00:00:59", "  -3.3", "55.125", "1000", "0"}));

    // Clearing drops the rows but keeps the seven columns of the last fill and their widths; it
    // does not go back to the 19 columns of the start.
    pane->ClearRecordList();
    EXPECT_EQ(pane->List()->model()->rowCount(), 0);
    EXPECT_EQ(Titles(pane->List()).size(), 7);
    EXPECT_EQ(pane->List()->columnWidth(1), 80);
}

// Fills the global record table by hand with one channel more than the list has columns for.
// Channel c belongs in column 3 + c, so channel 15 takes the last column, 18, and channel 16 is
// left out.
TEST(DataListPane, ChannelWithoutUnitGetsItFromItsKindAndOnlySixteenColumns) {
    StartedApp app;
    CDataListPane* pane = app.DataList();
    gInfo.CHNUM = 17;
    gInfo.LOGNUM = 1;
    // Copies the 14 digits of the time stamp without a terminating zero.
    std::memcpy(gInfo.LOGTIME[0], "20240101000000", 14);
    for (int c = 0; c < 17; ++c) {
        gInfo.CHTYPES[c] = 0;
        gInfo.CHUNIT[c] = QStringLiteral("u%1").arg(c);
        gInfo.CHSHOW[c] = 1;
        gInfo.CHDECIMAL[c] = 1;
        gInfo.LOGDATA[0][c] = float(c);
    }
    // Only channel 5 loses its unit, and its kind differs from that of the others, so the title
    // expected below can come from nowhere but the kind.
    gInfo.CHUNIT[5].clear();
    gInfo.CHTYPES[5] = 1;
    pane->FillRecordList();
    const QStringList titles = Titles(pane->List());
    ASSERT_EQ(titles.size(), 19);
    EXPECT_EQ(titles[3 + 5], "%RH");
    // The unit found for the title is also written back to the global channel table, so filling
    // the list changes shared state.
    EXPECT_EQ(gInfo.CHUNIT[5], "%RH");
    EXPECT_EQ(titles[18], "u15");
    EXPECT_EQ(Row(pane->List(), 0)[18], "  15.0");
}

// With style 1 the list starts at y 430 and gets the rest of the pane's height, 800 - 430 = 370;
// with style 0 it fills the whole pane.
TEST(DataListPane, ListStartsBelowTheSidebarInTheNewUserInterface) {
    for (int style : {0, 1}) {
        StartedApp app(style);
        CDataListPane* pane = app.DataList();
        pane->resize(600, 800);
        EXPECT_EQ(pane->List()->geometry(), style ? QRect(0, 430, 600, 370) : QRect(0, 0, 600, 800)) << style;
    }
}

} // namespace
