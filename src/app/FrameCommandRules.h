#pragma once
// The enable rules of the main frame's own commands: which state of the
// program allows each, and under which key the state is kept in the
// command-enabled map for the voice commands and the popup menus.

#include <cstdint>
#include <vector>

// What the rules read.
struct CommandConditions {
    uint32_t records = 0; // LOGNUM
    bool realtime = false;
    int opState = 0; // m_opState: 2 standby, 4 busy
    bool connected = false;
    int family = 0; // PROP_PANE_TYPE
    int deviceType = 0;
    int programMode = 0; // m_nLoggType
};

// The conditions of the program now (gInfo) with the frame's connection.
CommandConditions CurrentCommandConditions(bool connected);

enum class CommandRule {
    None, // no update rule: enabled while a handler is set
    Always,
    NotRealtime,     // no real-time sampling
    Records,         // LOGNUM > 0
    RecordsIdle,     // records, no real-time sampling, not busy
    RecordsNotPaged, // records, program mode not 1500
    SeveralRecords,  // LOGNUM > 1
    Connected,
    ConnectedStandby,  // connected, no real-time sampling, standby
    ConnectedNetwork,  // connected, families 7, 19 and 24
    ConnectedChannels, // connected, no real-time sampling, family 21
    ConnectedCo2,      // connected, device type 64
    ConnectedReset,    // connected, device type 107: the only logger the reset speaks to
};

// Device type of the one logger that takes the factory reset request.
inline constexpr int FACTORY_RESET_DEVICE_TYPE = 107;

// The factory reset can be offered (menu, toolbar and the Record Operation
// popup): anything else would ask nothing and send nothing.
bool FactoryResetOffered(bool connected, int deviceType);

bool RuleHolds(CommandRule rule, const CommandConditions& c);

struct FrameCommandRule {
    int id;
    const char* name;
    const char* key; // nullptr: the state is not kept in the map
    // Enabled only while a handler is set too, so a command whose effect is
    // not there never seems to offer something.
    CommandRule rule;
};

// Every command of the frame with an enable rule or a fixed name, in
// command-table order.
const std::vector<FrameCommandRule>& FrameCommandRules();
