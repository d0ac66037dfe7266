#pragma once
// Reading the fields of a request block as a logger does, and the 'V'
// answer of a configuration write.

#include "SimFamilies.h"

#include <string>

namespace sim {

// A signed little-endian integer of 1, 2 or 4 bytes at `at`.
int32_t SignedAt(const Bytes& b, int at, int size);
// An alarm limit byte of the VR295 and K468T2 loggers: -50 to 199 sent as
// the value's low byte, so bytes from 200 up stand for b - 256.
int LimitAt(const Bytes& b, int at);
// Text up to its first zero byte within `size` bytes.
std::string TextAt(const Bytes& b, int at, int size);
// The 21-byte 'V': status 1 when the write was taken, 0 when refused.
Bytes WriteAnswer(const SimProfile& p, bool taken);

} // namespace sim
