// The K931 loggers: requests with a zero serial.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"

extern const FamilyTraits kFamily_K931 = {
    .family = LOGGER_K931,
    .name = "K931",
    .handler = ReplyHandlerId::T20,
    .known = true,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = K931Download,
    .deletePlan = GuardedDelete,
    .zeroSerial = true,
    .propertyPane = IDP_SETUP_K931,
    .propertyVariant = K931PropertyVariant,
    .realtime = RealtimeK931,
};
