// The K468 T8 loggers: eight channels in packages.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "replies/PropertyDispatch.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {121, PropertyLayout::K468T8_121, IDP_SETUP_K468T8},
    {217, PropertyLayout::K468T8_217, IDP_SETUP_K468T8},
    {212, PropertyLayout::K468T8_218, IDP_SETUP_K468T8},
    {218, PropertyLayout::K468T8_218, IDP_SETUP_K468T8},
};

} // namespace

extern const FamilyTraits kFamily_K468T8 = {
    .family = LOGGER_K468T8,
    .name = "K468T8",
    .handler = ReplyHandlerId::K468_T8_V1,
    .known = true,
    .download = DownloadKind::Package,
    .propertyPane = IDP_SETUP_K468T8,
    .properties = kProperties,
};
