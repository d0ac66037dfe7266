// The K247 loggers: layout variants chosen by reply length and device code.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/FrameCodec.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"

extern const FamilyTraits kFamily_K247 = {
    .family = LOGGER_K247,
    .name = "K247",
    .identifyLength = 47,
    .handler = ReplyHandlerId::K247,
    .known = true,
    .suspendCombinedTH = true,
    .minimumReplyLength = 20,
    .acknowledge = K247Ack,
    .download = DownloadKind::Stream,
    .streamReply = REPLY_STATE,
    .downloadPlan = PackageCountDownload,
    .deletePlan = StreamDelete,
    .propertyPane = IDP_SETUP_K247,
    .propertyVariant = K247PropertyVariant,
    .withoutRealtime = true,
    .writer = &kConfigWriter_K247,
    .pane = &kPaneTable_K247,
};
