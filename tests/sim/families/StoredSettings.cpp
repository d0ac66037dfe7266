/*
 * Lays numbers into blocks low byte first and renews the check byte, 5 from the end, which must
 * follow any change to a finished reply.
 */
#include "StoredSettings.h"

namespace sim {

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
    return TextAt(request, 23, 24);
}

} // namespace sim
