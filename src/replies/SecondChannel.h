#pragma once
// Marks the second channel of a logger as humidity unless its device code
// is known to carry something else there.

#include <cstdint>

// True for the codes whose second channel keeps the kind it has.
bool KeepsSecondChannelKind(uint16_t deviceCode);

// Sets chtypes[1] to humidity (1) for every other code.
void MarkSecondChannel(uint16_t deviceCode, uint8_t* chtypes);

// The same on gInfo's CHTYPES.
void MarkSecondChannel(uint16_t deviceCode);
