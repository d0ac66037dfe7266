// The K617 loggers: packages under the clock reply code.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

// A 98-byte reply is handled as a K792 one, pane included, so the refreshed pane can differ from
// propertyPane.
constexpr PropertyByLength kProperties[] = {
    {100, PropertyLayout::K617, IDP_SETUP_K617},
    {98, PropertyLayout::K792, IDP_SETUP_K792},
};

} // namespace

// Every helper reads at a fixed offset of the reply, so a layout change means editing these
// numbers together. The context is unnamed because nothing here uses it.
void ParseConfigReply_K617(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 8);
    ReadFirmware(r, s, 49);
    ReadSampling(r, s, 54, 1);
    ReadChannelOffsets(r, s, 87, OffsetScale::Tenths, 4);
}

// A '\' of 21 bytes acknowledges the clock, while one of any other length is a download package.
// No deletePlan is set.
extern const FamilyTraits kFamily_K617 = {
    .family = LOGGER_K617,
    .name = "K617",
    .handler = ReplyHandlerId::T13,
    .known = true,
    .suspendCombinedTH = true,
    .acknowledge = PackageFamilyAck,
    .packagesUnderClockCode = true,
    .download = DownloadKind::Package,
    .downloadPlan = K617Download,
    .propertyPane = IDP_SETUP_K617,
    .properties = kProperties,
    .realtime = RealtimeVR536,
    .configLayout = kConfigLayout_VR536,
    .writer = &kConfigWriter_VR536,
    .pane = &kPaneTable_K617,
};
