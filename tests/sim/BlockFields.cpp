/*
 * Decodes integers and text at fixed offsets of a request; callers must check the length first.
 */
#include "BlockFields.h"

#include "families/StoredSettings.h"

namespace sim {

int32_t SignedAt(const Bytes& b, int at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(b[size_t(at + i)]) << (8 * i);
    // Narrowing first restores the sign: FF FF read as two bytes is 65535, then -1.
    if (size == 1) return int8_t(v);
    if (size == 2) return int16_t(v);
    return int32_t(v);
}

std::string TextAt(const Bytes& b, int at, int size) {
    std::string text;
    for (int i = 0; i < size && b[size_t(at + i)] != 0; ++i)
        text.push_back(char(b[size_t(at + i)]));
    return text;
}

int LimitAt(const Bytes& b, int at) {
    const int v = b[size_t(at)];
    return v >= 200 ? v - 256 : v;
}

Bytes WriteAnswer(const SimProfile& p, bool taken) {
    return StatusReply(p, 'V', taken);
}

} // namespace sim
