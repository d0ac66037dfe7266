#pragma once
// What the serial trace shows of one frame: a header row with the time, the
// direction and the length, and the bytes in hexadecimal, 32 to a row.

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int TRACE_COLUMNS = 35;
inline constexpr int TRACE_FIRST_BYTE_COLUMN = 3;
inline constexpr int TRACE_BYTES_PER_ROW = 32;
// More rows than this and the next frame first empties the list.
inline constexpr int TRACE_MAX_ROWS = 512;

using TraceRow = std::array<QString, TRACE_COLUMNS>;

// Column titles, filled once at start-up, before a language is chosen.
const std::array<QString, TRACE_COLUMNS>& SerialTraceTitles();
// Column widths in pixels.
int SerialTraceColumnWidth(int column);

// "hh:mm:ss zzz" of a time.
QString TraceTimeText(const QTime& time);

// The rows of one frame of n bytes; none for n <= 0.
std::vector<TraceRow> BuildTraceRows(bool read, const uint8_t* bytes, int n, const QTime& time);
