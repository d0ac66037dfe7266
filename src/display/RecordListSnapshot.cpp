/*
 * Copies the global record table into a compact snapshot and turns single cells of it into text. A
 * fill first calls FillRecordColumnTitles, then hands the titles to TakeRecordListSnapshot, whose
 * channel count follows from them. RecordCellText afterwards reads channel data, flags and
 * decimals from the snapshot alone, so later changes to gInfo do not reach it.
 */
#include "display/RecordListSnapshot.h"

#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

#include <algorithm>
#include <cstring>

QString g_strColumnTitle[RECORD_LIST_COLUMNS] = {
    "SN",  "DATE", "TIME", "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",
    "8th", "9th",  "10th", "11th", "12th", "13th", "14th", "15th", "16th",
};

const int32_t g_nColumnWidth[RECORD_LIST_COLUMNS] = {50, 80, 70, 60, 60, 60, 60, 60, 60, 60,
                                                     60, 60, 60, 60, 60, 60, 60, 60, 60};

namespace {

QStringList FixedColumnTitles() {
    return {GetMsgBoxText("52031", g_strColumnTitle[0]), GetMsgBoxText("52032", g_strColumnTitle[1]),
            GetMsgBoxText("52033", g_strColumnTitle[2])};
}

// A time cut short by a zero byte shows only what comes before it.
QString DateText(const char* t) {
    // "20240305" becomes "2024-03-05", filling all 10 characters with no room for a terminator;
    // strnlen keeps the read inside the buffer.
    char buf[10] = {t[0], t[1], t[2], t[3], '-', t[4], t[5], '-', t[6], t[7]};
    return QString::fromLatin1(buf, qsizetype(strnlen(buf, sizeof buf)));
}

QString TimeText(const char* t) {
    // The time of day starts at character 8 of the 14-character stamp, after the date.
    char buf[8] = {t[8], t[9], ':', t[10], t[11], ':', t[12], t[13]};
    return QString::fromLatin1(buf, qsizetype(strnlen(buf, sizeof buf)));
}

} // namespace

QStringList InitialRecordColumnTitles() {
    QStringList titles = FixedColumnTitles();
    for (int c = 3; c < RECORD_LIST_COLUMNS; ++c)
        titles.push_back(g_strColumnTitle[c]);
    return titles;
}

QStringList FillRecordColumnTitles() {
    QStringList titles = FixedColumnTitles();
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, RECORD_LIST_CHANNELS));
    for (int c = 0; c < channels; ++c) {
        if (gInfo.CHUNIT[c].isEmpty()) {
            // This has to run before the unit text is read below, as that text becomes the column
            // title.
            SetChannelType(c, char(gInfo.CHTYPES[c]));
            QDIAG << "InitList2:RC DW is null,DeviceType: " << gInfo.m_deviceType << " CH: " << c + 1
                  << " CHType: " << int(gInfo.CHTYPES[c]);
        }
        g_strColumnTitle[c + 3] = gInfo.CHUNIT[c];
        titles.push_back(gInfo.CHUNIT[c]);
    }
    return titles;
}

RecordListSnapshot TakeRecordListSnapshot(const QStringList& titles) {
    RecordListSnapshot s;
    s.titles = titles;
    s.records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    // The first three titles are number, date and time, so 7 titles give 4 channels; fewer than 3
    // give none.
    s.channels = std::clamp(int(titles.size()) - 3, 0, RECORD_LIST_CHANNELS);
    s.excelComma = gInfo.m_bExcelComma != 0;
    for (int c = 0; c < s.channels; ++c) {
        s.shown[c] = gInfo.CHSHOW[c];
        s.decimals[c] = gInfo.CHDECIMAL[c];
    }
    s.times.resize(size_t(s.records) * 14);
    if (!s.times.empty()) std::memcpy(s.times.data(), gInfo.LOGTIME, s.times.size());
    s.values.resize(size_t(s.records) * size_t(s.channels));
    if (s.values.empty()) return s;
    // The values are packed with no gaps: each source row gives only its first s.channels floats,
    // and RecordCellText relies on that stride.
    float* out = s.values.data();
    for (uint32_t r = 0; r < s.records; ++r, out += s.channels)
        std::memcpy(out, gInfo.LOGDATA[r], sizeof(float) * size_t(s.channels));
    return s;
}

QString RecordCellText(const RecordListSnapshot& s, uint32_t row, int column) {
    if (row >= s.records || column < 0 || column >= 3 + s.channels) return QString();
    const char* time = s.times.data() + size_t(row) * 14;
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return DateText(time);
    case 2:
        return TimeText(time);
    default:
        break;
    }
    const int c = column - 3;
    if (s.shown[c] == 0) return QString();
    // With 4 channels, row 2 and column 5 give c = 2 and index 2 * 4 + 2 = 10.
    const float value = s.values[size_t(row) * size_t(s.channels) + size_t(c)];
    if (s.excelComma) {
        // The export cell starts with its field separator; a list cell has
        // no use for it.
        QString text = FormatExportValue(value, s.decimals[c]);
        return text.mid(1);
    }
    return FormatListValue(value, s.decimals[c]);
}

QString FormatExportValue(float value, int decimals) {
    const double v = value;
    QString text;
    switch (decimals) {
    case 3:
        text = QString::asprintf("\t%.3f", v);
        break;
    case 2:
        text = QString::asprintf("\t%.2f", v);
        break;
    case 1:
        text = QString::asprintf("\t%.1f", v);
        break;
    default:
        text = QString::asprintf("\t%.0f", v);
        break;
    }
    // QString::asprintf ignores the locale and writes a full stop, so 12.5 with 1 decimal goes
    // from "\t12.5" to "\t12,5". With 0 decimals there is nothing to replace.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) text[dot] = QLatin1Char(',');
    return text;
}

// The width of 6 pads short values with leading spaces: 1.5 with 2 decimals gives "  1.50". Longer
// values are not cut.
QString FormatListValue(float value, int decimals) {
    const double v = value;
    switch (decimals) {
    case 3:
        return QString::asprintf("%6.3f", v);
    case 2:
        return QString::asprintf("%6.2f", v);
    case 1:
        return QString::asprintf("%6.1f", v);
    default:
        return QString::asprintf("%.0f", v);
    }
}
