// The VR536 thermo-hygrometers: packages, and a mode dialog before downloads.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

// The later series take the first two.
constexpr PropertyByLength kProperties[] = {
    {99, PropertyLayout::VR536_99, IDP_SETUP_VR536},
    {101, PropertyLayout::VR536_101, IDP_SETUP_VR536},
    {121, PropertyLayout::VR536_101, IDP_SETUP_VR536},
};

} // namespace

// constinit makes the compiler insist on constant initialization. The VR536_B and VR536_C
// descriptors read this object while they are built at run time in other source files, where the
// order of initialization is not fixed. Both take the first two property rows by position, so new
// rows belong after them.
extern constinit const FamilyTraits kFamily_VR536 = {
    .family = LOGGER_VR536,
    .name = "VR536",
    .handler = ReplyHandlerId::T1,
    .known = true,
    .acknowledge = PackageFamilyAck,
    .manualRecords = true,
    .download = DownloadKind::Package,
    .downloadAsksMode = true,
    .propertyPane = IDP_SETUP_VR536,
    .properties = kProperties,
    .realtime = RealtimeVR536,
    .configLayout = kConfigLayout_VR536,
    .writer = &kConfigWriter_VR536,
    .pane = &kPaneTable_VR536,
};
