// Property layouts of the K468 loggers: K468T8 (17) and K468T2 (16).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"
#include "base/TextCodec.h"

#include <algorithm>

namespace {

// A channel name: 16 bytes, text up to the first zero byte.
QString ChannelName(const ReplyView& r, int offset) {
    char bytes[16];
    r.CopyBytes(offset, 16, bytes);
    return DecodeFixedField(bytes, 16);
}

struct K468T8Offsets {
    int unit; // -1: the layout has no unit byte
    int sample;
    int offsets;
    int names; // -1: no names
};

void ParseK468T8(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx, const K468T8Offsets& at) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    if (at.unit >= 0) {
        s.m_tempUnit = r.U8(at.unit);
        const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
        const int channels = int(std::min<uint32_t>(ctx.chnum, MAX_CHANNELS));
        for (int ch = 0; ch < channels; ++ch)
            ctx.kinds.push_back({ch, kind, true});
    }
    s.m_sampleInterval = r.U8(at.sample);
    s.m_logInterval = int32_t(r.U32(at.sample + 1));
    s.m_logCount = int32_t(r.U32(at.sample + 5));
    s.m_logCapacity = int32_t(r.U32(at.sample + 9));
    for (int ch = 0; ch < 8; ++ch)
        s.m_chOffset[ch] = r.I16(at.offsets + 2 * ch) / 10.0;
    if (at.names >= 0)
        for (int ch = 0; ch < 8; ++ch)
            s.CHNAME[ch] = ChannelName(r, at.names + 16 * ch);
}

} // namespace

void ParseConfigReply_K468T8_121(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ParseK468T8(r, s, ctx, {-1, 54, 100, -1});
}

void ParseConfigReply_K468T8_217(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ParseK468T8(r, s, ctx, {-1, 54, 68, 84});
}

void ParseConfigReply_K468T8_218(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ParseK468T8(r, s, ctx, {54, 55, 69, 85});
}

void ParseConfigReply_K468T2(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 8);
    s.m_sampleInterval = r.U8(49);
    s.m_logInterval = int32_t(r.U32(50));
    s.m_logCount = int32_t(r.U32(54));
    s.m_logCapacity = r.I32(58) / 10;
    for (int ch = 0; ch < 3; ++ch)
        s.m_chOffset[ch] = r.I16(62 + 2 * ch) / 10.0;
    s.m_tempUnit = r.U8(68);
    s.m_startOption = r.U8(69);
    s.m_startValue = int32_t(r.U32(70));
    s.CHNAME[0] = ChannelName(r, 78);
    s.CHNAME[1] = ChannelName(r, 94);
}
