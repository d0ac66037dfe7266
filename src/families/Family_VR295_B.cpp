// The second VR295 series: the VR295 layout shifted by two bytes, answered
// only at 76 bytes, with acknowledgement texts of its own.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {76, PropertyLayout::VR295, IDP_SETUP_VR295},
};

// Its stream has no header: any byte is a download.
DownloadEndStep PackedEnd(int, int len, int) {
    return len < 1 ? NoLogsStep() : CompletionStep(DownloadCompletion::FinishPackedDownload, true);
}

} // namespace

extern const FamilyTraits kFamily_VR295;
extern const FamilyTraits kFamily_VR295_B = [] {
    FamilyTraits t = Series(kFamily_VR295, LOGGER_VR295_B, "VR295_B");
    t.handler = ReplyHandlerId::T3;
    t.acknowledge = VR295BAck;
    t.properties = kProperties;
    t.downloadEnd = PackedEnd;
    return t;
}();
