/*
 * Decides which logger commands are offered, from a snapshot of the connection and sampling state.
 * RegisterOperationCommands walks the table once to add the commands, and its enable callback then
 * asks the two rule functions again with fresh conditions. Apart from the constant table, nothing
 * is stored here.
 */
#include "link/OperationRules.h"

#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "families/FamilyTraits.h"

// A row with a null key is left out of m_cmdEnabledMap. A new row also needs a handler in
// RegisterOperationCommands, or its run pointer stays null, and a case in OperationEnabled, or it
// stays disabled.
const std::vector<OperationCommand>& OperationCommands() {
    static const std::vector<OperationCommand> commands = {
        {ID_COMM_PROPERTY, "ID_COMM_PROPERTY", "ID_COMM_PROPERTY"},
        {ID_LOG_DOWN_AUTO, "ID_LOG_DOWN_AUTO", "ID_LOG_DOWN_AUTO"},
        {ID_LOG_DEL_AUTO, "ID_LOG_DEL_AUTO", "ID_LOG_DEL_AUTO"},
        {ID_LOG_DOWN_MANU, "ID_LOG_DOWN_MANU", nullptr},
        {ID_LOG_DEL_MANU, "ID_LOG_DEL_MANU", nullptr},
        {ID_LOG_START, "ID_LOG_START", "ID_LOG_START"},
        {ID_LOG_STANDBY, "ID_LOG_STANDBY", "ID_LOG_STANDBY"},
        {ID_LOG_RESET, "ID_LOG_RESET", nullptr},
        {ID_LOG_STOP, "ID_LOG_STOP", "ID_LOG_STOP"},
        {ID_COMM_REALTIME, "ID_COMM_REALTIME", "ID_COMM_REALTIME"},
        {ID_COMM_STOPREAL, "ID_COMM_STOPREAL", "ID_COMM_STOPREAL"},
    };
    return commands;
}

bool OperationEnabled(int id, const CommandConditions& c) {
    const bool idle = c.opState == 2;
    switch (id) {
    case ID_LOG_DOWN_AUTO:
    case ID_COMM_PROPERTY:
        return c.connected && !c.realtime && idle;
    case ID_LOG_DEL_AUTO:
        return c.connected && !c.realtime && idle && c.deviceType != 32 && c.deviceType != 33;
    case ID_LOG_DOWN_MANU:
    case ID_LOG_DEL_MANU:
        // Idle isn't required here: connected with opState 1 and no sampling, these stay enabled
        // while the automatic download is off.
        return c.connected && !c.realtime;
    case ID_LOG_START:
    case ID_LOG_STOP:
        return c.connected && idle && TraitsOf(c.family).workModes;
    case ID_LOG_STANDBY:
    case ID_LOG_RESET: // the same handler, offered as standby is
        return c.connected && !idle && TraitsOf(c.family).workModes;
    case ID_COMM_REALTIME:
        if (c.deviceType == 97) return false;
        return c.connected && idle && !c.realtime && !TraitsOf(c.family).withoutRealtime &&
               c.deviceType != 23;
    case ID_COMM_STOPREAL:
        // The realtime flag alone is enough, so sampling can still be stopped after the connection
        // is gone.
        return c.realtime || (c.connected && c.opState == 4);
    default:
        return false;
    }
}

// Differs from OperationEnabled only for the stop command: connected with opState 4 but realtime
// false, the command is enabled and its key value is false.
bool OperationKeyValue(int id, const CommandConditions& c) {
    if (id == ID_COMM_STOPREAL) return c.realtime;
    return OperationEnabled(id, c);
}
