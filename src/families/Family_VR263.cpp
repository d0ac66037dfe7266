// The VR263 loggers: one download stream.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "replies/PropertyDispatch.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {71, PropertyLayout::VR263, IDP_SETUP_VR263},
};

} // namespace

extern const FamilyTraits kFamily_VR263 = {
    .family = LOGGER_VR263,
    .name = "VR263",
    .handler = ReplyHandlerId::T18,
    .known = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .propertyPane = IDP_SETUP_VR263,
    .properties = kProperties,
    .withoutRealtime = true,
};
