// The K617 loggers: packages under the clock reply code.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "setup/ConfigWriter.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {100, PropertyLayout::K617, IDP_SETUP_K617},
    {98, PropertyLayout::K792, IDP_SETUP_K792},
};

} // namespace

extern const FamilyTraits kFamily_K617 = {
    .family = LOGGER_K617,
    .name = "K617",
    .handler = ReplyHandlerId::T13,
    .known = true,
    .suspendCombinedTH = true,
    .download = DownloadKind::Package,
    .propertyPane = IDP_SETUP_K617,
    .properties = kProperties,
    .configLayout = kConfigLayout_VR536,
    .writer = &kConfigWriter_VR536,
    .pane = &kPaneTable_K617,
};
