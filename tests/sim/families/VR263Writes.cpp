// The VR263 logger's configuration write: name, interval, three offsets
// and the unit byte, which is always 1 (Celsius).
#include "SettingsWrites.h"

#include "../PropertyLayouts.h"

namespace sim {

std::optional<Bytes> VR263ConfigWrite(SimProfile& p, const Bytes& r) {
    if (r.size() != 56 || r[15] != 0x01 || r[50] != 1) return StatusAnswer(p, 'V', false);
    const int32_t log = SignedAt(r, 40, 4);
    if (log < 1 || log > 86400) return StatusAnswer(p, 'V', false);
    p.deviceName = TextAt(r, 16, 24);
    p.logInterval = uint32_t(log);
    for (int ch = 0; ch < 3; ++ch)
        p.offsets[ch] = SignedAt(r, 44 + 2 * ch, 2);
    ++p.configWrites;
    return StatusAnswer(p, 'V', true);
}

Bytes VR263Property(const SimProfile& p) {
    Bytes reply = PropertyLayoutReply(p);
    if (p.configWrites == 0) return reply;
    PatchValue(reply, 59, 2, p.offsets[0]);
    FixCheck(reply);
    return reply;
}

std::optional<SimReply> VR263Respond(SimProfile& p, const Bytes& request) {
    return PropertyRead(p, request, VR263Property);
}

} // namespace sim
