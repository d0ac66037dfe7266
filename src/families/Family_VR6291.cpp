// The VR6291 loggers: one download stream.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "replies/PropertyDispatch.h"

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
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .propertyPane = IDP_SETUP_VR6291,
    .properties = kProperties,
};
