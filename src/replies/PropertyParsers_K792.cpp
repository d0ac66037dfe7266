// Property layouts of the K792 family (7, 25, 32) and of the K375 (21).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

#include <QString>

#include <cstring>

namespace {

enum class LimitRows { K792, K792_98 };

// From the start mode (b) to the power mode (b+16); the logger counts
// bytes, twelve a record.
const WireField kModes[] = {
    QUENDA_WIRE(0, U8, 1, m_startMode),      QUENDA_WIRE(1, U8, 1, m_stopMode),
    QUENDA_WIRE(2, I32, 1, m_delayTime),     QUENDA_WIRE(6, I32, 1, m_logCount),
    QUENDA_WIRE(10, I32, 12, m_logCapacity), QUENDA_WIRE(14, U8, 1, m_soundAlarm),
    QUENDA_WIRE(15, U8, 1, m_displayMode),   QUENDA_WIRE(16, U8, 1, m_powerMode),
};

// The operating state (52) to the download mode (59), the same in every
// K792 layout; the K375 has its work mode where the state is.
const WireField kState[] = {
    QUENDA_WIRE(52, U8, 1, m_opState),        QUENDA_WIRE(53, U8, 1, m_battery),
    QUENDA_WIRE(54, U8, 1, m_sampleInterval), QUENDA_WIRE(55, I32, 1, m_logInterval),
    QUENDA_WIRE(59, U8, 1, m_downMode),
};

// CH1 limits wide, CH2 limits narrow, at b+17.
const WireField kWideLimits[] = {
    QUENDA_WIRE(0, I32, 1, m_chHigh[0]),
    QUENDA_WIRE(4, I32, 1, m_chLow[0]),
    QUENDA_WIRE(8, I16, 1, m_chHigh[1]),
    QUENDA_WIRE(10, I16, 1, m_chLow[1]),
};

// Code 48's offsets: one byte each.
const WireField kByteOffsets48[] = {
    QUENDA_WIRE(0, U8, 1, m_chOffset[0]),
    QUENDA_WIRE(1, U8, 1, m_chOffset[1]),
    QUENDA_WIRE(2, U8, 1, m_chOffset[2]),
};

// Limits and offsets from b+17, by device code; offsets are not scaled.
void ReadK792Limits(const ReplyView& r, DEVICE_SETTINGS& s, int b, uint16_t code, uint32_t chnum,
                    LimitRows rows) {
    if (code == 48) {
        ReadNarrowLimits(r, s, b + 17, 0, 3);
        ReadWireLayout(r, kByteOffsets48, s, b + 29);
        return;
    }
    ReadWireLayout(r, kWideLimits, s, b + 17);
    if (code == 69) {
        ReadChannelOffsets(r, s, b + 29, OffsetScale::Whole, 2);
        ReadNarrowLimits(r, s, b + 33, 2, 2);
        ReadChannelOffsets(r, s, b + 41, OffsetScale::Whole, 2, 2);
    } else if (code == 66) {
        ReadNarrowLimits(r, s, b + 29, 2, 1);
        ReadChannelOffsets(r, s, b + 33, OffsetScale::Whole, 3);
    } else if (code == 8 && chnum == 3 && rows == LimitRows::K792) {
        ReadNarrowLimits(r, s, b + 29, 2, 1);
        // A reply long enough carries the three offsets after them.
        if (r.Has(b + 33, 6)) ReadChannelOffsets(r, s, b + 33, OffsetScale::Whole, 3);
    } else {
        ReadChannelOffsets(r, s, b + 29, OffsetScale::Whole, 2);
        s.m_chHigh[2] = 0;
        s.m_chLow[2] = 0;
        s.m_chOffset[2] = 0.0;
        if (code == 76 && rows == LimitRows::K792)
            ReadWireField(r, QUENDA_WIRE(b + 33, I16, 1, m_alarmDelay), s);
    }
}

void ReadK792State(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadFirmware(r, s, 47);
    ReadWireLayout(r, kState, s);
}

// The name field holds UTF-16LE text: it becomes UTF-8, cut at a whole
// character so that at most 24 bytes remain.
void ConvertUtf16Name(DEVICE_SETTINGS& s) {
    char16_t units[12];
    int count = 0;
    for (; count < 12; ++count) {
        units[count] =
            char16_t(uint8_t(s.m_deviceName[2 * count]) | uint8_t(s.m_deviceName[2 * count + 1]) << 8);
        if (units[count] == 0) break;
    }
    const QString text = QString::fromUtf16(units, count);
    QByteArray utf8;
    for (int i = 0; i < text.size();) {
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = text.mid(i, width).toUtf8();
        if (utf8.size() + piece.size() > 24) break;
        utf8 += piece;
        i += width;
    }
    std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
    std::memcpy(s.m_deviceName, utf8.constData(), size_t(utf8.size()));
}

} // namespace

void ParseConfigReply_K792(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadK792State(r, s);
    const uint16_t code = s.m_deviceType;
    int b = 60;
    if (code == 107 || code == 144) {
        ReadWireField(r, QUENDA_WIRE(60, U8, 1, m_tempUnit), s);
        b = 61;
        const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
        ctx.kinds.push_back({0, kind, false});
        if (code == 144) ctx.kinds.push_back({1, kind, false});
    }
    ReadWireLayout(r, kModes, s, b);
    ReadK792Limits(r, s, b, code, ctx.chnum, LimitRows::K792);
}

void ParseConfigReply_K792_110(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    ReadK792State(r, s);
    ReadWireLayout(r, kModes, s, 60);
    ReadWireLayout(r, kWideLimits, s, 77);
    ReadChannelOffsets(r, s, 89, OffsetScale::Whole, 8);
}

void ParseConfigReply_K792_98(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadSerialAndName(r, s, false);
    // The code held from before says whether the name is UTF-16.
    const uint16_t held = s.m_deviceType;
    if (held == 74 || held == 75 || held == 77) ConvertUtf16Name(s);
    AdoptDeviceCode(r, s);
    ReadModelText(r, s, 6);
    ReadK792State(r, s);
    ReadWireLayout(r, kModes, s, 60);
    ReadK792Limits(r, s, 60, s.m_deviceType, ctx.chnum, LimitRows::K792_98);
}

void ParseConfigReply_K375(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 6);
    ReadFirmware(r, s, 47);
    ReadWireField(r, QUENDA_WIRE(52, U8, 1, m_workMode), s);
    ReadWireLayout(r, WireLayout(kState).subspan(1), s);
    ReadWireLayout(r, kModes, s, 60);
    ReadWireLayout(r, kWideLimits, s, 77);
    ReadChannelOffsets(r, s, 89, OffsetScale::Whole, 2);
}
