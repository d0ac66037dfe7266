// The second VR536 series: the first one's facts under its own handler,
// without the mode dialog and the 121-byte layout.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "replies/PropertyDispatch.h"

extern const FamilyTraits kFamily_VR536;
extern const FamilyTraits kFamily_VR536_B = [] {
    FamilyTraits t = Series(kFamily_VR536, LOGGER_VR536_B, "VR536_B");
    t.handler = ReplyHandlerId::T9;
    t.downloadAsksMode = false;
    t.manualRecords = false; // its handler knows no manual records
    t.properties = kFamily_VR536.properties.first(2);
    return t;
}();
