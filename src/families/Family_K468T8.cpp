// The K468 T8 loggers: eight channels in packages.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

// Lengths are matched one by one, not as a range: 212 and 218 bytes share a layout, while 217,
// which lies between them, has its own.
constexpr PropertyByLength kProperties[] = {
    {121, PropertyLayout::K468T8_121, IDP_SETUP_K468T8},
    {217, PropertyLayout::K468T8_217, IDP_SETUP_K468T8},
    {212, PropertyLayout::K468T8_218, IDP_SETUP_K468T8},
    {218, PropertyLayout::K468T8_218, IDP_SETUP_K468T8},
};

} // namespace

// Records come as numbered packages, so streamReply stays 0 and no downloadEnd is given. Without
// manualRecords, a '^' is never taken as the answer to a manual record delete.
extern const FamilyTraits kFamily_K468T8 = {
    .family = LOGGER_K468T8,
    .name = "K468T8",
    .handler = ReplyHandlerId::K468_T8_V1,
    .known = true,
    .acknowledge = PackageFamilyAck,
    .download = DownloadKind::Package,
    .downloadPlan = StateDownload,
    .deletePlan = K468Delete,
    .propertyPane = IDP_SETUP_K468T8,
    .properties = kProperties,
    .realtime = RealtimeK468T8,
    .writer = &kConfigWriter_K468T8,
    .pane = &kPaneTable_K468T8,
};
