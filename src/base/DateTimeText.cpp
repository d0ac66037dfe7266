/*
 * Converts between local date texts, compact stamps and epoch seconds. Both parsers end in
 * MakeLocalTime, which checks the ranges and turns a failure into 0. The text formatters meet in
 * the QDateTime versions, and WriteLogTime copies FormatStampText's result, so its width matters
 * to the record layout.
 */
#include "base/DateTimeText.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <cstring>

CTime MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
    QDate date(year, month, day);
    QTime time(hour, minute, second);
    if (year < 1970 || !date.isValid() || !time.isValid()) return 0;
    QDateTime dt(date, time, Qt::LocalTime);
    if (!dt.isValid()) return 0;
    return dt.toSecsSinceEpoch();
}

CTime ParseDateTimeText(const QString& text) {
    QString t = text;
    // Without this, "2024-03-05 12:30.000" would count 000 as its sixth number; once cut, it has
    // five and gives the zero time.
    if (t.endsWith(".000")) t.chop(4);
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int found = 0;
    int i = 0;
    while (found < 6 && i < t.size()) {
        if (!t[i].isDigit() || t[i].unicode() > 127) {
            ++i;
            continue;
        }
        long long v = 0;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() <= 127) {
            // The value stops growing at six digits, so a long run cannot overflow the int; a
            // 14-digit stamp is a single run and therefore gives 0.
            if (v < 100000) v = v * 10 + (t[i].unicode() - '0');
            ++i;
        }
        parts[found++] = int(v);
    }
    if (found < 6) return 0;
    return MakeLocalTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

CTime ParseDateTimeTextLoose(const QString& text) {
    if (text.isEmpty()) return 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(text.toLatin1().constData(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    if (mo == 0) mo = 1;
    // sscanf leaves unread parts at 0: "2024-03" has no day and becomes 2015-03-01 00:00:00.
    if (d == 0) {
        y = 2015;
        d = 1;
    }
    return MakeLocalTime(y, mo, d, h, mi, s);
}

QString FormatTimeText(CTime time) {
    return FormatTimeText(QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime));
}

QString FormatTimeText(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

QString FormatStampText(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    // Clamping keeps the year at four characters, which the 14-byte copy in WriteLogTime relies
    // on.
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", std::clamp(d.year(), 0, 9999), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

void WriteLogTime(const QDateTime& at, char out[14]) {
    const QByteArray stamp = FormatStampText(at).toLatin1();
    std::memcpy(out, stamp.constData(), 14);
}

QString AddSecondsToTimeText(const QString& text, int seconds) {
    return FormatTimeText(ParseDateTimeText(text) + seconds);
}

QString GetNowText() {
    return FormatTimeText(QDateTime::currentSecsSinceEpoch());
}

QString GetNowStamp() {
    return FormatStampText(QDateTime::currentDateTime());
}

CTime TodayMidnight() {
    return QDateTime(QDate::currentDate(), QTime(0, 0, 0), Qt::LocalTime).toSecsSinceEpoch();
}
