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

// Codes 70 to 72 keep one value for the CH3 and CH4 limits, at 71.
// CH1's limits are kept in tenths: cutting them to whole numbers would
// change them on the next write.
const WireField kLowCodeFields[] = {
    QUENDA_WIRE(67, I32, 10, m_chHighF[0]),     QUENDA_WIRE(71, I32, 10, m_chLowF[0]),
    QUENDA_WIRE(75, I16, 10, m_chHighF[1]),     QUENDA_WIRE(77, I16, 10, m_chLowF[1]),
    QUENDA_WIRE(71, I32, 1000, m_chHighF[2]),   QUENDA_WIRE(71, I32, 1000, m_chLowF[2]),
    QUENDA_WIRE(71, I32, 1000, m_chHighF[3]),   QUENDA_WIRE(71, I32, 1000, m_chLowF[3]),
    QUENDA_WIRE(91, I16, 10, m_chOffset[0]),    QUENDA_WIRE(93, I16, 10, m_chOffset[1]),
    QUENDA_WIRE(95, I16, 1000, m_chOffset[2]),  QUENDA_WIRE(97, I16, 1000, m_chOffset[3]),
    QUENDA_WIRE(99, I16, 10000, m_chOffset[4]),
};

// From the record count (b): capacity, the CH1 limits wide, the other
// limits narrow at b+16 and four offsets at b+28.
const WireField kCountsAndLimits[] = {
    QUENDA_WIRE(0, I32, 1, m_logCount),
    QUENDA_WIRE(4, I32, 1, m_logCapacity),
    QUENDA_WIRE(8, I32, 1, m_chHigh[0]),
    QUENDA_WIRE(12, I32, 1, m_chLow[0]),
};

const WireField kIntervals[] = {
    QUENDA_WIRE(54, U8, 1, m_sampleInterval),
    QUENDA_WIRE(55, I32, 1, m_logInterval),
};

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

void ReadCountsAndLimits(const ReplyView& r, DEVICE_SETTINGS& s, int b, OffsetScale scale) {
    ReadWireLayout(r, kCountsAndLimits, s, b);
    ReadNarrowLimits(r, s, b + 16, 1, 3);
    ReadChannelOffsets(r, s, b + 28, scale, 4);
    DecimalLimitsFollow(s);
}

void ReadGasLowCodes(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadModelText(r, s, 6);
    ReadFirmware(r, s, 47);
    ReadSampling(r, s, 53, 1);
    ReadWireField(r, QUENDA_WIRE(66, U8, 1, m_manualCount), s);
    ReadWireLayout(r, kLowCodeFields, s);
    SetOffsetScales(s, {10.0, 10.0, 1000.0, 1000.0, 10000.0});
}

void ReadGasOtherCodes(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadModelText(r, s, 8);
    ReadFirmware(r, s, 49);
    ReadSampling(r, s, 54, 1);
    ReadWireField(r, QUENDA_WIRE(67, U8, 1, m_manualCount), s);
    ReadWireLayout(r, WireLayout(kCountsAndLimits).subspan(2), s, 60); // the CH1 limits at 68
    ReadNarrowLimits(r, s, 76, 1, 3);
    DecimalLimitsFollow(s);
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
    SetOffsetScales(s, {});
    if (count > 0) {
        ReadWireField(r, QUENDA_WIRE(88, I16, first, m_chOffset[0]), s);
        ReadChannelOffsets(r, s, 90, OffsetScale::Tenths, count - 1, 1);
        s.m_chOffsetScale[0] = first;
        for (int i = 1; i < count; ++i)
            s.m_chOffsetScale[i] = 10.0;
    }

    static const char* const kLabels[8] = {"第一通道上限：", " 第一通道下限：", "第二通道上限：",
                                           "第二通道下限：", "第三通道上限：",  "第三通道下限：",
                                           "第四通道上限：", "第四通道下限："};
    QString line = QString::fromLatin1(s.m_deviceSN, int(qstrnlen(s.m_deviceSN, 10)));
    for (int i = 0; i < 8; ++i) {
        const int32_t limit = i % 2 == 0 ? s.m_chHigh[i / 2] : s.m_chLow[i / 2];
        line += QString::fromUtf8(kLabels[i]) + QString::number(limit) + QStringLiteral(" ;");
    }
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
    ReadWireLayout(r, kIntervals, s);
    ReadWireField(r, QUENDA_WIRE(59, U8, 1, m_soundAlarm), s);
    ReadWireField(r, QUENDA_WIRE(60, U8, 1, m_tempUnit), s);
    ReadCountsAndLimits(r, s, 61, OffsetScale::Tenths);
    SetOffsetScales(s, {10.0, 10.0, 10.0, 10.0});

    const uint16_t code = s.m_deviceType;
    const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
    if (code == 114 || code == 115 || code == 116) ctx.kinds.push_back({0, kind, false});
    if (code == 116) ctx.kinds.push_back({1, kind, false});
}

void ParseConfigReply_GAS_100(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    ReadWireLayout(r, kIntervals, s);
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
    const bool tenths = code == 57 || code == 102 || code == 103;
    ReadCountsAndLimits(r, s, b, tenths ? OffsetScale::Tenths : OffsetScale::Hundredths);
    const double divisor = tenths ? 10.0 : 100.0;
    SetOffsetScales(s, {divisor, divisor, divisor, divisor});
    LimitsOfCode133(s);
}
