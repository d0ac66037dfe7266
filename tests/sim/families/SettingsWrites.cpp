#include "SettingsWrites.h"

namespace sim {

Bytes StatusAnswer(const SimProfile& p, uint8_t code, bool taken) {
    return ReplyFrame(21, code, p.serial).U8(15, taken ? 1 : 0).Finish();
}

int32_t SignedAt(const Bytes& b, int at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(b[size_t(at + i)]) << (8 * i);
    if (size == 1) return int8_t(v);
    if (size == 2) return int16_t(v);
    return int32_t(v);
}

std::string TextAt(const Bytes& b, int at, int size) {
    std::string s;
    for (int i = 0; i < size && b[size_t(at + i)] != 0; ++i)
        s.push_back(char(b[size_t(at + i)]));
    return s;
}

void PatchValue(Bytes& reply, int at, int size, int64_t value) {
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
