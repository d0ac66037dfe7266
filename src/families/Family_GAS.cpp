// The gas loggers: download style and layouts by device code.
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

// The length picks the layout while the pane stays the same: 101 bytes parse as GAS, 100 as
// GAS_100. GasPropertyVariant gets its turn before this table.
constexpr PropertyByLength kProperties[] = {
    {101, PropertyLayout::GAS, IDP_SETUP_GAS},
    {100, PropertyLayout::GAS_100, IDP_SETUP_GAS},
};

} // namespace

// A 22-byte identify reply stands for this family until the device table decides. As
// minimumReplyLength keeps its default of 10, a 9-byte block outside a stream is dropped.
extern const FamilyTraits kFamily_GAS = {
    .family = LOGGER_GAS,
    .name = "GAS",
    .identifyLength = 22,
    .handler = ReplyHandlerId::T19,
    .known = true,
    .acknowledge = PagedFamilyAck,
    .manualRecords = true,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STREAM,
    .downloadPlan = GasDownload,
    .deletePlan = GasDelete,
    .propertyPane = IDP_SETUP_GAS,
    .properties = kProperties,
    .propertyVariant = GasPropertyVariant,
    .realtime = RealtimeGas,
    .writer = &kConfigWriter_GAS,
    .pane = &kPaneTables_GAS[0],
};
