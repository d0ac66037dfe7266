#pragma once
// Channel values as the exports write them: a fixed number of decimals
// chosen by the channel (3, 2, 1, otherwise 0), always with a full stop
// whatever the locale, or with a comma when the user asked for one.

#include <QString>

#include <string>

// The decimals an export writes for a channel's decimals setting.
int ExportDecimals(int decimals);

// Appends the value as "%<width>.<n>f" would (n from ExportDecimals), with a
// full stop under every locale.
void AppendFixedValue(std::string& out, float value, int decimals, int width);

// Appends a tab and the value as "\t%.<n>f", the first full stop replaced by
// a comma: the bytes of FormatExportValue (RecordListSnapshot.h), without
// a QString per value.
void AppendCommaValue(std::string& out, float value, int decimals);

// "%3.<n>f" of the value (statistics and table cells of the reports).
QString FormatDecimalsValue(float value, int decimals);
