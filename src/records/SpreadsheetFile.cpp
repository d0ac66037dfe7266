/*
 * Turns a sheet's rows into a SpreadsheetRead and reads loosely written dates and numbers.
 * ReadSpreadsheetRows works from top to bottom, since the count n of channel rows decides where
 * the second block and the data rows start and how many fields a data row needs. Dates go through
 * Scanner into a 14-digit stamp. A row too short for its place ends the read with its row number,
 * while an unreadable date or value is replaced and the read goes on.
 */
#include "records/SpreadsheetFile.h"

#include "base/DateTimeText.h"
#include "base/Diagnostics.h"
#include "base/TextCodec.h"
#include "records/SpreadSheet.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <thread>

namespace {

QString Text(std::string_view v) {
    return DecodeFileText(QByteArray(v.data(), qsizetype(v.size())));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// sscanf's reading of "%d" and of literal characters.
struct Scanner {
    const char* p;
    const char* end;

    void Spaces() {
        while (p < end && IsSpace(*p))
            ++p;
    }
    bool Int(int& out) {
        Spaces();
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        if (p >= end || *p < '0' || *p > '9') return false;
        long long v = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            // Digits are no longer added once v reaches 1000000000, so v cannot overflow; the rest
            // are still stepped over, so that the next Literal sees the character after the
            // number.
            if (v < 1000000000) v = v * 10 + (*p - '0');
            ++p;
        }
        out = int(negative ? -v : v);
        return true;
    }
    bool Literal(char c) {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
};

void WriteDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// The record stamp of a date and a time field; false when the parts make no
// valid time (the caller then takes the zero time's text).
bool StampOf(std::string_view date, std::string_view time, char stamp[14]) {
    // The two fields joined by a blank, read as "%d-%d-%d %d:%d:%d".
    char joined[128];
    const size_t n = std::min(date.size(), sizeof joined - 1);
    std::memcpy(joined, date.data(), n);
    joined[n] = ' ';
    const size_t m = std::min(time.size(), sizeof joined - n - 1);
    std::memcpy(joined + n + 1, time.data(), m);
    Scanner s{joined, joined + n + 1 + m};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    (void)(s.Int(y) && s.Literal('-') && s.Int(mo) && s.Literal('-') && s.Int(d) && (s.Spaces(), s.Int(h)) &&
           s.Literal(':') && s.Int(mi) && s.Literal(':') && s.Int(sec));
    // Parts the scan did not reach are still 0. An empty date with "10:20:30" reads 10 as the
    // year, stops at the colon and ends as 20150101000000; "2024-03-00" keeps its month and
    // becomes 2015-03-01.
    if (mo == 0) mo = 1;
    if (d == 0) {
        y = 2015;
        d = 1;
    }
    // Checked before the first write, so stamp is untouched on false; the range keeps the year at
    // four digits.
    if (y < 1970 || y > 9999 || !QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, sec)) return false;
    WriteDigits(stamp, y, 4);
    WriteDigits(stamp + 4, mo, 2);
    WriteDigits(stamp + 6, d, 2);
    WriteDigits(stamp + 8, h, 2);
    WriteDigits(stamp + 10, mi, 2);
    WriteDigits(stamp + 12, sec, 2);
    return true;
}

void ZeroTimeStamp(char stamp[14]) {
    const QByteArray text = FormatTimeText(CTime(0)).toLatin1();
    static constexpr int kPositions[14] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int i = 0; i < 14; ++i)
        stamp[i] = kPositions[i] < text.size() ? text[kPositions[i]] : '0';
}

} // namespace

QString SpreadsheetTimeText(std::string_view date, std::string_view time) {
    char stamp[14];
    if (!StampOf(date, time, stamp)) return FormatTimeText(CTime(0));
    const QString s = QString::fromLatin1(stamp, 14);
    return s.mid(0, 4) + '-' + s.mid(4, 2) + '-' + s.mid(6, 2) + ' ' + s.mid(8, 2) + ':' + s.mid(10, 2) +
           ':' + s.mid(12, 2);
}

float DecimalTextToFloat(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over here.
    if (i < text.size() && text[i] == '+') ++i;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() ? value : 0.0f;
}

int DecimalTextToInt(std::string_view text) {
    Scanner s{text.data(), text.data() + text.size()};
    int value = 0;
    return s.Int(value) ? value : 0;
}

std::unique_ptr<SpreadsheetRead> ReadSpreadsheetRows(const CSpreadSheet& sheet,
                                                     const std::atomic<int32_t>* go) {
    using Outcome = SpreadsheetRead::Outcome;
    auto r = std::make_unique<SpreadsheetRead>();
    IMPORT_TABLE& t = r->table;
    t.Clear();
    std::vector<std::string_view> f;
    // Each call refills the one vector f, so texts to keep must be decoded before the next row is
    // asked for.
    auto fields = [&](long row) -> std::vector<std::string_view>& {
        sheet.RowFields(row, f);
        return f;
    };
    // Moves r out, so the caller must return the result at once. The dots in suffix tell the
    // checks apart: a short data row 30 gives " Line:30 .....".
    auto formatError = [&](const char* suffix, long row) {
        r->outcome = Outcome::FormatError;
        r->errorKey = QStringLiteral("54502");
        r->message = QString::asprintf(suffix, int(row));
        return std::move(r);
    };

    if (sheet.TooLarge()) {
        r->outcome = Outcome::FormatError;
        r->errorKey = QStringLiteral("59371");
        return r;
    }
    if (sheet.Refusal() != WorkbookRefusal::None) {
        r->outcome = Outcome::Refused;
        r->refusal = sheet.Refusal();
        r->file = sheet.FileName();
        r->sheet = sheet.SheetOrSeparator();
        r->sheets = sheet.WorkbookSheets();
        return r;
    }
    if (fields(2).size() < 7) return formatError(" Line:%d .", 2);
    for (int i = 0; i < 7; ++i)
        t.header << Text(f[size_t(i)]);
    if (fields(5).size() < 4) return formatError(" Line:%d ..", 5);
    for (int i = 0; i < 4; ++i)
        t.row5 << Text(f[size_t(i)]);

    int n = 0;
    for (long row = 8; row <= 23; ++row) {
        // fields(row) must run first, as it fills the f that f[0] reads. Rows 8 to 10 starting
        // with 1, 2 and 3 and a blank row 11 give n = 3.
        if (fields(row).empty() || DecimalTextToInt(f[0]) == 0) break;
        for (size_t k = 0; k <= 10 && k < f.size(); ++k)
            t.text[k][n] = Text(f[k]);
        ++n;
    }
    // Two rows are passed over after the channel rows: with n = 3 this block starts at row 13 and
    // the data at row 18.
    for (long row = 10 + n, i = 0; row <= 25 + n; ++row, ++i) {
        if (fields(row).size() < 3) {
            QDIAG << "Quenda ReadExcelValue:i=" << row << " ; StrV size < 3"
                  << ", The separator may be missing at the end(\",\") \n";
            break;
        }
        for (int k = 1; k <= 3; ++k)
            t.text[10 + k][i] = Text(f[size_t(k)]);
    }
    r->channels = n;
    t.channelCount = n;

    const long total = sheet.TotalRows();
    // Kept with the result because dataRows holds views into these bytes, and the sheet in
    // ReadExcelValue is destroyed before its result is delivered.
    t.data = sheet.Data();
    t.separator = sheet.FieldSeparator();
    // With total = 20 and n = 3 this is 20 - 18 + 1 = 3; the lower bound keeps a sheet that ends
    // before its data from giving a huge size_t.
    const size_t expected = size_t(std::clamp<long>(total - (12 + 2 * n) + 1, 0, MAX_LOGS));
    t.dataRows.reserve(expected);
    r->times.reserve(expected);
    r->values.reserve(expected);
    for (long row = 12 + 2 * n; row <= total && t.dataRows.size() < size_t(MAX_LOGS); ++row) {
        if (go && !go->load(std::memory_order_relaxed)) {
            r->outcome = Outcome::Cancelled;
            return r;
        }
        if ((row & 4095) == 0) std::this_thread::yield();
        const std::string_view line = sheet.RowLine(row);
        SplitLine(line, t.separator, f);
        // A sheet keeps no column that no row fills, where the text of the
        // same table has a field: a channel that gave nothing in any row.
        if (sheet.IsWorkbook() && !f.empty() && f.size() < size_t(3 + n))
            f.resize(size_t(3 + n), line.substr(line.size()));
        // One short row fails the whole read, while extra fields are ignored: with n = 3 a row
        // needs 6.
        if (f.size() < size_t(3 + n)) return formatError(" Line:%d .....", row);
        // Appended only after the check, so dataRows, times and values grow together and share one
        // index.
        t.dataRows.push_back(line);
        std::array<char, 14>& stamp = r->times.emplace_back();
        if (!StampOf(f[1], f[2], stamp.data())) ZeroTimeStamp(stamp.data());
        std::array<float, MAX_CHANNELS>& values = r->values.emplace_back();
        // Slots beyond the n channels stay 0, so the placeholder test can read values[0][1] even
        // when n is below 2.
        values.fill(0.0f);
        for (int c = 0; c < n; ++c)
            values[size_t(c)] = DecimalTextToFloat(f[size_t(3 + c)]);
    }
    r->rowCount = uint32_t(t.dataRows.size());

    // A file of one all-zero record stands for a station without data.
    const bool placeholder = r->rowCount == 1 && r->values[0][0] == 0.0f && r->values[0][1] == 0.0f;
    // The order matters: a single record without channels has only zeros and counts as
    // Placeholder, not as error 54504.
    if (placeholder)
        r->outcome = Outcome::Placeholder;
    else if (t.header[3].isEmpty() || r->rowCount == 0)
        r->outcome = Outcome::NothingLoaded;
    else if (n == 0) {
        r->outcome = Outcome::FormatError;
        r->errorKey = QStringLiteral("54504");
    } else
        r->outcome = Outcome::Loaded;
    return r;
}
