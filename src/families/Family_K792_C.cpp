// The third K792 series.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"

extern const FamilyTraits kFamily_K792_C = {
    .family = LOGGER_K792_C,
    .name = "K792_C",
    .handler = ReplyHandlerId::K792,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = PagedDownload,
    .propertyPane = IDP_SETUP_K792,
    .propertyVariant = K792PropertyVariant,
    .realtime = RealtimeK792,
};
