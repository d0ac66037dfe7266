// The VR6291 loggers: one download stream.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"

namespace {

// Offsets are those of the six-character model. The last field fills bytes 70 to 73; shifted by
// two it fills 72 to 75, which just fits the 76-byte reply of the VR295_B.
const WireField kPropertyFields[] = {
    QUENDA_WIRE(65, I16, 10, m_chOffset[0]), QUENDA_WIRE(67, U8, 1, m_fireRate),
    QUENDA_WIRE(68, U8, 1, m_tempUnit),      QUENDA_WIRE(69, U8, 1, m_startOption),
    QUENDA_WIRE(70, I32, 1, m_startValue),
};

constexpr PropertyByLength kProperties[] = {
    {79, PropertyLayout::VR6291, IDP_SETUP_VR6291},
};

} // namespace

// Serves two families, so PROP_PANE_TYPE must be set before the call: it alone decides the shift.
void ParseConfigReplyT34(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    // The VR295_B sends an eight-character model, which moves the rest up by two.
    const int shift = s.PROP_PANE_TYPE == LOGGER_VR295_B ? 2 : 0;
    // Every offset below takes the same shift: the firmware is read at 47 or 49, the sampling at
    // 52 or 54.
    ReadCommonHead(r, s, false, 6 + shift);
    ReadFirmware(r, s, 47 + shift);
    ReadSampling(r, s, 52 + shift, 1);
    ReadWireLayout(r, kPropertyFields, s, shift);
}

// As with the VR295, downloadEndFirst puts the family's own end before the K792 device codes.
extern const FamilyTraits kFamily_VR6291 = {
    .family = LOGGER_VR6291,
    .name = "VR6291",
    .handler = ReplyHandlerId::T4,
    .known = true,
    .minimumReplyLength = 20,
    .acknowledge = VR6291Ack,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = StateDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = EndLikeVR295,
    .downloadEndFirst = true,
    .propertyPane = IDP_SETUP_VR6291,
    .properties = kProperties,
    .writer = &kConfigWriter_VR6291,
    .pane = &kPaneTable_VR6291,
};
