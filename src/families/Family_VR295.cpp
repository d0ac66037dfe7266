// The VR295 loggers: one download stream, no real-time samples.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "replies/PropertyDispatch.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {0, PropertyLayout::VR295, IDP_SETUP_VR295},
};

} // namespace

extern const FamilyTraits kFamily_VR295 = {
    .family = LOGGER_VR295,
    .name = "VR295",
    .identifyLength = 51,
    .handler = ReplyHandlerId::T2,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .propertyPane = IDP_SETUP_VR295,
    .properties = kProperties,
    .withoutRealtime = true,
};
