/*
 * Checks the text side of the trace without a pane: titles, column widths, and how BuildTraceRows
 * cuts a frame into rows of three leading cells and 32 byte cells. Bytes and time are passed in,
 * which keeps the expected texts fixed.
 */
#include "link/TraceRows.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

std::vector<uint8_t> Bytes(int n) {
    std::vector<uint8_t> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[size_t(i)] = uint8_t(0xA0 + i);
    return b;
}

TEST(TraceRows, Titles) {
    const auto& t = SerialTraceTitles();
    EXPECT_EQ(t[0], "Time");
    EXPECT_EQ(t[1], "Type");
    EXPECT_EQ(t[2], "Total");
    EXPECT_EQ(t[3], "1");
    EXPECT_EQ(t[34], "32");
    EXPECT_EQ(SerialTraceColumnWidth(0), 80);
    EXPECT_EQ(SerialTraceColumnWidth(2), 60);
    EXPECT_EQ(SerialTraceColumnWidth(34), 32);
}

// The row count is n / 32 rounded up: 33 bytes give two rows with one byte in the second, 32 give
// one full row, and 0 gives none, so the loop skips the checks on rows[0].
TEST(TraceRows, RowsOfAFrame) {
    const QTime at(9, 5, 7, 42);
    auto b = Bytes(64);
    struct Case {
        bool read;
        int n;
        size_t rows;
        int cellsInLastRow;
    } cases[] = {
        {false, 20, 1, 20}, {true, 64, 2, 32}, {true, 33, 2, 1}, {false, 32, 1, 32}, {false, 0, 0, 0}};
    for (const Case& c : cases) {
        auto rows = BuildTraceRows(c.read, b.data(), c.n, at);
        ASSERT_EQ(rows.size(), c.rows) << c.n;
        if (rows.empty()) continue;
        // Hours, minutes and seconds are padded to two digits, milliseconds to three.
        EXPECT_EQ(rows[0][0], "09:05:07 042");
        EXPECT_EQ(rows[0][1], c.read ? "Read" : "Write");
        EXPECT_EQ(rows[0][2], QString::number(c.n));
        EXPECT_EQ(rows[0][3], "a0");
        for (size_t r = 1; r < rows.size(); ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_TRUE(rows[r][col].isEmpty());
        const TraceRow& last = rows.back();
        // Cells past the last byte must be empty strings, not "00".
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(last[3 + i].isEmpty(), i >= c.cellsInLastRow) << c.n << " cell " << i;
    }
    auto two = BuildTraceRows(true, b.data(), 64, at);
    EXPECT_EQ(two[1][3], "c0"); // byte 32 opens the second row
    EXPECT_EQ(two[1][34], "df");
    uint8_t ab = 0xAB;
    EXPECT_EQ(BuildTraceRows(true, &ab, 1, at)[0][3], "ab");
}

} // namespace
