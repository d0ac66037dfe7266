#pragma once
// The chart's channel choice: the flags the channel dialog hands back
// become the shown set unless they name no channel at all.

#include "base/GlobalInfo.h"

#include <cstdint>

// Number of set flags among the 17 slots.
int CountChosenChannels(const int32_t (&show)[MAX_CHANNELS]);

// With at least one flag set, copies the 17 flags into CHSHOW, their count
// into CHSHOWNUM and returns true; otherwise changes nothing.
bool ApplyChannelChoice(const int32_t (&show)[MAX_CHANNELS]);
