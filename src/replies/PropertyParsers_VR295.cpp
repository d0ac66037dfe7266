// Property layouts of the VR295 (2, 3), the VR6291 (4) and the VR263 (18).
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

void ParseConfigReply_VR295(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    s.m_logInterval = int32_t(r.U32(47));
    s.m_logCount = int32_t(r.U32(51));
    const int32_t memory = r.I32(55);
    s.m_logCapacity = s.m_deviceType == 13 ? memory / 8 : memory / 6;
    for (int ch = 0; ch < 3; ++ch)
        s.m_chOffset[ch] = r.I16(59 + 2 * ch) / 10.0;
    s.m_tempUnit = r.U8(65);
    s.m_startOption = r.U8(66);
    s.m_startValue = int32_t(r.U32(67));
    if (s.m_tempUnit == 0) ctx.kinds.push_back({0, CHTYPE_TEMP_F, true});
}

void ParseConfigReplyT34(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    // Family 3 sends an eight-character model, which moves the rest up by two.
    const int shift = s.PROP_PANE_TYPE == LOGGER_VR295_B ? 2 : 0;
    ReadCommonHead(r, s, false, 6 + shift);
    ReadFirmware(r, s, 47 + shift);
    s.m_sampleInterval = r.U8(52 + shift);
    s.m_logInterval = int32_t(r.U32(53 + shift));
    s.m_logCount = int32_t(r.U32(57 + shift));
    s.m_logCapacity = int32_t(r.U32(61 + shift));
    s.m_chOffset[0] = r.I16(65 + shift) / 10.0;
    s.m_fireRate = r.U8(67 + shift);
    s.m_tempUnit = r.U8(68 + shift);
    s.m_startOption = r.U8(69 + shift);
    s.m_startValue = int32_t(r.U32(70 + shift));
}

void ParseConfigReply_VR263(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    s.m_logInterval = int32_t(r.U32(47));
    s.m_logCount = int32_t(r.U32(51));
    s.m_logCapacity = r.I32(55) / 10;
    // Signed, as the configuration write sends it.
    s.m_chOffset[0] = r.I16(59) / 10.0;
}
