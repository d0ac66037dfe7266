// The DMP V5 loggers: gas layouts, paged downloads.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PagedReplies.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "setup/ConfigWriter_GAS.h"

namespace {

// There is no entry of length 0, so a reply of another length, say 101 bytes, finds no layout
// here.
constexpr PropertyByLength kProperties[] = {
    {100, PropertyLayout::GAS_100, IDP_SETUP_DMP_V5},
};

} // namespace

// Acknowledgements, deletes and real-time decoding are the functions the GAS family uses, so a
// change to them affects both. With downloadEnd left null, a download gone quiet is saved as it
// stands.
extern const FamilyTraits kFamily_DMP_V5 = {
    .family = LOGGER_DMP_V5,
    .name = "DMP_V5",
    .handler = ReplyHandlerId::T24,
    .known = true,
    .acknowledge = PagedFamilyAck,
    .manualRecords = true,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = DmpDownload,
    .deletePlan = GasDelete,
    .propertyPane = IDP_SETUP_DMP_V5,
    .properties = kProperties,
    .realtime = RealtimeGas,
    .writer = &kConfigWriter_DMP_V5,
    .pane = &kPaneTables_DMP_V5[0],
};
