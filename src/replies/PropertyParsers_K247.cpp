// Property layouts of the K247 loggers (families 5 and 6). None carries a
// firmware text; a unit byte of 0 makes channel 1 a Fahrenheit channel.
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

namespace {

// Interval, records, capacity, three offsets and the unit from base b.
void ReadK247Block(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx, int b) {
    s.m_logInterval = int32_t(r.U32(b));
    s.m_logCount = int32_t(r.U32(b + 4));
    s.m_logCapacity = r.I32(b + 8) / 10;
    for (int ch = 0; ch < 3; ++ch)
        s.m_chOffset[ch] = r.I16(b + 12 + 2 * ch) / 10.0;
    s.m_tempUnit = r.U8(b + 18);
    if (s.m_tempUnit == 0) ctx.kinds.push_back({0, CHTYPE_TEMP_F, true});
}

void ReadStartAndAdjust(const ReplyView& r, DEVICE_SETTINGS& s, int start, int adjust) {
    s.m_startOption = r.U8(start);
    s.m_startValue = int32_t(r.U32(start + 1));
    // Signed, as the adjustment request sends them.
    for (int i = 0; i < 12; ++i)
        s.m_k247Adjust[i] = r.I16(adjust + 2 * i);
}

} // namespace

void ParseConfigReply_K247_30(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadK247Block(r, s, ctx, 47);
}

void ParseConfigReply_K247_10(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    s.m_sampleInterval = r.U8(47);
    ReadK247Block(r, s, ctx, 48);
}

void ParseConfigReply_K247(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    int b = 47;
    int model = 6;
    if (s.PROP_PANE_TYPE == LOGGER_K247_B) {
        model = 8;
        s.m_bK247Reply72 = 1;
        b = 49;
    }
    ReadCommonHead(r, s, false, model);
    if (s.m_bK247Reply72) s.m_sampleInterval = r.U8(b++);
    ReadK247Block(r, s, ctx, b);
}

void ParseConfigReply_K247_40(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    s.m_sampleInterval = r.U8(47);
    ReadK247Block(r, s, ctx, 48);
    ReadStartAndAdjust(r, s, 67, 72);
}

void ParseConfigReply_K247_20(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadK247Block(r, s, ctx, 47);
    ReadStartAndAdjust(r, s, 66, 71);
}

void ParseConfigReply_K247_64(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    s.m_logInterval = int32_t(r.U32(47));
    s.m_logCount = int32_t(r.U32(51));
    s.m_logCapacity = r.I32(55) / 8;
    s.m_tempUnit = 1;
}
