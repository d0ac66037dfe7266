// The VR295 loggers: one download stream, no real-time samples.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

// The 0 is no real reply length. The VR295_B series replaces this table with one bound to 76
// bytes.
constexpr PropertyByLength kProperties[] = {
    {0, PropertyLayout::VR295, IDP_SETUP_VR295},
};

} // namespace

// downloadEndFirst makes SelectDownloadEnd use EndLikeVR295 even for a device code that
// StreamsLikeK792 lists. The VR295_B descriptor starts from this one, so a change here can reach
// that series too, except in the members it sets itself.
extern const FamilyTraits kFamily_VR295 = {
    .family = LOGGER_VR295,
    .name = "VR295",
    .identifyLength = 51,
    .handler = ReplyHandlerId::T2,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .acknowledge = Family2Ack,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = StateDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = EndLikeVR295,
    .downloadEndFirst = true,
    .propertyPane = IDP_SETUP_VR295,
    .properties = kProperties,
    .withoutRealtime = true,
    .configLayout = kConfigLayout_VR295,
    .writer = &kConfigWriter_VR295,
    .pane = &kPaneTable_VR295,
};
