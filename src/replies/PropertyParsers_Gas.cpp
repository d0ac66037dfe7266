// Property layouts of the gas loggers (19, 24).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Records the divisor of each offset the reply carried (0: none).
void SetOffsetScales(DEVICE_SETTINGS& s, std::initializer_list<double> divisors) {
    std::fill(std::begin(s.m_chOffsetScale), std::end(s.m_chOffsetScale), 0.0);
    size_t i = 0;
    for (double d : divisors)
        s.m_chOffsetScale[i++] = d;
}

// The integer and decimal limits are twins: a reply fills one, the other
// follows, so whichever a writer sends is the logger's.
void DecimalLimitsFollow(DEVICE_SETTINGS& s) {
    for (int ch = 0; ch < 4; ++ch) {
        s.m_chHighF[ch] = float(s.m_chHigh[ch]);
        s.m_chLowF[ch] = float(s.m_chLow[ch]);
    }
}

// Loggers 133 and 134 keep CH1's limits in hundredths and those of CH2 and
// CH3 in tenths, the units their configuration write carries, so a limit
// read and written back reaches the logger unchanged.
void LimitsOfCode133(DEVICE_SETTINGS& s) {
    if (s.m_deviceType != 133 && s.m_deviceType != 134) return;
    for (int ch = 0; ch < 3; ++ch) {
        const double unit = ch == 0 ? 100.0 : 10.0;
        s.m_chHighF[ch] = float(s.m_chHigh[ch] / unit);
        s.m_chLowF[ch] = float(s.m_chLow[ch] / unit);
    }
}

void ReadGasLowCodes(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadModelText(r, s, 6);
    ReadFirmware(r, s, 47);
    s.m_sampleInterval = r.U8(53);
    s.m_logInterval = int32_t(r.U32(54));
    s.m_logCount = int32_t(r.U32(58));
    s.m_logCapacity = int32_t(r.U32(62));
    s.m_manualCount = r.U8(66);
    // CH1's limits are kept in tenths: cutting them to whole numbers would
    // change them on the next write.
    s.m_chHighF[0] = float(r.I32(67) / 10.0);
    s.m_chLowF[0] = float(r.I32(71) / 10.0);
    s.m_chHighF[1] = float(r.I16(75) / 10.0);
    s.m_chLowF[1] = float(r.I16(77) / 10.0);
    // These loggers keep one value for the CH3 and CH4 limits, at 71.
    const float shared = float(r.I32(71) / 1000.0);
    s.m_chHighF[2] = s.m_chLowF[2] = s.m_chHighF[3] = s.m_chLowF[3] = shared;
    static const double kDivisors[5] = {10.0, 10.0, 1000.0, 1000.0, 10000.0};
    for (int i = 0; i < 5; ++i)
        s.m_chOffset[i] = r.I16(91 + 2 * i) / kDivisors[i];
    SetOffsetScales(s, {10.0, 10.0, 1000.0, 1000.0, 10000.0});
}

void ReadGasOtherCodes(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadModelText(r, s, 8);
    ReadFirmware(r, s, 49);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_logCount = int32_t(r.U32(59));
    s.m_logCapacity = int32_t(r.U32(63));
    s.m_manualCount = r.U8(67);
    int32_t raw[8] = {r.I32(68), r.I32(72), r.I16(76), r.I16(78), r.I16(80), r.I16(82), r.I16(84), r.I16(86)};
    for (int ch = 0; ch < 4; ++ch) {
        s.m_chHighF[ch] = float(raw[2 * ch]);
        s.m_chLowF[ch] = float(raw[2 * ch + 1]);
        s.m_chHigh[ch] = raw[2 * ch];
        s.m_chLow[ch] = raw[2 * ch + 1];
    }
    LimitsOfCode133(s);

    const uint16_t code = s.m_deviceType;
    int count = 4;
    double first = 10.0;
    if (code == 52)
        count = 2;
    else if (code == 65)
        first = 100.0;
    else if (code == 66)
        first = 1000.0;
    else if (code != 55 && code != 56 && code != 57 && code != 64 && code != 129)
        count = 0;
    for (int i = 0; i < count; ++i)
        s.m_chOffset[i] = r.I16(88 + 2 * i) / (i == 0 ? first : 10.0);
    SetOffsetScales(s, {});
    for (int i = 0; i < count; ++i)
        s.m_chOffsetScale[i] = i == 0 ? first : 10.0;

    static const char* const kLabels[8] = {"第一通道上限：", " 第一通道下限：", "第二通道上限：",
                                           "第二通道下限：", "第三通道上限：",  "第三通道下限：",
                                           "第四通道上限：", "第四通道下限："};
    QString line = QString::fromLatin1(s.m_deviceSN, int(qstrnlen(s.m_deviceSN, 10)));
    for (int i = 0; i < 8; ++i)
        line += QString::fromUtf8(kLabels[i]) + QString::number(raw[i]) + QStringLiteral(" ;");
    QDIAG << line;
}

} // namespace

void ParseConfigReply_GAS(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadSerialAndName(r, s, true);
    AdoptDeviceCode(r, s);
    const uint16_t code = s.m_deviceType;
    if (code >= 70 && code <= 72)
        ReadGasLowCodes(r, s);
    else
        ReadGasOtherCodes(r, s);
}

void ParseConfigReply_GAS_T(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_soundAlarm = r.U8(59);
    s.m_tempUnit = r.U8(60);
    s.m_logCount = int32_t(r.U32(61));
    s.m_logCapacity = int32_t(r.U32(65));
    s.m_chHigh[0] = r.I32(69);
    s.m_chLow[0] = r.I32(73);
    for (int ch = 1; ch < 4; ++ch) {
        s.m_chHigh[ch] = r.I16(77 + 4 * (ch - 1));
        s.m_chLow[ch] = r.I16(79 + 4 * (ch - 1));
    }
    for (int ch = 0; ch < 4; ++ch)
        s.m_chOffset[ch] = r.I16(89 + 2 * ch) / 10.0;
    SetOffsetScales(s, {10.0, 10.0, 10.0, 10.0});
    DecimalLimitsFollow(s);

    const uint16_t code = s.m_deviceType;
    const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
    if (code == 114 || code == 115 || code == 116) ctx.kinds.push_back({0, kind, false});
    if (code == 116) ctx.kinds.push_back({1, kind, false});
}

void ParseConfigReply_GAS_100(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    const uint16_t code = s.m_deviceType;
    int b = 59;
    if (code == 102 || code == 103) {
        // Flags stay at their bit values (masked, not shifted).
        const uint8_t flags = r.U8(59);
        s.m_soundAlarm = flags & 1;
        s.m_startupMode = flags & 2;
        s.m_lcdMode = flags & 4;
        s.m_stopMode = flags & 8;
        b = 60;
    }
    s.m_logCount = int32_t(r.U32(b));
    s.m_logCapacity = int32_t(r.U32(b + 4));
    s.m_chHigh[0] = r.I32(b + 8);
    s.m_chLow[0] = r.I32(b + 12);
    for (int ch = 1; ch < 4; ++ch) {
        s.m_chHigh[ch] = r.I16(b + 16 + 4 * (ch - 1));
        s.m_chLow[ch] = r.I16(b + 18 + 4 * (ch - 1));
    }
    const double divisor = (code == 57 || code == 102 || code == 103) ? 10.0 : 100.0;
    for (int ch = 0; ch < 4; ++ch)
        s.m_chOffset[ch] = r.I16(b + 28 + 2 * ch) / divisor;
    SetOffsetScales(s, {divisor, divisor, divisor, divisor});
    DecimalLimitsFollow(s);
    LimitsOfCode133(s);
}
