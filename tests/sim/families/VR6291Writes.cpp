// The VR6291 logger's configuration write: name, intervals, the CH1 offset
// (as int16 at 45, and again as signed remainder and quotient by 256 at 49
// and 50), fire rate, unit and start type and value.
#include "SettingsWrites.h"

#include "../PropertyLayouts.h"

namespace sim {

std::optional<Bytes> VR6291ConfigWrite(SimProfile& p, const Bytes& r) {
    if (r.size() != 61 || r[15] != 0x01) return StatusAnswer(p, 'V', false);
    const int sample = r[40];
    const int32_t log = SignedAt(r, 41, 4);
    const int32_t offset = SignedAt(r, 45, 2);
    const int fire = r[47];
    const bool twice = SignedAt(r, 49, 1) == offset % 256 && SignedAt(r, 50, 1) == offset / 256;
    if (sample < 1 || sample > 240 || log < 2 || log > 86400 || log < sample || fire < 1 || fire > 100 ||
        !twice)
        return StatusAnswer(p, 'V', false);
    p.deviceName = TextAt(r, 16, 24);
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    p.offsets[0] = offset;
    p.tempUnit = r[48];
    p.areas["fire"] = Bytes{r[47]};
    p.areas["start"] = Bytes(r.begin() + 51, r.begin() + 56);
    ++p.configWrites;
    return StatusAnswer(p, 'V', true);
}

Bytes VR6291Property(const SimProfile& p) {
    Bytes reply = PropertyLayoutReply(p);
    if (p.configWrites == 0) return reply;
    PatchValue(reply, 65, 2, p.offsets[0]);
    PatchArea(p, "fire", reply, 67);
    PatchArea(p, "start", reply, 69);
    FixCheck(reply);
    return reply;
}

std::optional<SimReply> VR6291Respond(SimProfile& p, const Bytes& request) {
    return PropertyRead(p, request, VR6291Property);
}

} // namespace sim
