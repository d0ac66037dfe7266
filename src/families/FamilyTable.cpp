// The one list of logger families. A new family is its descriptor file
// (Family_<name>.cpp) and one line here.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"

#include <algorithm>

// A const object at namespace scope is private to its file by default, so both these declarations
// and the definitions need extern for the table to link to them.
extern const FamilyTraits kFamily_VR536;
extern const FamilyTraits kFamily_VR295;
extern const FamilyTraits kFamily_VR295_B;
extern const FamilyTraits kFamily_VR6291;
extern const FamilyTraits kFamily_K247;
extern const FamilyTraits kFamily_K247_B;
extern const FamilyTraits kFamily_K792;
extern const FamilyTraits kFamily_K792_B;
extern const FamilyTraits kFamily_VR536_B;
extern const FamilyTraits kFamily_VR536_C;
extern const FamilyTraits kFamily_K468VA;
extern const FamilyTraits kFamily_K617;
extern const FamilyTraits kFamily_K468T2;
extern const FamilyTraits kFamily_K468T8;
extern const FamilyTraits kFamily_VR263;
extern const FamilyTraits kFamily_GAS;
extern const FamilyTraits kFamily_K931;
extern const FamilyTraits kFamily_K375;
extern const FamilyTraits kFamily_USB_DISK;
extern const FamilyTraits kFamily_DMP_V5;
extern const FamilyTraits kFamily_K792_C;
extern const FamilyTraits kFamily_K792_D;

namespace {

// Holds addresses only, so filling the table does not depend on which descriptor is initialised
// first. A family left out here still links but is answered with kUnknown.
const FamilyTraits* const kFamilies[] = {
    &kFamily_VR536,    &kFamily_VR295,  &kFamily_VR295_B, &kFamily_VR6291,  &kFamily_K247,   &kFamily_K247_B,
    &kFamily_K792,     &kFamily_K792_B, &kFamily_VR536_B, &kFamily_VR536_C, &kFamily_K468VA, &kFamily_K617,
    &kFamily_K468T2,   &kFamily_K468T8, &kFamily_VR263,   &kFamily_GAS,     &kFamily_K931,   &kFamily_K375,
    &kFamily_USB_DISK, &kFamily_DMP_V5, &kFamily_K792_C,  &kFamily_K792_D,
};

// What code gets for a number no family has: the same answers the old
// default branches gave.
const FamilyTraits kUnknown = {
    .name = "unknown",
    .propertyPane = IDP_SETUP_VR536,
};

} // namespace

// The span views static storage, so callers may keep it for as long as the program runs.
std::span<const FamilyTraits* const> AllFamilies() {
    return kFamilies;
}

const FamilyTraits& TraitsOf(int family) {
    // Compares each descriptor's own number, not its position, so the order of the table does not
    // matter to the lookup. If two entries carried one number, the first would win.
    const auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                 [family](const FamilyTraits* t) { return t->family == family; });
    // The iterator points at a pointer, hence the double dereference. The result is a reference to
    // a static object in both cases, so callers test known rather than null.
    return it == std::end(kFamilies) ? kUnknown : **it;
}
