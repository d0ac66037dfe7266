// The third VR536 series. It answers as the second does, so its settings
// reach its pane and the logger's answer to a write is reported; it has no
// download and no real-time samples.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "replies/PropertyDispatch.h"

extern const FamilyTraits kFamily_VR536;
extern const FamilyTraits kFamily_VR536_C = [] {
    FamilyTraits t = Series(kFamily_VR536, LOGGER_VR536_C, "VR536_C");
    t.handler = ReplyHandlerId::T9;
    t.download = DownloadKind::None;
    t.downloadAsksMode = false;
    t.manualRecords = false; // its handler knows no manual records
    t.properties = kFamily_VR536.properties.first(2);
    t.realtime = nullptr;
    return t;
}();
