#include "records/ExportValue.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Room for the digits of the largest float in fixed notation.
constexpr int kValueBuffer = 96;

constexpr double kPow10[] = {1, 10, 100, 1000};

// A value exactly half-way between two texts rounds away from zero, as Qt's
// formatting of the data list does ("%.1f" of -3.25 is -3.3); a float
// times 1000 is exact in a double, so the tie is seen exactly.
int TieAwayFromZero(char* buf, double scaled, int decimals) {
    double whole;
    if (std::fabs(std::modf(scaled, &whole)) != 0.5 || std::fabs(scaled) > 1e15) return -1;
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, uint64_t(std::fabs(whole)) + 1);
    std::string_view d(digits, size_t(r.ptr - digits));
    std::string padded(d.size() <= size_t(decimals) ? size_t(decimals) + 1 - d.size() : 0, '0');
    padded += d;
    char* p = buf;
    if (scaled < 0) *p++ = '-';
    const size_t point = padded.size() - size_t(decimals);
    for (size_t i = 0; i < padded.size(); ++i) {
        if (i == point) *p++ = '.';
        *p++ = padded[i];
    }
    return int(p - buf);
}

int ToFixed(char* buf, float value, int decimals) {
    const int n = ExportDecimals(decimals);
    const int tie = TieAwayFromZero(buf, double(value) * kPow10[n], n);
    if (tie >= 0) return tie;
    // to_chars ignores the C library locale, so the bytes never change.
    const auto r = std::to_chars(buf, buf + kValueBuffer, double(value), std::chars_format::fixed, n);
    return r.ec == std::errc() ? int(r.ptr - buf) : 0;
}

} // namespace

int ExportDecimals(int decimals) {
    return decimals >= 1 && decimals <= 3 ? decimals : 0;
}

void AppendFixedValue(std::string& out, float value, int decimals, int width) {
    char buf[kValueBuffer];
    const int n = ToFixed(buf, value, decimals);
    if (n < width) out.append(size_t(width - n), ' ');
    out.append(buf, size_t(n));
}

void AppendCommaValue(std::string& out, float value, int decimals) {
    char buf[kValueBuffer];
    const int n = ToFixed(buf, value, decimals);
    out.push_back('\t');
    const size_t start = out.size();
    out.append(buf, size_t(n));
    const size_t dot = out.find('.', start);
    if (dot != std::string::npos) out[dot] = ',';
}

QString FormatDecimalsValue(float value, int decimals) {
    std::string s;
    AppendFixedValue(s, value, decimals, 3);
    return QString::fromStdString(s);
}
