/*
 * Checks the conversions between date text, time values and 14-digit record stamps. The strict
 * parser answers 0 for text it does not accept, while the loose one fills in zero or absent
 * fields.
 */
#include "base/DateTimeText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DateTimeText, ParseStrict) {
    const std::pair<const char*, const char*> cases[] = {
        {"2021-03-04 05:06:07.000", "2021-03-04 05:06:07"},
        {"2021/3/4 5:6:7", "2021-03-04 05:06:07"},
        {"20210304 05 06 07 99", "1970-01-01 00:00:00"}, // one run too long for a year: not a date
        {"2021-13-01 00:00:00", "1970-01-01 00:00:00"},  // impossible month: the zero time
        {"2021-03-04", "1970-01-01 00:00:00"},           // fewer than six runs
        {"0000-00-00 00:00:00", "1970-01-01 00:00:00"},
    };
    for (auto [in, out] : cases) {
        CTime t = ParseDateTimeText(in);
        // A 1970 text marks a row whose result must be the number 0; the text itself is not
        // compared.
        if (QString(out).startsWith("1970"))
            EXPECT_EQ(t, 0) << in;
        else
            EXPECT_EQ(FormatTimeText(t), out) << in;
    }
}

TEST(DateTimeText, ParseLoose) {
    // A zero month or day also replaces the year with 2015; a month that is given stays, so
    // 2021-05-00 becomes 2015-05-01.
    EXPECT_EQ(FormatTimeText(ParseDateTimeTextLoose("2021-00-00 12:00:00")), "2015-01-01 12:00:00");
    EXPECT_EQ(FormatTimeText(ParseDateTimeTextLoose("2021-05-00 12:00:00")), "2015-05-01 12:00:00");
    EXPECT_EQ(FormatTimeText(ParseDateTimeTextLoose("2021-05-06")), "2021-05-06 00:00:00");
    EXPECT_EQ(ParseDateTimeTextLoose(""), 0);
}

TEST(DateTimeText, AddSecondsAndNow) {
    EXPECT_EQ(AddSecondsToTimeText("2021-12-31 23:59:30", 45), "2022-01-01 00:00:15");
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(GetNowText()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{14}$").match(GetNowStamp()).hasMatch());
    EXPECT_EQ(FormatTimeText(TodayMidnight()).right(8), "00:00:00");
}

TEST(DateTimeText, RecordStamps) {
    const QDateTime at(QDate(2024, 3, 2), QTime(14, 5, 9), Qt::LocalTime);
    EXPECT_EQ(FormatStampText(at), "20240302140509");
    EXPECT_EQ(FormatTimeText(at), "2024-03-02 14:05:09");
    char stamp[15];
    // The filler makes a write past byte 13 visible.
    std::memset(stamp, 'x', sizeof stamp);
    WriteLogTime(at, stamp);
    EXPECT_EQ(std::string(stamp, 14), "20240302140509");
    EXPECT_EQ(stamp[14], 'x'); // exactly 14 bytes, no terminator
    // The year 12345 would make 15 digits, yet a stamp must keep the 14 bytes of its record field.
    EXPECT_EQ(FormatStampText(QDateTime(QDate(12345, 1, 1), QTime(0, 0), Qt::LocalTime)).size(), 14);
}

} // namespace
