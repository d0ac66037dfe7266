// The K247 loggers: layout variants chosen by reply length and device code.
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

// The completion of the logger's sub-type (K247_B takes it too).
DownloadEndStep StreamEnd(int, int, int k247SubType) {
    using C = DownloadCompletion;
    // Only the sub-type counts; device type and length are ignored. Sub-types 10 and 50 have their
    // own completion, and any other value, 0 included, falls through to the general one.
    if (k247SubType == 10) return CompletionStep(C::EndDownload_K247_10);
    if (k247SubType == 50) return CompletionStep(C::EndDownload_K247_50);
    return CompletionStep(C::EndDownload_K247);
}

} // namespace

// There is no properties table, so K247PropertyVariant alone has to choose the layout. The K247_B
// descriptor is a copy of this one, so a fact changed here changes there too, except number, name
// and identifyLength.
extern const FamilyTraits kFamily_K247 = {
    .family = LOGGER_K247,
    .name = "K247",
    .identifyLength = 47,
    .handler = ReplyHandlerId::K247,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .acknowledge = K247Ack,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = PackageCountDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = StreamEnd,
    .propertyPane = IDP_SETUP_K247,
    .propertyVariant = K247PropertyVariant,
    .withoutRealtime = true,
    .writer = &kConfigWriter_K247,
    .pane = &kPaneTable_K247,
};
