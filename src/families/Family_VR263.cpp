// The VR263 loggers: one download stream.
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
    {71, PropertyLayout::VR263, IDP_SETUP_VR263},
};

DownloadEndStep StreamEnd(int, int, int) {
    return CompletionStep(DownloadCompletion::EndDownload_T18);
}

} // namespace

extern const FamilyTraits kFamily_VR263 = {
    .family = LOGGER_VR263,
    .name = "VR263",
    .handler = ReplyHandlerId::T18,
    .known = true,
    .minimumReplyLength = 20,
    .acknowledge = OtherStreamAck,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = PackageCountDownload,
    .deletePlan = StreamDelete,
    .downloadEnd = StreamEnd,
    .propertyPane = IDP_SETUP_VR263,
    .properties = kProperties,
    .withoutRealtime = true,
    .writer = &kConfigWriter_VR263,
    .pane = &kPaneTable_VR263,
};
