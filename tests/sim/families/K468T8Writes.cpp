// The K468T8 loggers' configuration writes, by device code: the 106-byte
// block of code 50, the 203-byte block with unit and names of code 81, and
// the 202-byte block with names of codes 80 and 112.
#include "SettingsWrites.h"

#include "../Acknowledgements.h"
#include "../PropertyLayouts.h"

namespace sim {

namespace {

struct T8Block {
    size_t length;
    int unit; // -1: none
    int sample, offsets, names;
};

T8Block BlockOf(int code) {
    if (code == 81) return {203, 48, 49, 54, 70};
    if (code == 80 || code == 112) return {202, -1, 48, 53, 69};
    return {106, -1, 48, 85, -1};
}

} // namespace

std::optional<Bytes> K468T8ConfigWrite(SimProfile& p, const Bytes& r) {
    const T8Block b = BlockOf(p.deviceCode);
    if (r.size() != b.length || r[15] != 0x01 || !ValidClock(&r[16]) || r[47] != uint8_t(p.deviceCode))
        return StatusAnswer(p, 'V', false);
    const int sample = r[size_t(b.sample)];
    const int32_t log = SignedAt(r, b.sample + 1, 4);
    if (sample < 1 || sample > 240 || log < 2 || log > 86400 || log < sample)
        return StatusAnswer(p, 'V', false);
    if (b.names < 0) {
        // The fixed words between the interval and the offsets.
        if (SignedAt(r, 53, 4) != 100 || SignedAt(r, 57, 4) != 0) return StatusAnswer(p, 'V', false);
        for (int i = 0; i < 6; ++i)
            if (SignedAt(r, 61 + 4 * i, 4) != 100) return StatusAnswer(p, 'V', false);
    }
    p.deviceName = TextAt(r, 23, 24);
    if (b.unit >= 0) p.tempUnit = r[size_t(b.unit)];
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    for (int ch = 0; ch < 8; ++ch)
        p.offsets[ch] = SignedAt(r, b.offsets + 2 * ch, 2);
    if (b.names >= 0) p.areas["names"] = Bytes(r.begin() + b.names, r.begin() + b.names + 128);
    std::copy(r.begin() + 16, r.begin() + 23, p.configClock);
    ++p.configWrites;
    return StatusAnswer(p, 'V', true);
}

Bytes K468T8Property(const SimProfile& p) {
    Bytes reply = PropertyLayoutReply(p);
    if (p.configWrites == 0) return reply;
    const int n = int(reply.size());
    const int offsets = n == 121 ? 100 : n == 217 ? 68 : 69;
    for (int ch = 0; ch < 8; ++ch)
        PatchValue(reply, offsets + 2 * ch, 2, p.offsets[ch]);
    if (n != 121) PatchArea(p, "names", reply, n == 217 ? 84 : 85);
    FixCheck(reply);
    return reply;
}

std::optional<SimReply> K468T8Respond(SimProfile& p, const Bytes& request) {
    return PropertyRead(p, request, K468T8Property);
}

} // namespace sim
