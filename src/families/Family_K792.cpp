// The K792 loggers: paged downloads and working modes.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTable_K792.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions_K792.h"
#include "setup/ConfigWriter_K792.h"

extern const FamilyTraits kFamily_K792 = {
    .family = LOGGER_K792,
    .name = "K792",
    .identifyLength = 23,
    .handler = ReplyHandlerId::K792,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .acknowledge = K792Ack,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = PagedDownload,
    .deletePlan = K792Delete,
    .downloadEnd = EndLikeK792,
    .fixedRealtimeCheck = true,
    .workModes = true,
    .propertyPane = IDP_SETUP_K792,
    .propertyVariant = K792PropertyVariant,
    .realtime = RealtimeK792,
    .writer = &kConfigWriter_K792,
    .pane = &kPaneTable_K792,
};

// The later series (K792_C, K792_D) answer as the K792 does, but have none
// of its working modes, its guarded delete or its fixed real-time check byte.
FamilyTraits K792LaterSeries(int family, const char* name) {
    FamilyTraits t = Series(kFamily_K792, family, name);
    t.deletePlan = nullptr;
    t.downloadEnd = nullptr;
    t.fixedRealtimeCheck = false;
    t.workModes = false;
    return t;
}
