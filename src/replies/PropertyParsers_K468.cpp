// Property layouts of the K468 loggers: K468T8 (17) and K468T2 (16).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"
#include "base/TextCodec.h"

#include <algorithm>

namespace {

// A channel name: 16 bytes, text up to the first zero byte.
QString ChannelName(const ReplyView& r, int offset) {
    char bytes[16];
    // A name may fill all 16 bytes and leave no terminator, so the length goes along to the
    // decoder.
    r.CopyBytes(offset, 16, bytes);
    return DecodeFixedField(bytes, 16);
}

const WireField kT2Fields[] = {
    QUENDA_WIRE(68, U8, 1, m_tempUnit),
    QUENDA_WIRE(69, U8, 1, m_startOption),
    QUENDA_WIRE(70, I32, 1, m_startValue),
};

// Positions count from the start of the reply. The sampling fields begin at sample, the eight
// offsets take 16 bytes and the eight names 128.
struct K468T8Offsets {
    int unit; // -1: the layout has no unit byte
    int sample;
    int offsets;
    int names; // -1: no names
};

void ParseK468T8(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx, const K468T8Offsets& at) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    // Without a unit byte, neither the stored unit nor the kind of a channel changes.
    if (at.unit >= 0) {
        ReadWireField(r, QUENDA_WIRE(at.unit, U8, 1, m_tempUnit), s);
        const uint8_t kind = s.m_tempUnit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
        // The minimum is taken while the count is still unsigned, so a huge count ends at
        // MAX_CHANNELS instead of turning negative in the cast.
        const int channels = int(std::min<uint32_t>(ctx.chnum, MAX_CHANNELS));
        for (int ch = 0; ch < channels; ++ch)
            ctx.kinds.push_back({ch, kind, true});
    }
    ReadSampling(r, s, at.sample, 1);
    ReadChannelOffsets(r, s, at.offsets, OffsetScale::Tenths, 8);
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
    // The unit byte at 54 moves the sampling fields, offsets and names one byte further than in
    // the 217 layout.
    ParseK468T8(r, s, ctx, {54, 55, 69, 85});
}

void ParseConfigReply_K468T2(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    // No firmware text is read: the sampling fields follow the model text directly at 49. The unit
    // is stored, but no channel kind is handed back.
    ReadCommonHead(r, s, false, 8);
    // The logger counts bytes; a record takes ten.
    ReadSampling(r, s, 49, 10);
    ReadChannelOffsets(r, s, 62, OffsetScale::Tenths, 3);
    ReadWireLayout(r, kT2Fields, s);
    s.CHNAME[0] = ChannelName(r, 78);
    s.CHNAME[1] = ChannelName(r, 94);
}
