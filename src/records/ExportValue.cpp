#include "records/ExportValue.h"

#include <charconv>

namespace {

// Room for the digits of the largest float in fixed notation.
constexpr int kValueBuffer = 96;

int ToFixed(char* buf, float value, int decimals) {
    // to_chars ignores the C library locale, so the bytes never change.
    const auto r = std::to_chars(buf, buf + kValueBuffer, double(value), std::chars_format::fixed,
                                 ExportDecimals(decimals));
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
