// Property layouts of the VR536 loggers (families 1, 9, 12) and the K617.
#include "replies/PropertyParsers.h"

void ParseConfigReply_VR536_99(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 6);
    ReadFirmware(r, s, 47);
    s.m_sampleInterval = r.U8(52);
    s.m_logInterval = int32_t(r.U32(53));
    s.m_logCount = int32_t(r.U32(57));
    const int32_t memory = r.I32(61);
    s.m_logCapacity = s.PROP_PANE_TYPE == LOGGER_VR536 ? memory / 14 : memory;
    s.m_manualCount = r.U8(65);
    s.m_chHigh[0] = r.I16(66);

    // Family 1 leaves a gap before CH1 low and another before CH2.
    const bool vr536 = s.PROP_PANE_TYPE == LOGGER_VR536;
    s.m_chLow[0] = r.I16(vr536 ? 70 : 68);
    const int limits = vr536 ? 74 : 70;
    for (int ch = 1; ch < 4; ++ch) {
        s.m_chHigh[ch] = r.I16(limits + 4 * (ch - 1));
        s.m_chLow[ch] = r.I16(limits + 4 * (ch - 1) + 2);
    }
    const int offsets = vr536 ? 86 : 82;
    for (int ch = 0; ch < 4; ++ch)
        s.m_chOffset[ch] = r.I16(offsets + 2 * ch) / 10.0;
}

void ParseConfigReply_VR536_101(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 8);
    ReadFirmware(r, s, 49);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_logCount = int32_t(r.U32(59));
    const uint16_t code = s.m_deviceType;
    const int32_t memory = r.I32(63);
    if (code == 51 || code == 53)
        s.m_logCapacity = memory / 16;
    else if (code == 50 || code == 54)
        s.m_logCapacity = memory;
    else
        s.m_logCapacity = memory / 14;
    s.m_manualCount = r.U8(67);
    const int offsets = code == 50 ? 84 : 88;
    const double divisor = code == 54 ? 100.0 : 10.0;
    for (int ch = 0; ch < 4; ++ch)
        s.m_chOffset[ch] = r.I16(offsets + 2 * ch) / divisor;
}

void ParseConfigReply_K617(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    s.m_sampleInterval = r.U8(54);
    s.m_logInterval = int32_t(r.U32(55));
    s.m_logCount = int32_t(r.U32(59));
    s.m_logCapacity = int32_t(r.U32(63));
    for (int ch = 0; ch < 4; ++ch)
        s.m_chOffset[ch] = r.I16(87 + 2 * ch) / 10.0;
}
