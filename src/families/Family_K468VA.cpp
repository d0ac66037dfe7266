// The K468 VA loggers: packages and analog inputs.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

// The one accepted length, 101 bytes, is parsed with a VR536 layout and refreshes the VR536 pane.
constexpr PropertyByLength kProperties[] = {
    {101, PropertyLayout::VR536_101, IDP_SETUP_VR536},
};

} // namespace

// Configuration layout, writer and pane table belong to the VR536, so editing them changes this
// family as well. A sample of 37 bytes starts sampling without a request.
extern const FamilyTraits kFamily_K468VA = {
    .family = LOGGER_K468VA,
    .name = "K468VA",
    .handler = ReplyHandlerId::T12,
    .known = true,
    .acknowledge = PackageFamilyAck,
    .download = DownloadKind::Package,
    .packageProgressCounts = true,
    .downloadPlan = StateDownload,
    .deletePlan = K468Delete,
    .propertyPane = IDP_SETUP_VR536,
    .properties = kProperties,
    .realtime = RealtimeK468VA,
    .selfStartingSample = 37,
    .configLayout = kConfigLayout_VR536,
    .writer = &kConfigWriter_VR536,
    .pane = &kPaneTable_VR536,
};
