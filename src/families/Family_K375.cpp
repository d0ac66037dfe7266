// The K375 loggers: paged downloads.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PagedReplies.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "setup/ConfigWriter.h"

namespace {

// A 100-byte reply takes the gas layout and refreshes the gas pane, not the K375 pane shown on
// connecting. A 98-byte reply stays with the family's own.
constexpr PropertyByLength kProperties[] = {
    {98, PropertyLayout::K375, IDP_SETUP_K375},
    {100, PropertyLayout::GAS_100, IDP_SETUP_GAS},
};

DownloadEndStep StreamEnd(int, int len, int) {
    // Only the received length matters here; AfterHeader decides from it what becomes of the
    // completion.
    return AfterHeader(len, DownloadCompletion::EndDownload_T21);
}

} // namespace

// With downloadEndFirst set, StreamEnd is asked before the K792 device codes' end, so those codes
// cannot take over this family's download.
extern const FamilyTraits kFamily_K375 = {
    .family = LOGGER_K375,
    .name = "K375",
    .handler = ReplyHandlerId::T21,
    .known = true,
    .acknowledge = PagedFamilyAck,
    .manualRecords = true,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = PagedDownload,
    .deletePlan = GuardedDelete,
    .downloadEnd = StreamEnd,
    .downloadEndFirst = true,
    .propertyPane = IDP_SETUP_K375,
    .properties = kProperties,
    .realtime = RealtimeK375,
    .writer = &kConfigWriter_K375,
    .pane = &kPaneTable_K375,
};
