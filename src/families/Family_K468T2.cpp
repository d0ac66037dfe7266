// The K468 T2 loggers: one download stream.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {0, PropertyLayout::K468T2, IDP_SETUP_K468T2},
};

// Nothing at all is no download either: the completion would make a record
// out of nothing.
DownloadEndStep StreamEnd(int, int len, int) {
    if (len == 19 || len < 1) return NoLogsStep();
    return CompletionStep(DownloadCompletion::CheckPackedDownloadEnd, true);
}

} // namespace

extern const FamilyTraits kFamily_K468T2 = {
    .family = LOGGER_K468T2,
    .name = "K468T2",
    .handler = ReplyHandlerId::T16,
    .known = true,
    .minimumReplyLength = 20,
    .acknowledge = K468T2Ack,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = StateDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = StreamEnd,
    .downloadEndFirst = true,
    .propertyPane = IDP_SETUP_K468T2,
    .properties = kProperties,
    .withoutRealtime = true,
    .configLayout = kConfigLayout_K468T2,
    .writer = &kConfigWriter_K468T2,
    .pane = &kPaneTable_K468T2,
};
