// The window-free rules of the left panes: cell texts of the data list,
// export values, sorting and grouping of data file names, sidebar fonts.

#include "base/GlobalInfo.h"
#include "display/FileListing.h"
#include "display/RecordListSnapshot.h"
#include "display/SidebarRules.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

// Export texts start with a tab and use a comma; list texts keep the full stop and are padded to
// six characters, but a longer value such as 1234.568 is not cut. Decimals of 5 or -1 are treated
// like 0.
TEST(PanesCore, ExportValueWithCommaAndListValueFormats) {
    // Whatever the user's locale, a full stop is written and then replaced.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        float value;
        int decimals;
        const char* exportText;
        const char* listText;
    };
    const Case cases[] = {
        {21.46f, 1, "\t21,5", "  21.5"},  {21.46f, 0, "\t21", "21"},
        {-3.25f, 2, "\t-3,25", " -3.25"}, {7.0f, 5, "\t7", "7"},
        {1.5f, 3, "\t1,500", " 1.500"},   {1234.5678f, 3, "\t1234,568", "1234.568"},
        {0.4f, -1, "\t0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatExportValue(c.value, c.decimals), c.exportText) << c.value << " " << c.decimals;
        EXPECT_EQ(FormatListValue(c.value, c.decimals), c.listText) << c.value << " " << c.decimals;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(PanesCore, CellsOfASnapshotAndCutTimes) {
    RecordListSnapshot s;
    s.titles = {"SN", "DATE", "TIME", "oC"};
    s.records = 2;
    s.channels = 1;
    s.shown[0] = 1;
    s.decimals[0] = 2;
    // Two stamps of 14 digits lie end to end without a separator or closing zero, so record 1
    // starts at byte 14.
    s.times.assign(28, '\0');
    std::memcpy(s.times.data(), "20240131235959", 14);
    std::memcpy(s.times.data() + 14, "202402", 6); // cut short by zero bytes
    s.values = {1.5f, 2.0f};
    EXPECT_EQ(RecordCellText(s, 0, 0), "1");
    EXPECT_EQ(RecordCellText(s, 0, 1), "2024-01-31");
    EXPECT_EQ(RecordCellText(s, 0, 2), "23:59:59");
    EXPECT_EQ(RecordCellText(s, 0, 3), "  1.50");
    // The dashes are placed even where digits are missing, while a time without any digits gives
    // an empty text.
    EXPECT_EQ(RecordCellText(s, 1, 1), "2024-02-");
    EXPECT_EQ(RecordCellText(s, 1, 2), "");
    // A record or column past the end gives an empty text instead of reading outside the vectors.
    EXPECT_EQ(RecordCellText(s, 2, 0), "");
    EXPECT_EQ(RecordCellText(s, 0, 4), "");
}

TEST(PanesCore, NamesSortWithoutCaseAndGroupWithCase) {
    QStringList names = {"b_20240101_0000.qnda",
                         "A1_20240102_0000.qnda",
                         "a1_20240101_0000.qnda",
                         "a1_20240102_0000.qnda",
                         "a_b.qnda",
                         "a_.qnda"};
    SortFileNames(names);
    EXPECT_EQ(names, QStringList({"a1_20240101_0000.qnda", "A1_20240102_0000.qnda", "a1_20240102_0000.qnda",
                                  "a_.qnda", "a_b.qnda", "b_20240101_0000.qnda"}));
    // Only neighbours with exactly the same prefix are joined. "A1" sorts between the two "a1"
    // names, so "a1" appears as two groups of one file each.
    const std::vector<FileGroup> groups = GroupFileNames(names);
    QStringList texts;
    for (const FileGroup& g : groups)
        texts << g.text + ":" + QString::number(g.files.size());
    EXPECT_EQ(texts, QStringList({"a1:1", "A1:1", "a1:1", "a:1", "b:1"}));

    const QString longSerial = QString(300, 'S') + "_20240101.qnda";
    // A group text is cut to 255 characters, here from a prefix of 300.
    EXPECT_EQ(GroupFileNames({longSerial})[0].text, QString(255, 'S'));
}

TEST(PanesCore, SidebarFontByPaneLanguageAndScale) {
    struct Case {
        int pane, language;
        double scale, points;
    };
    // The points fall as the scale rises: the file list in language 1 goes from 11.5 at 0.75
    // through 10 at 1.0 and 1.25 to 9 at 1.5.
    const Case cases[] = {
        {PANE_DATA_LIST, 1, 1.0, 11.5}, {PANE_QUERY, 0, 1.5, 10.8},   {PANE_FILE_LIST, 1, 1.5, 9},
        {PANE_FILE_LIST, 1, 1.25, 10},  {PANE_FILE_LIST, 1, 1.0, 10}, {PANE_FILE_LIST, 1, 0.75, 11.5},
        {PANE_FILE_LIST, 0, 1.5, 8},    {PANE_FILE_LIST, 2, 1.0, 9},  {PANE_FILE_LIST, 0, 0.75, 10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SidebarFontPoints(c.pane, c.language, c.scale), c.points)
            << c.pane << c.language << c.scale;
}

} // namespace
