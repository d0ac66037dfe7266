// The VR6291 loggers: one download stream.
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

constexpr PropertyByLength kProperties[] = {
    {79, PropertyLayout::VR6291, IDP_SETUP_VR6291},
};

} // namespace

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
