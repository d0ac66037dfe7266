// Property layouts of the VR536 loggers (families 1, 9, 10, 12); the K617's
// is in its descriptor.
#include "replies/PropertyParsers.h"

namespace {

// Family 1 leaves a gap before CH1 low and another before CH2.
const WireField kCh1Limits_VR536[] = {
    QUENDA_WIRE(66, I16, 1, m_chHigh[0]),
    QUENDA_WIRE(70, I16, 1, m_chLow[0]),
};

// The logger counts bytes: 16 a record on codes 51 and 53, one on 50 and
// 54 (which count records), 14 on the others.
double RecordBytes101(uint16_t code) {
    if (code == 51 || code == 53) return 16;
    if (code == 50 || code == 54) return 1;
    return 14;
}

} // namespace

void ParseConfigReply_VR536_99(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    const bool vr536 = s.PROP_PANE_TYPE == LOGGER_VR536;
    ReadCommonHead(r, s, true, 6);
    ReadFirmware(r, s, 47);
    ReadSampling(r, s, 52, vr536 ? 14 : 1);
    ReadWireField(r, QUENDA_WIRE(65, U8, 1, m_manualCount), s);
    if (vr536) {
        ReadWireLayout(r, kCh1Limits_VR536, s);
        ReadNarrowLimits(r, s, 74, 1, 3);
        ReadChannelOffsets(r, s, 86, OffsetScale::Tenths, 4);
    } else {
        ReadNarrowLimits(r, s, 66, 0, 4);
        ReadChannelOffsets(r, s, 82, OffsetScale::Tenths, 4);
    }
}

void ParseConfigReply_VR536_101(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 8);
    ReadFirmware(r, s, 49);
    const uint16_t code = s.m_deviceType;
    ReadSampling(r, s, 54, RecordBytes101(code));
    ReadWireField(r, QUENDA_WIRE(67, U8, 1, m_manualCount), s);
    const OffsetScale scale = code == 54 ? OffsetScale::Hundredths : OffsetScale::Tenths;
    ReadChannelOffsets(r, s, code == 50 ? 84 : 88, scale, 4);
}
