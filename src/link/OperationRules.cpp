#include "link/OperationRules.h"

#include "base/GlobalInfo.h"
#include "app/ResourceIds.h"

namespace {

bool IsK792(int family) {
    return family == LOGGER_K792 || family == LOGGER_K792_B;
}

// Families that have no real-time samples.
bool WithoutRealtime(int family) {
    switch (family) {
    case LOGGER_VR295:
    case LOGGER_VR295_B:
    case LOGGER_K247:
    case LOGGER_K247_B:
    case LOGGER_K468T2:
    case LOGGER_VR263:
        return true;
    default:
        return false;
    }
}

} // namespace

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
        return c.connected && !c.realtime;
    case ID_LOG_START:
    case ID_LOG_STOP:
        return c.connected && idle && IsK792(c.family);
    case ID_LOG_STANDBY:
    case ID_LOG_RESET: // the same handler, offered as standby is
        return c.connected && !idle && IsK792(c.family);
    case ID_COMM_REALTIME:
        if (c.deviceType == 97 || c.family == LOGGER_USB_DISK) return false;
        return c.connected && idle && !c.realtime && !WithoutRealtime(c.family) && c.deviceType != 23;
    case ID_COMM_STOPREAL:
        return c.realtime || (c.connected && c.opState == 4);
    default:
        return false;
    }
}

bool OperationKeyValue(int id, const CommandConditions& c) {
    if (id == ID_COMM_STOPREAL) return c.realtime;
    return OperationEnabled(id, c);
}
