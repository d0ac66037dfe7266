// The property layout of the VR295 (2, 3); the VR6291 and VR263 layouts
// are in their descriptors.
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

namespace {

const WireField kFields[] = {
    QUENDA_WIRE(47, I32, 1, m_logInterval), QUENDA_WIRE(51, I32, 1, m_logCount),
    QUENDA_WIRE(65, U8, 1, m_tempUnit),     QUENDA_WIRE(66, U8, 1, m_startOption),
    QUENDA_WIRE(67, I32, 1, m_startValue),
};

} // namespace

void ParseConfigReply_VR295(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadWireLayout(r, kFields, s);
    ReadChannelOffsets(r, s, 59, OffsetScale::Tenths, 3);
    // The logger counts bytes: eight a record on code 13, six on the others.
    ReadWireField(r, QUENDA_WIRE(55, I32, s.m_deviceType == 13 ? 8.0 : 6.0, m_logCapacity), s);
    if (s.m_tempUnit == 0) ctx.kinds.push_back({0, CHTYPE_TEMP_F, true});
}
