#pragma once
// Date and time texts shared by several parts (local time). A time is kept
// as seconds since the epoch; 0 is the zero time.

#include <QDateTime>
#include <QString>
#include <cstdint>

using CTime = int64_t;

// Local time from its parts; the zero time when a part is out of range.
CTime MakeLocalTime(int year, int month, int day, int hour, int minute, int second);

// Drops a trailing ".000", then reads the first six runs of digits as year,
// month, day, hour, minute, second. Fewer runs or an impossible date give the
// zero time.
CTime ParseDateTimeText(const QString& text);

// "%d-%d-%d %d:%d:%d"; a month of 0 becomes 1, a day of 0 makes the date
// the first of the month in 2015. Empty text gives the zero time.
CTime ParseDateTimeTextLoose(const QString& text);

// ParseDateTimeText plus seconds, as "YYYY-MM-DD hh:mm:ss".
QString AddSecondsToTimeText(const QString& text, int seconds);

// "YYYY-MM-DD hh:mm:ss" of a time, or of a date and time as it stands.
QString FormatTimeText(CTime time);
QString FormatTimeText(const QDateTime& at);

// "YYYYMMDDhhmmss" of a date and time as it stands: the form of record
// stamps and export file names; always 14 digits.
QString FormatStampText(const QDateTime& at);

// The same written into a 14-byte record stamp (no terminator).
void WriteLogTime(const QDateTime& at, char out[14]);

QString GetNowText();  // "YYYY-MM-DD hh:mm:ss"
QString GetNowStamp(); // "YYYYMMDDhhmmss"

// Today at 00:00:00 local time.
CTime TodayMidnight();
