#pragma once
// When the logger operations (download, delete, working mode, real-time
// sampling, property read) are offered, and what the command-enabled map
// keeps for each, for the menus, the toolbar, the popups and the voice
// commands.

#include "app/FrameCommandRules.h"

#include <vector>

struct OperationCommand {
    int id;
    const char* name;
    const char* key; // nullptr: the state is not kept in the map
};

// Every logger operation command, in menu order.
const std::vector<OperationCommand>& OperationCommands();

bool OperationEnabled(int id, const CommandConditions& c);

// The value kept under the command's key: whether it is enabled, except for
// the stop of real-time sampling, which keeps whether sampling runs.
bool OperationKeyValue(int id, const CommandConditions& c);
