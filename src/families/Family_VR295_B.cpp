// The second VR295 series: the VR295 layout shifted by two bytes, answered
// only at 76 bytes, with acknowledgement texts of its own.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "replies/PropertyDispatch.h"
#include "replies/ReplyDecisions.h"

namespace {

constexpr PropertyByLength kProperties[] = {
    {76, PropertyLayout::VR295, IDP_SETUP_VR295},
};

} // namespace

extern const FamilyTraits kFamily_VR295;
extern const FamilyTraits kFamily_VR295_B = [] {
    FamilyTraits t = Series(kFamily_VR295, LOGGER_VR295_B, "VR295_B");
    t.handler = ReplyHandlerId::T3;
    t.acknowledge = VR295BAck;
    t.properties = kProperties;
    return t;
}();
