#pragma once
// The property reply ('T') of every logger model, in the layout its family,
// reply length and device code call for. Settings come from the profile;
// alarm limits and offsets are fixed, recognisable values (kLimits).

#include "SimFamilies.h"

namespace sim {

// The limits the replies carry, in the logger's raw units.
struct SimLimits {
    int ch1High = 400, ch1Low = -100, ch2High = 900, ch2Low = 100, ch3High = 300, ch3Low = -300;
    int offset1 = 5, offset2 = -5;
};
inline constexpr SimLimits kLimits{};

// The length a logger of the profile usually answers with.
int UsualPropertyLength(const SimProfile& p);

// The reply of p.propertyLength bytes (or the usual length).
Bytes PropertyLayoutReply(const SimProfile& p);

} // namespace sim
