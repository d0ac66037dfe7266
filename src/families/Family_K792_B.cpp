// The second K792 series: working modes, no reply handler of its own.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/Requests.h"
#include "panes/PaneTable_K792.h"
#include "setup/ConfigWriter_K792.h"

extern const FamilyTraits kFamily_K792_B = {
    .family = LOGGER_K792_B,
    .name = "K792_B",
    .handler = ReplyHandlerId::None,
    .known = true,
    .suspendCombinedTH = true,
    .download = DownloadKind::Paged,
    .downloadPlan = PagedDownload,
    .deletePlan = K792Delete,
    .workModes = true,
    .propertyPane = IDP_SETUP_K792,
    .writer = &kConfigWriter_K792,
    .pane = &kPaneTable_K792,
};
