// A logger read as a USB disk: no serial link replies.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

extern const FamilyTraits kFamily_USB_DISK = {
    .family = LOGGER_USB_DISK,
    .name = "USB_DISK",
    .download = DownloadKind::None,
    .propertyPane = IDP_SETUP_PDFDATA,
    .withoutRealtime = true,
    .writer = &kConfigWriter_VR295,
    .pane = &kPaneTable_PDFDATA,
};
