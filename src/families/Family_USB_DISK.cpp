// A logger read as a USB disk: no serial link replies.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"

extern const FamilyTraits kFamily_USB_DISK = {
    .family = LOGGER_USB_DISK,
    .name = "USB_DISK",
    .download = DownloadKind::None,
    .propertyPane = IDP_SETUP_VR536,
    .withoutRealtime = true,
};
