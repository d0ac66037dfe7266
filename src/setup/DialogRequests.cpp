/*
 * Turns texts typed into the setup dialogs into logger requests and takes values back out of some
 * replies. The write builders append their payload field by field through shared helpers, which
 * encode fixed-width texts and little-endian numbers and add a message to refused for what does
 * not fit. A refused value still leaves zeros of its full width, so later fields keep their
 * positions and one pass reports all bad fields. The request is therefore built even after a
 * refusal, and callers must check Ok() before sending op.
 */
#include "setup/DialogRequests.h"

#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"
#include "panes/PropertyModel.h"
#include "replies/ReplyView.h"
#include "setup/ConfigWriter.h"

#include <algorithm>

namespace {

// The requests in this code share these wait settings and differ only in the reply code they wait
// for.
constexpr ReplyWait kDialogWait(uint8_t reply) {
    return {TIMER_REPLY, 1300, reply, 2};
}

// A b of 0 means there is no second number and leaves %2 in the text, so callers pass numbers
// counted from 1.
QString Numbered(QString text, int a, int b = 0) {
    // Substituted, never used as a format: the text may come from the language file.
    text.replace(QStringLiteral("%1"), QString::number(a));
    if (b) text.replace(QStringLiteral("%2"), QString::number(b));
    return text;
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Writes the low byte first: 300 in two bytes gives 2C 01, and -5 gives FB FF. Higher bytes are
// dropped silently, so the range has to be checked before the call.
void PutLe(std::vector<uint8_t>& out, int64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(uint64_t(value) >> (8 * i)));
}

// A number edit in units of 10^-decimals that must fit [min, max]; an
// empty edit counts as 0.
int64_t ScaledField(const QString& text, int decimals, int64_t min, int64_t max, const QString& field,
                    std::vector<QString>& refused) {
    // Tested before parsing, because ScaledDecimal reports an empty text as no number.
    if (text.trimmed().isEmpty()) return 0;
    const std::optional<int64_t> v = ScaledDecimal(text, decimals);
    if (!v) {
        refused.push_back(NotANumberText(field, text.trimmed()));
        return 0;
    }
    // The limits apply to the scaled value: "3276.8" with one decimal becomes 32768 and is refused
    // for an int16 field.
    if (*v < min || *v > max) {
        refused.push_back(OutOfRangeText(field, text.trimmed()));
        return 0;
    }
    return *v;
}

QString TakeText(const ReplyView& r, int offset, int width) {
    // Starts as zeros, so bytes that CopyBytes does not fill read as padding.
    std::vector<char> bytes(size_t(width), 0);
    r.CopyBytes(offset, width, bytes.data());
    return DecodeFixedField(bytes.data(), width);
}

} // namespace

// Gathers the digits into one integer and keeps just the first surplus digit for rounding.
// "-12.25" with one decimal collects 122, sees 5 as the surplus digit, rounds to 123 and returns
// -123.
std::optional<int64_t> ScaledDecimal(const QString& text, int decimals) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    int64_t whole = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    int roundDigit = -1; // the first digit beyond the kept decimals
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // isDigit also accepts digits of other scripts, which the second test turns away. A second
        // point, an exponent or an inner blank ends here too.
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
        ++digits;
        const int d = c.unicode() - '0';
        // Later surplus digits are still checked but do not affect the result: "0.149" with one
        // decimal rounds on the 4 and gives 1.
        if (point && fractionDigits >= decimals) {
            if (roundDigit < 0) roundDigit = d;
            continue;
        }
        if (point) ++fractionDigits;
        // Leaves room for the largest next digit, so the multiplication and addition below cannot
        // overflow.
        if (whole > (INT64_MAX - 9) / 10) return std::nullopt;
        whole = whole * 10 + d;
    }
    // Catches an empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (digits == 0) return std::nullopt;
    // Pads missing decimals: "3" with three decimals becomes 3000.
    for (; fractionDigits < decimals; ++fractionDigits) {
        if (whole > INT64_MAX / 10) return std::nullopt;
        whole *= 10;
    }
    if (roundDigit >= 5) ++whole; // halves away from zero: on the magnitude
    return negative ? -whole : whole;
}

// Expects at most 18 decimals, since a larger power of ten does not fit in scale.
QString ScaledText(int64_t value, int decimals) {
    if (decimals <= 0) return QString::number(value);
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Subtracting as unsigned also gives the right magnitude for INT64_MIN, which has no positive
    // int64_t counterpart.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // The left padding keeps the place value: 5 with three decimals becomes "005" and prints as
    // 0.005, not 0.5.
    QString fraction = QString::number(magnitude % uint64_t(scale)).rightJustified(decimals, '0');
    while (fraction.endsWith('0'))
        fraction.chop(1);
    // The sign is added by hand because the whole part may be 0: -5 with three decimals must read
    // "-0.005".
    QString text =
        (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / uint64_t(scale));
    return fraction.isEmpty() ? text : text + '.' + fraction;
}

std::vector<uint8_t> FixedTextField(const QString& text, int width, const QString& field,
                                    std::vector<QString>& refused) {
    // The width counts bytes, not characters, so an accented letter takes two or more. A text that
    // fills the field exactly has no zero after it.
    const QByteArray bytes = text.toUtf8();
    std::vector<uint8_t> out(size_t(width), 0);
    if (bytes.size() > width) {
        refused.push_back(TooLongText(field, width));
        return out;
    }
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// ---- GSM alarm -------------------------------------------------------------

std::optional<uint16_t> ParseGsmInterval(const QString& text) {
    const std::optional<int64_t> v = ScaledDecimal(text, 0);
    // The point is refused separately because ScaledDecimal would round "60.4" to 60 and accept
    // it.
    if (!v || text.contains('.') || *v < GSM_MIN_INTERVAL || *v > 65535) return std::nullopt;
    return uint16_t(*v);
}

uint8_t GsmPhoneCount(const QString phones[3]) {
    // Counts filled entries wherever they stand, without trimming, so a text of blanks counts as a
    // number.
    return uint8_t(std::count_if(phones, phones + 3, [](const QString& p) { return !p.isEmpty(); }));
}

OperationRequest GsmReadRequest() {
    return {{CMD_GSM_READ, SerialRule::ZeroForK931, {0x01}}, kDialogWait(0x8B)};
}

// The payload is always 64 bytes: the leading 0x01, two for the interval, one for the count and
// three 20-byte slots, with empty numbers sent as zeros. The interval is not checked here;
// ParseGsmInterval enforces its range.
DialogRequest GsmWriteRequest(uint16_t interval, uint8_t count, const QString phones[3]) {
    DialogRequest r;
    std::vector<uint8_t> p = {0x01};
    PutLe(p, interval, 2);
    p.push_back(count);
    for (int i = 0; i < 3; ++i)
        Append(p, FixedTextField(phones[i], 20, Numbered(GetMsgBoxText("59411", "Phone number %1"), i + 1),
                                 r.refused));
    r.op = {{CMD_GSM_WRITE, SerialRule::ZeroForK931, std::move(p)}, kDialogWait(0x81)};
    return r;
}

// ---- GPRS server -------------------------------------------------------------

OperationRequest NetReadRequest() {
    return {{CMD_NET_READ, SerialRule::ZeroForK931, {}}, kDialogWait(0x8F)};
}

DialogRequest GprsWriteRequest(const GprsSettings& s) {
    DialogRequest r;
    // The reply layout outranks the family: with netLayout85 the IP takes 32 bytes and the APN 28,
    // even on a K931. Without it a K931 takes 15 and 32, and other families 32 and 32.
    const bool shortIp = !s.netLayout85 && s.family == LOGGER_K931;
    const int ipWidth = shortIp ? 15 : 32;
    const int apnWidth = s.netLayout85 ? 28 : 32;
    // The fields follow each other without gaps, so a port width of 4 moves the APN one byte
    // forward.
    const int portWidth = std::clamp(s.portWidth, 1, 5);
    std::vector<uint8_t> p = {0x01};
    Append(p, FixedTextField(s.ip, ipWidth, GetMsgBoxText("59413", "Remote IP"), r.refused));
    Append(p, FixedTextField(s.port, portWidth, GetMsgBoxText("59414", "Remote Port"), r.refused));
    Append(p, FixedTextField(s.apn, apnWidth, GetMsgBoxText("59415", "APN"), r.refused));
    r.op = {{CMD_NET_WRITE, SerialRule::ZeroForK931, std::move(p)}, kDialogWait(0x8D)};
    return r;
}

// ---- GPRS printer ------------------------------------------------------------

OperationRequest GprsPrintReadRequest(int group) {
    // Every printer read waits under the first group's reply code.
    switch (group) {
    case 2:
        return {{CMD_GPRS_PRINT_READ_2, SerialRule::Device, {}}, kDialogWait(0x85)};
    case 3:
        return {{CMD_GPRS_PRINT_READ_3, SerialRule::ZeroForK931, {}}, kDialogWait(0x85)};
    // Any group other than 2 or 3 reads the first one.
    default:
        return {{CMD_GPRS_PRINT_READ_1, SerialRule::ZeroForK931, {}}, kDialogWait(0x85)};
    }
}

namespace {

QString PrinterField(int group, int field) {
    return Numbered(GetMsgBoxText("59416", "Printer group %1, field %2"), group, field);
}

} // namespace

// The payload is 122 bytes: 0x01, the flag, then fields of 50, 50 and 20. All three printer writes
// wait for the same reply code, 0x83.
DialogRequest GprsPrintWrite_82(const QString& text1, const QString& text2, const QString& text3,
                                uint8_t flag) {
    DialogRequest r;
    std::vector<uint8_t> p = {0x01, flag};
    Append(p, FixedTextField(text1, 50, PrinterField(1, 1), r.refused));
    Append(p, FixedTextField(text2, 50, PrinterField(1, 2), r.refused));
    Append(p, FixedTextField(text3, 20, PrinterField(1, 3), r.refused));
    r.op = {{CMD_GPRS_PRINT_WRITE_1, SerialRule::ZeroForK931, std::move(p)}, kDialogWait(0x83)};
    return r;
}

DialogRequest GprsPrintWrite_86(const QString& text) {
    DialogRequest r;
    std::vector<uint8_t> p = {0x01};
    Append(p, FixedTextField(text, 50, PrinterField(2, 1), r.refused));
    r.op = {{CMD_GPRS_PRINT_WRITE_2, SerialRule::Device, std::move(p)}, kDialogWait(0x83)};
    return r;
}

// Unlike group 1 there is no flag byte, and only the first text has 50 bytes; the other two have
// 20.
DialogRequest GprsPrintWrite_92(const QString& text1, const QString& text2, const QString& text3) {
    DialogRequest r;
    std::vector<uint8_t> p = {0x01};
    Append(p, FixedTextField(text1, 50, PrinterField(3, 1), r.refused));
    Append(p, FixedTextField(text2, 20, PrinterField(3, 2), r.refused));
    Append(p, FixedTextField(text3, 20, PrinterField(3, 3), r.refused));
    r.op = {{CMD_GPRS_PRINT_WRITE_3, SerialRule::ZeroForK931, std::move(p)}, kDialogWait(0x83)};
    return r;
}

// The texts lie back to back. In group 1 the flag at 16 pushes them to 17, 67 and 117, while
// groups 2 and 3 start at 16. Fields of the other groups in f stay untouched, so one structure can
// collect several replies.
void TakeGprsPrintReply(const uint8_t* frame, int n, int code, GprsPrintFields& f) {
    const ReplyView r(frame, n);
    switch (code) {
    case 0x85:
        f.group1Check = r.U8(16) == 0 ? 1 : 0;
        f.group1[0] = TakeText(r, 17, 50);
        f.group1[1] = TakeText(r, 67, 50);
        f.group1[2] = TakeText(r, 117, 20);
        break;
    case 0x89:
        f.group2 = TakeText(r, 16, 50);
        break;
    case 0x95:
        f.group3[0] = TakeText(r, 16, 50);
        f.group3[1] = TakeText(r, 66, 20);
        f.group3[2] = TakeText(r, 86, 20);
        break;
    default:
        break;
    }
}

// ---- Calibration -------------------------------------------------------------

int CaliChannelCount(uint32_t channelCount) {
    // Clamped while still unsigned: a huge count becomes 4, whereas converting it to int first
    // could make it negative.
    return int(std::clamp<uint32_t>(channelCount, 1, CALI_MAX_CHANNELS));
}

OperationRequest CaliReadRequest() {
    return {{CMD_CALI_READ, SerialRule::Device, {}}, kDialogWait(0x11)};
}

// Four channels of five points make 83 bytes: three leading bytes, then 20 pairs of two int16
// values. The loop writes CALI_POINTS pairs per channel whatever points says, so callers must pass
// that same number.
DialogRequest CaliWriteRequest(int channels, int points, const CaliTexts& t) {
    DialogRequest r;
    const int carried = std::clamp(channels, 1, CALI_MAX_CHANNELS);
    std::vector<uint8_t> p = {0x01, uint8_t(carried), uint8_t(points)};
    const QString stdName = GetMsgBoxText("59417", "Channel %1, point %2, STD");
    const QString meterName = GetMsgBoxText("59418", "Channel %1, point %2, Meter");
    for (int c = 0; c < carried; ++c)
        for (int k = 0; k < CALI_POINTS; ++k) {
            // Channel 2, point 3 has c = 1 and k = 2 and so uses index 7. The STD value goes out
            // before the Meter value of the same point.
            const int i = CALI_POINTS * c + k;
            PutLe(p,
                  ScaledField(t.std[i], 1, INT16_MIN, INT16_MAX, Numbered(stdName, c + 1, k + 1), r.refused),
                  2);
            PutLe(p,
                  ScaledField(t.meter[i], 1, INT16_MIN, INT16_MAX, Numbered(meterName, c + 1, k + 1),
                              r.refused),
                  2);
        }
    r.op = {{CMD_CALI_WRITE, SerialRule::Device, std::move(p)}, kDialogWait(0x13)};
    return r;
}

// ---- CO2 calibration ---------------------------------------------------------

OperationRequest Co2ReadRequest() {
    // Shares its command and reply code with CaliReadRequest; only the 0x01 payload byte tells the
    // two reads apart.
    return {{CMD_CALI_READ, SerialRule::Device, {0x01}}, kDialogWait(0x11)};
}

// An empty edit is refused here, unlike in the calibration table, where it counts as 0. The point
// is tested separately because "400.4" would otherwise be rounded to 400.
DialogRequest Co2WriteRequest(const QString& valueText) {
    DialogRequest r;
    const QString field = GetMsgBoxText("59419", "Calibrate value");
    int64_t value = 0;
    const std::optional<int64_t> v = ScaledDecimal(valueText, 0);
    if (!v || valueText.contains('.'))
        r.refused.push_back(NotANumberText(field, valueText.trimmed()));
    else if (*v < 0 || *v > 65535)
        r.refused.push_back(OutOfRangeText(field, valueText.trimmed()));
    else
        value = *v;
    // Fifteen bytes come first, then 0x01, so the value lands at payload bytes 16 and 17, followed
    // by a closing zero. 400 is sent as 90 01.
    std::vector<uint8_t> p(15, 0);
    p[0] = 0x01;
    p.push_back(0x01);
    PutLe(p, value, 2);
    p.push_back(0x00);
    r.op = {{CMD_CALI_WRITE, SerialRule::Device, std::move(p)}, kDialogWait(0x13)};
    return r;
}

std::optional<uint16_t> Co2ReadValue(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    // The success test only guarantees 21 bytes, so the two bytes at 31 need a length check of
    // their own.
    if (!ReplySaysSuccess(frame, n) || !r.Has(31, 2)) return std::nullopt;
    return r.U16(31);
}

bool ReplySaysSuccess(const uint8_t* frame, int n) {
    // The null and length tests must stay ahead of the access to byte 15.
    return frame && n >= 21 && frame[15] == 1;
}

// ---- K468 VA analog inputs -----------------------------------------------------

DialogRequest VaWriteRequest(const VaInputTexts in[VA_INPUTS], VaWritten& w) {
    DialogRequest r;
    std::vector<uint8_t> p = {0x01};
    // All four units go first because the payload keeps them together, 12 bytes ahead of the
    // ranges, so they cannot be merged into the loop below.
    for (int i = 0; i < VA_INPUTS; ++i) {
        const QString unitName = GetMsgBoxText("59424", "%1 input, unit symbol").replace("%1", in[i].caption);
        std::vector<uint8_t> unit(3, 0);
        const QString& text = in[i].unit;
        // Units travel as Latin-1, one byte per character, so "°C" takes two bytes here where
        // UTF-8 would need three.
        const bool latin1 =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (!latin1)
            r.refused.push_back(OutOfRangeText(unitName, text));
        else if (text.size() > 3)
            r.refused.push_back(TooLongText(unitName, 3));
        else
            for (int k = 0; k < text.size(); ++k)
                unit[size_t(k)] = uint8_t(text[k].unicode());
        Append(p, unit);
        // Stored even when the unit was refused, so w is only meaningful if the returned request
        // is Ok().
        w.unit[i] = text;
    }
    auto field = [](const char* key, const char* text, const VaInputTexts& input) {
        return GetMsgBoxText(key, QString::fromLatin1(text)).replace("%1", input.caption);
    };
    // Each input adds 12 bytes: two type bytes, three int16 values and one int32. With the leading
    // 0x01 and the units the payload comes to 61.
    for (int i = 0; i < VA_INPUTS; ++i) {
        const VaInputTexts& v = in[i];
        // No selection, -1 in the list, is sent as 0xFF.
        const uint8_t type = v.inputType < 0 ? 0xFF : uint8_t(v.inputType);
        const uint8_t thermo = v.thermoType < 0 ? 0xFF : uint8_t(v.thermoType);
        const int64_t mLow = ScaledField(v.measureLow, VA_DECIMALS, INT16_MIN, INT16_MAX,
                                         field("59420", "%1 input, measuring range low", v), r.refused);
        const int64_t mHigh = ScaledField(v.measureHigh, VA_DECIMALS, INT16_MIN, INT16_MAX,
                                          field("59421", "%1 input, measuring range high", v), r.refused);
        const int64_t dLow = ScaledField(v.displayLow, VA_DECIMALS, INT16_MIN, INT16_MAX,
                                         field("59422", "%1 input, display value low", v), r.refused);
        // Only this value has 32 bits. In thousandths an int16 ends at 32.767, so "100" fits here
        // as 100000 but is refused in the other three range fields.
        const int64_t dHigh = ScaledField(v.displayHigh, VA_DECIMALS, INT32_MIN, INT32_MAX,
                                          field("59423", "%1 input, display value high", v), r.refused);
        p.push_back(type);
        p.push_back(thermo);
        PutLe(p, mLow, 2);
        PutLe(p, mHigh, 2);
        PutLe(p, dLow, 2);
        PutLe(p, dHigh, 4);
        w.inputType[i] = type;
        w.thermoType[i] = thermo;
        // Taken from the scaled integers, not from the texts, so w holds what is sent: "1.2345"
        // becomes 1235 and is kept as 1.235.
        w.measureLow[i] = double(mLow) / 1000.0;
        w.measureHigh[i] = double(mHigh) / 1000.0;
        w.displayLow[i] = double(dLow) / 1000.0;
        w.displayHigh[i] = double(dHigh) / 1000.0;
    }
    // The write goes without a wait of its own in the text; it gets the
    // reply timer so that a silent logger is reported.
    r.op = {{CMD_VA_WRITE, SerialRule::Device, std::move(p)}, kDialogWait(REPLY_VA_WRITE)};
    return r;
}
