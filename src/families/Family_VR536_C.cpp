// The third VR536 series: known, without a reply handler.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"

extern const FamilyTraits kFamily_VR536_C = {
    .family = LOGGER_VR536_C,
    .name = "VR536_C",
    .handler = ReplyHandlerId::None,
    .known = true,
    .download = DownloadKind::None,
    .propertyPane = IDP_SETUP_VR536,
};
