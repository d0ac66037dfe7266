#pragma once
// Configuration writes ('U' 0x01) as a logger takes them: the block is
// decoded by the logger's own table of its layout, checked, and the
// settings it carries replace the logger's, so a later property read
// returns them.

#include "SimFamilies.h"

#include <optional>

namespace sim {

// The 'V' answer to a configuration write of a family whose layout the
// logger knows (families 1, 9, 10, 12, 13): status 1 when taken, 0 when
// the block is malformed (length, clock, intervals). nullopt for other
// requests and families.
std::optional<Bytes> TakeConfigWrite(SimProfile& p, const Bytes& request);

} // namespace sim
