// Property layouts of the K792 family (7, 25, 32) and of the K375 (21).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

#include <QString>

#include <cstring>

namespace {

enum class LimitRows { K792, K792_98 };

// Limits and offsets from b+17, by device code; offsets are not scaled.
void ReadK792Limits(const ReplyView& r, DEVICE_SETTINGS& s, int b, uint16_t code, uint32_t chnum,
                    LimitRows rows) {
    if (code == 48) {
        for (int ch = 0; ch < 3; ++ch) {
            s.m_chHigh[ch] = r.I16(b + 17 + 4 * ch);
            s.m_chLow[ch] = r.I16(b + 19 + 4 * ch);
        }
        for (int ch = 0; ch < 3; ++ch)
            s.m_chOffset[ch] = r.U8(b + 29 + ch);
        return;
    }
    s.m_chHigh[0] = r.I32(b + 17);
    s.m_chLow[0] = r.I32(b + 21);
    s.m_chHigh[1] = r.I16(b + 25);
    s.m_chLow[1] = r.I16(b + 27);
    if (code == 69) {
        s.m_chOffset[0] = r.I16(b + 29);
        s.m_chOffset[1] = r.I16(b + 31);
        s.m_chHigh[2] = r.I16(b + 33);
        s.m_chLow[2] = r.I16(b + 35);
        s.m_chHigh[3] = r.I16(b + 37);
        s.m_chLow[3] = r.I16(b + 39);
        s.m_chOffset[2] = r.I16(b + 41);
        s.m_chOffset[3] = r.I16(b + 43);
    } else if (code == 66) {
        s.m_chHigh[2] = r.I16(b + 29);
        s.m_chLow[2] = r.I16(b + 31);
        s.m_chOffset[0] = r.I16(b + 33);
        s.m_chOffset[1] = r.I16(b + 35);
        s.m_chOffset[2] = r.I16(b + 37);
    } else if (code == 8 && chnum == 3 && rows == LimitRows::K792) {
        s.m_chHigh[2] = r.I16(b + 29);
        s.m_chLow[2] = r.I16(b + 31);
        // A reply long enough carries the three offsets after them.
        if (r.Has(b + 33, 6))
            for (int ch = 0; ch < 3; ++ch)
                s.m_chOffset[ch] = r.I16(b + 33 + 2 * ch);
    } else {
        s.m_chOffset[0] = r.I16(b + 29);
        s.m_chOffset[1] = r.I16(b + 31);
        s.m_chHigh[2] = 0;
        s.m_chLow[2] = 0;
        s.m_chOffset[2] = 0.0;
        if (code == 76 && rows == LimitRows::K792) s.m_alarmDelay = r.I16(b + 33);
    }
}

// The settings block from the start mode (b) to the power mode (b+16).
void ReadK792Modes(const ReplyView& r, DEVICE_SETTINGS& s, int b) {
    s.m_startMode = r.U8(b);
    s.m_stopMode = r.U8(b + 1);
    s.m_delayTime = int32_t(r.U32(b + 2));
    s.m_logCount = int32_t(r.U32(b + 6));
    s.m_logCapacity = r.I32(b + 10) / 12;
    s.m_soundAlarm = r.U8(b + 14);
    s.m_displayMode = r.U8(b + 15);
    s.m_powerMode = r.U8(b + 16);
}

// Firmware to download mode (47 to 59), the same in every K792 layout.
void ReadK792State(const ReplyView& r, DEVICE_SETTINGS& s) {
    ReadFirmware(r, s, 47);
    s.m_opState = r.U8(52);
    s.m_battery = r.U8(53);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_downMode = r.U8(59);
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
        s.m_tempUnit = r.U8(60);
        b = 61;
        const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
        ctx.kinds.push_back({0, kind, false});
        if (code == 144) ctx.kinds.push_back({1, kind, false});
    }
    ReadK792Modes(r, s, b);
    ReadK792Limits(r, s, b, code, ctx.chnum, LimitRows::K792);
}

void ParseConfigReply_K792_110(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    ReadK792State(r, s);
    ReadK792Modes(r, s, 60);
    s.m_chHigh[0] = r.I32(77);
    s.m_chLow[0] = r.I32(81);
    s.m_chHigh[1] = r.I16(85);
    s.m_chLow[1] = r.I16(87);
    for (int ch = 0; ch < 8; ++ch)
        s.m_chOffset[ch] = r.I16(89 + 2 * ch);
}

void ParseConfigReply_K792_98(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadSerialAndName(r, s, false);
    // The code held from before says whether the name is UTF-16.
    const uint16_t held = s.m_deviceType;
    if (held == 74 || held == 75 || held == 77) ConvertUtf16Name(s);
    AdoptDeviceCode(r, s);
    ReadModelText(r, s, 6);
    ReadK792State(r, s);
    ReadK792Modes(r, s, 60);
    ReadK792Limits(r, s, 60, s.m_deviceType, ctx.chnum, LimitRows::K792_98);
}

void ParseConfigReply_K375(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 6);
    ReadFirmware(r, s, 47);
    s.m_workMode = r.U8(52);
    s.m_battery = r.U8(53);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_downMode = r.U8(59);
    ReadK792Modes(r, s, 60);
    s.m_chHigh[0] = r.I32(77);
    s.m_chLow[0] = r.I32(81);
    s.m_chHigh[1] = r.I16(85);
    s.m_chLow[1] = r.I16(87);
    s.m_chOffset[0] = r.I16(89);
    s.m_chOffset[1] = r.I16(91);
}
