/*
 * Builds status answers and patches kept settings into finished property replies. Patching leaves
 * the check byte stale, so FixCheck has to follow the last patch.
 */
#include "SettingsWrites.h"

namespace sim {

Bytes StatusAnswer(const SimProfile& p, uint8_t code, bool taken) {
    return ReplyFrame(21, code, p.serial).U8(15, taken ? 1 : 0).Finish();
}

void PatchValue(Bytes& reply, int at, int size, int64_t value) {
    // The last 5 bytes stay untouched: in a 71-byte reply a 2-byte value fits at 64 but not at 65.
    if (at + size > int(reply.size()) - 5) return;
    for (int i = 0; i < size; ++i)
        reply[size_t(at + i)] = uint8_t(uint64_t(value) >> (8 * i));
}

void PatchArea(const SimProfile& p, const char* name, Bytes& reply, int at) {
    const auto kept = p.areas.find(name);
    if (kept == p.areas.end()) return;
    for (size_t i = 0; i < kept->second.size(); ++i)
        PatchValue(reply, at + int(i), 1, kept->second[i]);
}

void FixCheck(Bytes& reply) {
    reply[reply.size() - 5] = XorOf(reply);
}

std::optional<SimReply> PropertyRead(const SimProfile& p, const Bytes& request,
                                     Bytes (*reply)(const SimProfile&)) {
    if (request.size() < 20 || request[14] != 'S' || p.configWrites == 0) return std::nullopt;
    return SimReply{{reply(p)}, 0};
}

} // namespace sim
