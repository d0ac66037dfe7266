#include "StoredSettings.h"

namespace sim {

int32_t LeAt(const Bytes& b, int at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(b[size_t(at + i)]) << (8 * i);
    if (size == 1) return int8_t(v);
    if (size == 2) return int16_t(v);
    return int32_t(v);
}

void PutLe(Bytes& b, int at, int64_t v, int size) {
    for (int i = 0; i < size; ++i)
        b[size_t(at + i)] = uint8_t(uint64_t(v) >> (8 * i));
}

Bytes Refinish(Bytes reply) {
    reply[reply.size() - 5] = XorOf(reply);
    return reply;
}

Bytes StatusReply(const SimProfile& p, uint8_t code, bool taken) {
    return ReplyFrame(21, code, p.serial).U8(15, taken ? 1 : 0).Finish();
}

std::string WrittenName(const Bytes& request) {
    std::string name;
    for (int i = 0; i < 24 && request[size_t(23 + i)] != 0; ++i)
        name.push_back(char(request[size_t(23 + i)]));
    return name;
}

} // namespace sim
