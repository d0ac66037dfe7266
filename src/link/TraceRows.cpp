/*
 * Turns one frame into the text cells of the serial trace and supplies the column titles and
 * widths. The first row of a frame carries its time, direction and byte count in columns 0 to 2;
 * later rows leave these empty. The bytes fill the columns after them in order.
 */
#include "link/TraceRows.h"

#include "base/TextLookup.h"

namespace {

std::array<QString, TRACE_COLUMNS> MakeTitles() {
    std::array<QString, TRACE_COLUMNS> titles;
    titles[0] = GetMsgBoxText("51911", QStringLiteral("Time"));
    titles[1] = GetMsgBoxText("51912", QStringLiteral("Type"));
    titles[2] = GetMsgBoxText("51913", QStringLiteral("Total"));
    // Byte titles count from 1: i = 1 lands in column 3 and i = 32 in column 34, the last one.
    for (int i = 1; i <= TRACE_BYTES_PER_ROW; ++i)
        titles[TRACE_FIRST_BYTE_COLUMN - 1 + i] = QString::number(i);
    return titles;
}

// Filled during static initialisation, like the program's other column tables.
[[maybe_unused]] const std::array<QString, TRACE_COLUMNS>& g_titles = SerialTraceTitles();

} // namespace

const std::array<QString, TRACE_COLUMNS>& SerialTraceTitles() {
    static const std::array<QString, TRACE_COLUMNS> titles = MakeTitles();
    return titles;
}

int SerialTraceColumnWidth(int column) {
    if (column == 0) return 80;
    if (column < TRACE_FIRST_BYTE_COLUMN) return 60;
    return 32;
}

QString TraceTimeText(const QTime& time) {
    return QString::asprintf("%02d:%02d:%02d %03d", time.hour(), time.minute(), time.second(), time.msec());
}

std::vector<TraceRow> BuildTraceRows(bool read, const uint8_t* bytes, int n, const QTime& time) {
    std::vector<TraceRow> rows;
    for (int start = 0; start < n; start += TRACE_BYTES_PER_ROW) {
        TraceRow row;
        if (start == 0) {
            row[0] = TraceTimeText(time);
            // Fixed texts, never taken from the language file.
            row[1] = read ? QStringLiteral("Read") : QStringLiteral("Write");
            row[2] = QString::number(n);
        }
        // A 40-byte frame gives two rows: byte 32 opens the second at column 3, and its columns 11
        // to 34 stay empty.
        for (int i = start; i < n && i < start + TRACE_BYTES_PER_ROW; ++i)
            row[TRACE_FIRST_BYTE_COLUMN + i - start] = QString::asprintf("%02x", bytes[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}
