// The fourth K792 series.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"

// Written out in full, unlike K792_C, so changes to kFamily_K792 do not reach it. The fields
// acknowledge, writer and pane keep their null defaults.
extern const FamilyTraits kFamily_K792_D = {
    .family = LOGGER_K792_D,
    .name = "K792_D",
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
