// The third VR536 series. It answers as the second does, so its settings
// reach its pane and the logger's answer to a write is reported.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {99, PropertyLayout::VR536_99, IDP_SETUP_VR536},
    {101, PropertyLayout::VR536_101, IDP_SETUP_VR536},
};

} // namespace

extern const FamilyTraits kFamily_VR536_C = {
    .family = LOGGER_VR536_C,
    .name = "VR536_C",
    .handler = ReplyHandlerId::T9,
    .known = true,
    .acknowledge = PackageFamilyAck,
    .download = DownloadKind::None,
    .propertyPane = IDP_SETUP_VR536,
    .properties = kProperties,
    .configLayout = kConfigLayout_VR536,
    .writer = &kConfigWriter_VR536,
    .pane = &kPaneTable_VR536,
};
