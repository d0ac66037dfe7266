// The K247 loggers' configuration writes: the settings block (name,
// optional sampling byte, interval, three offsets, unit, optional start
// type and value) or the clock block of the short kind; and the twelve
// adjustment values (0x12 0x01, acknowledged with 0x13).
#include "SettingsWrites.h"

#include "../Acknowledgements.h"
#include "../PropertyLayouts.h"

namespace sim {

namespace {

struct K247Kind {
    bool clock = false; // the short kind: clock and interval only
    bool sampling = false;
    bool start = false;
};

// What the logger itself takes, by the reply it gives and its code.
K247Kind KindOf(const SimProfile& p) {
    const int n = p.propertyLength > 0 ? p.propertyLength : UsualPropertyLength(p);
    if (n == 64) return {true};
    if (p.family == 6) return {false, true, false};
    if (n == 72) return {false, true, p.deviceCode != 2};
    if (n == 101) return {false, true, true};
    return {false, false, true};
}

int ReplyBase(int n) {
    return n == 72 || n == 101 ? 48 : n == 74 ? 50 : 47;
}

} // namespace

std::optional<Bytes> K247ConfigWrite(SimProfile& p, const Bytes& r) {
    if (r[15] != 0x01) return StatusAnswer(p, 'V', false);
    const K247Kind k = KindOf(p);
    if (k.clock) {
        if (r.size() != 32 || !ValidClock(&r[16])) return StatusAnswer(p, 'V', false);
        p.logInterval = uint32_t(SignedAt(r, 23, 4));
        std::copy(r.begin() + 16, r.begin() + 23, p.configClock);
        ++p.configWrites;
        return StatusAnswer(p, 'V', true);
    }
    const size_t n = 16 + 24 + (k.sampling ? 1 : 0) + 11 + (k.start ? 5 : 0) + 5;
    if (r.size() != n) return StatusAnswer(p, 'V', false);
    int at = 40;
    const int sample = k.sampling ? r[size_t(at++)] : p.sampleInterval;
    const int32_t log = SignedAt(r, at, 4);
    if (sample < 1 || sample > 240 || log < 2 || log > 86400 || log < sample)
        return StatusAnswer(p, 'V', false);
    p.deviceName = TextAt(r, 16, 24);
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    at += 4;
    for (int ch = 0; ch < 3; ++ch, at += 2)
        p.offsets[ch] = SignedAt(r, at, 2);
    p.tempUnit = r[size_t(at++)];
    if (k.start) p.areas["start"] = Bytes(r.begin() + at, r.begin() + at + 5);
    ++p.configWrites;
    return StatusAnswer(p, 'V', true);
}

std::optional<SimReply> K247Respond(SimProfile& p, const Bytes& r) {
    // After a write or an adjustment, property reads hand the new settings back.
    if (r.size() >= 20 && r[14] == 'S' && (p.configWrites > 0 || !p.areas.empty()))
        return SimReply{{K247Property(p)}, 0};
    if (r.size() < 20 || r[14] != 0x12) return std::nullopt;
    const bool taken = r.size() == 45 && r[15] == 0x01;
    if (taken) p.areas["adjust"] = Bytes(r.begin() + 16, r.begin() + 40);
    return SimReply{{StatusAnswer(p, 0x13, taken)}, 0};
}

Bytes K247Property(const SimProfile& p) {
    Bytes reply = PropertyLayoutReply(p);
    const int n = int(reply.size());
    if (n == 64 || (p.configWrites == 0 && p.areas.empty())) return reply;
    const int b = ReplyBase(n);
    for (int ch = 0; ch < 3; ++ch)
        PatchValue(reply, b + 12 + 2 * ch, 2, p.offsets[ch]);
    PatchValue(reply, b + 18, 1, p.tempUnit);
    if (n == 100 || n == 101) {
        PatchArea(p, "start", reply, b + 19);
        PatchArea(p, "adjust", reply, b + 24);
    }
    FixCheck(reply);
    return reply;
}

} // namespace sim
