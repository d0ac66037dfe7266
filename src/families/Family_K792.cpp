// The K792 loggers: paged downloads and working modes.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"

extern const FamilyTraits kFamily_K792 = {
    .family = LOGGER_K792,
    .name = "K792",
    .identifyLength = 23,
    .handler = ReplyHandlerId::K792,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .fixedRealtimeCheck = true,
    .workModes = true,
    .propertyPane = IDP_SETUP_K792,
};
