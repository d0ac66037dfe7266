// The VR263 loggers: one download stream.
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

// Offsets count from the start of the reply. The last field, an I16 at 59, ends at byte 60, inside
// the 71-byte reply that kProperties names.
const WireField kPropertyFields[] = {
    QUENDA_WIRE(47, I32, 1, m_logInterval),
    QUENDA_WIRE(51, I32, 1, m_logCount),
    // The logger counts bytes; a record takes ten.
    QUENDA_WIRE(55, I32, 10, m_logCapacity),
    // Signed, as the configuration write sends it.
    QUENDA_WIRE(59, I16, 10, m_chOffset[0]),
};

constexpr PropertyByLength kProperties[] = {
    {71, PropertyLayout::VR263, IDP_SETUP_VR263},
};

// Ignores the length, so even an empty stream goes to the completion and never to the "No logs."
// step that AfterHeader would give.
DownloadEndStep StreamEnd(int, int, int) {
    return CompletionStep(DownloadCompletion::EndDownload_T18);
}

} // namespace

// The 6 is the width of the model text in the common head. The parse context goes unused, as this
// layout needs nothing beyond the reply.
void ParseConfigReply_VR263(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    ReadWireLayout(r, kPropertyFields, s);
}

// StreamEnd is reached through SelectDownloadEnd, which tries the K792 device codes first for a
// family without downloadEndFirst.
extern const FamilyTraits kFamily_VR263 = {
    .family = LOGGER_VR263,
    .name = "VR263",
    .handler = ReplyHandlerId::T18,
    .known = true,
    .minimumReplyLength = 20,
    .acknowledge = OtherStreamAck,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = PackageCountDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = StreamEnd,
    .propertyPane = IDP_SETUP_VR263,
    .properties = kProperties,
    .withoutRealtime = true,
    .writer = &kConfigWriter_VR263,
    .pane = &kPaneTable_VR263,
};
