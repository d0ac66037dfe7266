/*
 * Copies a family's dispatch facts from its traits, in FamilyDispatch's field order.
 */
#include "link/FamilyDispatch.h"

#include "families/FamilyTraits.h"

FamilyDispatch DispatchForFamily(int family) {
    const FamilyTraits& t = TraitsOf(family);
    return {t.known, t.suspendCombinedTH, t.handler};
}
