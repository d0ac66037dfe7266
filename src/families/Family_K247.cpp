// The K247 loggers: layout variants chosen by reply length and device code.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"

extern const FamilyTraits kFamily_K247 = {
    .family = LOGGER_K247,
    .name = "K247",
    .identifyLength = 47,
    .handler = ReplyHandlerId::K247,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .propertyPane = IDP_SETUP_K247,
    .withoutRealtime = true,
};
