// When each logger operation is offered, and what the command-enabled map
// keeps for it, over the states that tell them apart.
#include "link/OperationRules.h"
#include "base/GlobalInfo.h"
#include "app/ResourceIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Sets the five values the rules are tested with. In the cases below opState is 2 when idle, 1
// while logging and 4 while sampling or busy.
CommandConditions State(bool connected, int opState, bool realtime, int family, int deviceType) {
    CommandConditions c;
    c.connected = connected;
    c.opState = opState;
    c.realtime = realtime;
    c.family = family;
    c.deviceType = deviceType;
    return c;
}

struct Case {
    const char* what;
    CommandConditions state;
    // Holds the full set of offered commands: one that is missing here must be refused.
    std::set<int> enabled;
    std::set<std::string> keysOn; // every other key is kept as 0
};

// Being offered and being kept as 1 in the map are checked separately, because they can differ. In
// the busy row the stop command is offered while its key stays 0.
TEST(OperationRules, EnabledStatesAndMapKeys) {
    const int DOWN = ID_LOG_DOWN_AUTO, DEL = ID_LOG_DEL_AUTO, DMANU = ID_LOG_DOWN_MANU,
              XMANU = ID_LOG_DEL_MANU, START = ID_LOG_START, STANDBY = ID_LOG_STANDBY, RESET = ID_LOG_RESET,
              STOP = ID_LOG_STOP, REAL = ID_COMM_REALTIME, STOPREAL = ID_COMM_STOPREAL,
              PROP = ID_COMM_PROPERTY;
    // Neighbouring rows differ in one respect where possible: device 23 of family 4 has no
    // real-time command, but device 24 of the same family has it.
    const Case cases[] = {
        {"K792 idle",
         State(true, 2, false, 7, 1),
         {DOWN, DEL, DMANU, XMANU, START, STOP, REAL, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO", "ID_LOG_START", "ID_LOG_STOP", "ID_COMM_REALTIME",
          "ID_COMM_PROPERTY"}},
        {"K792 logging", State(true, 1, false, 8, 1), {DMANU, XMANU, STANDBY, RESET}, {"ID_LOG_STANDBY"}},
        {"sampling", State(true, 4, true, 19, 56), {STOPREAL}, {"ID_COMM_STOPREAL"}},
        // Busy without the sampling flag: stop offered, but the map tells
        // the voice commands no sampling runs.
        {"busy", State(true, 4, false, 19, 56), {DMANU, XMANU, STOPREAL}, {}},
        {"sampling, cable gone", State(false, 4, true, 19, 56), {STOPREAL}, {"ID_COMM_STOPREAL"}},
        {"not connected", State(false, 2, false, 7, 1), {}, {}},
        {"device 32 of family 6",
         State(true, 2, false, 6, 32),
         {DOWN, DMANU, XMANU, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_COMM_PROPERTY"}},
        {"device 33",
         State(true, 2, false, 23, 33),
         {DOWN, DMANU, XMANU, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_COMM_PROPERTY"}},
        {"device 97",
         State(true, 2, false, 19, 97),
         {DOWN, DEL, DMANU, XMANU, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO", "ID_COMM_PROPERTY"}},
        {"device 23",
         State(true, 2, false, 4, 23),
         {DOWN, DEL, DMANU, XMANU, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO", "ID_COMM_PROPERTY"}},
        {"family 4",
         State(true, 2, false, 4, 24),
         {DOWN, DEL, DMANU, XMANU, REAL, PROP},
         {"ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO", "ID_COMM_REALTIME", "ID_COMM_PROPERTY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Going through the program's own command list means that a command added there is checked
        // in every state.
        for (const OperationCommand& cmd : OperationCommands()) {
            SCOPED_TRACE(cmd.name);
            EXPECT_EQ(OperationEnabled(cmd.id, c.state), c.enabled.count(cmd.id) == 1);
            // The manual download, the manual delete and the reset have no key, so there is no map
            // value to compare.
            if (cmd.key) {
                EXPECT_EQ(OperationKeyValue(cmd.id, c.state), c.keysOn.count(cmd.key) == 1);
            }
        }
    }
}

// Connection, idle state and device type 1 stay the same, so the family alone decides the result.
TEST(OperationRules, FamiliesWithoutRealtime) {
    for (int family : {2, 3, 5, 6, 16, 18, 23})
        EXPECT_FALSE(OperationEnabled(ID_COMM_REALTIME, State(true, 2, false, family, 1))) << family;
    for (int family : {1, 7, 9, 12, 17, 19, 20, 21, 24})
        EXPECT_TRUE(OperationEnabled(ID_COMM_REALTIME, State(true, 2, false, family, 1))) << family;
}

// The voice commands look operations up by text, so the key has to be spelled exactly like the
// command's name.
TEST(OperationRules, KeysAsTheVoiceCommandsReadThem) {
    std::set<std::string> keys;
    for (const OperationCommand& cmd : OperationCommands())
        if (cmd.key) {
            keys.insert(cmd.key);
            EXPECT_EQ(std::string(cmd.key), cmd.name);
        }
    // Comparing the whole set catches a key that was added as well as one that was lost.
    EXPECT_EQ(keys, (std::set<std::string>{"ID_LOG_DOWN_AUTO", "ID_LOG_DEL_AUTO", "ID_LOG_START",
                                           "ID_LOG_STANDBY", "ID_LOG_STOP", "ID_COMM_REALTIME",
                                           "ID_COMM_STOPREAL", "ID_COMM_PROPERTY"}));
}

} // namespace
