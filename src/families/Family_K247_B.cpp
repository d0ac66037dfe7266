// The second K247 series, which a property reply may switch to.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"

extern const FamilyTraits kFamily_K247_B = {
    .family = LOGGER_K247_B,
    .name = "K247_B",
    .handler = ReplyHandlerId::K247,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .propertyPane = IDP_SETUP_K247,
    .withoutRealtime = true,
};
