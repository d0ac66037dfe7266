// The second VR295 series: the VR295 layout shifted by two bytes.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {76, PropertyLayout::VR295, IDP_SETUP_VR295},
};

} // namespace

extern const FamilyTraits kFamily_VR295_B = {
    .family = LOGGER_VR295_B,
    .name = "VR295_B",
    .handler = ReplyHandlerId::T3,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .acknowledge = VR295BAck,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = StateDownload,
    .deletePlan = StreamDelete,
    .propertyPane = IDP_SETUP_VR295,
    .properties = kProperties,
    .withoutRealtime = true,
};
