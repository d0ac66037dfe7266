/*
 * Checks the table of logger families from both ends: AllFamilies must list the expected numbers
 * in rising order under distinct names, and TraitsOf must lead from a number to its entry or, for
 * an unlisted number, to a fallback.
 */
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(FamilyTable, ListsEveryFamilyOnceInNumberOrder) {
    const std::set<int> numbers = {
        LOGGER_VR536,    LOGGER_VR295,  LOGGER_VR295_B, LOGGER_VR6291,  LOGGER_K247,   LOGGER_K247_B,
        LOGGER_K792,     LOGGER_K792_B, LOGGER_VR536_B, LOGGER_VR536_C, LOGGER_K468VA, LOGGER_K617,
        LOGGER_K468T2,   LOGGER_K468T8, LOGGER_VR263,   LOGGER_GAS,     LOGGER_K931,   LOGGER_K375,
        LOGGER_USB_DISK, LOGGER_DMP_V5, LOGGER_K792_C,  LOGGER_K792_D};
    std::set<int> listed;
    std::set<std::string> names;
    int previous = LOGGER_NONE;
    for (const FamilyTraits* t : AllFamilies()) {
        // Strictly greater, so a number listed twice fails as well as one out of order.
        EXPECT_GT(t->family, previous) << t->name;
        previous = t->family;
        listed.insert(t->family);
        names.insert(t->name);
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(&TraitsOf(t->family), t) << t->name;
    }
    EXPECT_EQ(listed, numbers);
    EXPECT_EQ(names.size(), numbers.size());
}

TEST(FamilyTable, UnknownNumberKnowsNothing) {
    for (int family : {int(LOGGER_NONE), 11, 33, -1}) {
        const FamilyTraits& t = TraitsOf(family);
        EXPECT_FALSE(t.known) << family;
        EXPECT_EQ(t.handler, ReplyHandlerId::None);
        EXPECT_EQ(t.download, DownloadKind::None);
        // Even the fallback names a property pane, so callers always have one to show.
        EXPECT_EQ(t.propertyPane, IDP_SETUP_VR536);
        EXPECT_EQ(t.realtime, nullptr);
    }
}
