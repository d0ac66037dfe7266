// Families 7, 25 and 32: a logger asked for its working mode first, whose
// property reply lays out its limits and offsets by device code, whose
// downloads are paged ('Y' answered by 'Z', then ']' 01 starts a stream of
// '^' packages), and whose models 145 to 147 keep their temperature unit
// apart ('`' read, 'b' set). A configuration write is taken only in the
// layout its device code calls for.
#include "../Downloads.h"

#include <cstring>

namespace sim {

namespace {

bool IsK792(int family) {
    return family == 7 || family == 25 || family == 32;
}

// Settings kept beyond the shared profile: start mode, stop mode, delay
// (4), sound, display, power, down mode, alarm delay (2).
constexpr const char* kModes = "k792.modes";
constexpr int kModesSize = 12;

Bytes Modes(const SimProfile& p) {
    auto it = p.areas.find(kModes);
    if (it != p.areas.end() && it->second.size() == kModesSize) return it->second;
    Bytes m(kModesSize, 0);
    m[6] = 1;   // sound on
    m[10] = 30; // alarm delay
    return m;
}

int32_t Le(const Bytes& b, size_t at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(b[at + size_t(i)]) << (8 * i);
    if (size == 2) return int16_t(v);
    if (size == 1) return int8_t(v);
    return int32_t(v);
}

bool KeepsUnitByte(int code) {
    return code == 107 || code == 144;
}

// The limits and offsets as the device code lays them out; each entry: the
// value's size in bytes, and which value (H/L/O and channel).
struct Slot {
    int size;
    char what; // 'H', 'L', 'O'
    int channel;
};
std::vector<Slot> LimitSlots(int code, bool eightChannels) {
    if (eightChannels) {
        std::vector<Slot> s = {{4, 'H', 0}, {4, 'L', 0}, {2, 'H', 1}, {2, 'L', 1}};
        for (int ch = 0; ch < 8; ++ch)
            s.push_back({2, 'O', ch});
        return s;
    }
    switch (code) {
    case 69:
        return {{4, 'H', 0}, {4, 'L', 0}, {2, 'H', 1}, {2, 'L', 1}, {2, 'O', 0}, {2, 'O', 1},
                {2, 'H', 2}, {2, 'L', 2}, {2, 'H', 3}, {2, 'L', 3}, {2, 'O', 2}, {2, 'O', 3}};
    case 66:
    case 8: // three channels: three limits and three offsets
        return {{4, 'H', 0}, {4, 'L', 0}, {2, 'H', 1}, {2, 'L', 1}, {2, 'H', 2},
                {2, 'L', 2}, {2, 'O', 0}, {2, 'O', 1}, {2, 'O', 2}};
    default:
        return {{4, 'H', 0}, {4, 'L', 0}, {2, 'H', 1}, {2, 'L', 1}, {2, 'O', 0}, {2, 'O', 1}};
    }
}

int& SlotValue(SimProfile& p, const Slot& s) {
    if (s.what == 'H') return p.chHigh[s.channel];
    if (s.what == 'L') return p.chLow[s.channel];
    return p.offsets[s.channel];
}

// Device codes 97, and 69 unless it is one of the variants that lay out
// four channels ("k792.narrow"), use the wide layout: a 110-byte reply, and
// the 96-byte write of two limit pairs and eight offsets.
bool WideLayout(const SimProfile& p) {
    return p.deviceCode == 97 || (p.deviceCode == 69 && !p.areas.count("k792.narrow"));
}

int PropertyLength(const SimProfile& p) {
    if (p.propertyLength > 0) return p.propertyLength;
    const int code = p.deviceCode;
    if (WideLayout(p) || code == 69) return 110;
    if (code == 66 || code == 8) return 104;
    if (code == 76 || KeepsUnitByte(code)) return 100;
    return 99;
}

Bytes PropertyReply(const SimProfile& p) {
    const int n = PropertyLength(p);
    const Bytes m = Modes(p);
    ReplyFrame r = PropertyHead(p, n, 6);
    r.Text(47, 5, p.firmware)
        .U8(52, 2)
        .U8(53, 0)
        .U8(54, p.sampleInterval)
        .U32(55, p.logInterval)
        .U8(59, m[9]);
    const int code = p.deviceCode;
    int b = 60;
    if (KeepsUnitByte(code) && !WideLayout(p)) {
        r.U8(60, p.tempUnit);
        b = 61;
    }
    r.U8(b, m[0]).U8(b + 1, m[1]);
    for (int i = 0; i < 4; ++i)
        r.U8(b + 2 + i, m[size_t(2 + i)]);
    r.U32(b + 6, p.logCount).U32(b + 10, p.memorySize);
    r.U8(b + 14, m[6]).U8(b + 15, m[7]).U8(b + 16, m[8]);
    int at = b + 17;
    for (const Slot& s : LimitSlots(code, WideLayout(p))) {
        const int v = SlotValue(const_cast<SimProfile&>(p), s);
        if (s.size == 4)
            r.U32(at, uint32_t(v));
        else
            r.U16(at, uint16_t(v));
        at += s.size;
    }
    if (code == 76 && !WideLayout(p)) r.U16(at, uint16_t(m[10] | m[11] << 8));
    return r.Finish();
}

Bytes Ack(const SimProfile& p, uint8_t code, bool ok) {
    return ReplyFrame(21, code, p.serial).U8(15, ok ? 1 : 0).Finish();
}

// The configuration write, checked against the layout of the device code.
Bytes ConfigWrite(SimProfile& p, const Bytes& q) {
    const int code = p.deviceCode;
    const bool wide = WideLayout(p);
    int at = 54;
    const bool unitByte = !wide && KeepsUnitByte(code);
    if (unitByte) ++at;
    const std::vector<Slot> slots = LimitSlots(code, wide);
    int limits = 0;
    for (const Slot& s : slots)
        limits += s.size;
    const bool alarmDelay = !wide && code == 76;
    const size_t expected = size_t(at + 9 + limits + (alarmDelay ? 2 : 0) + 5);
    if (q.size() != expected || q[15] != 0x01 || q[47] != uint8_t(code)) return Ack(p, 'V', false);
    const int sample = q[48];
    const int32_t log = Le(q, 49, 4);
    if (sample < 1 || sample > 240 || log <= sample || log > 86400) return Ack(p, 'V', false);
    Bytes m = Modes(p);
    std::string name;
    for (size_t i = 0; i < 24 && q[23 + i] != 0; ++i)
        name.push_back(char(q[23 + i]));
    p.deviceName = name;
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    m[9] = q[53];
    if (unitByte) p.tempUnit = q[54];
    m[0] = q[size_t(at)];
    m[1] = q[size_t(at + 1)];
    for (int i = 0; i < 4; ++i)
        m[size_t(2 + i)] = q[size_t(at + 2 + i)];
    m[6] = q[size_t(at + 6)];
    m[7] = q[size_t(at + 7)];
    m[8] = q[size_t(at + 8)];
    at += 9;
    for (const Slot& s : slots) {
        SlotValue(p, s) = Le(q, size_t(at), s.size);
        at += s.size;
    }
    if (alarmDelay) {
        m[10] = q[size_t(at)];
        m[11] = q[size_t(at + 1)];
    }
    p.areas[kModes] = m;
    std::copy(q.begin() + 16, q.begin() + 23, p.configClock);
    ++p.configWrites;
    return Ack(p, 'V', true);
}

// One record as the device code stores it.
Bytes Record(const SimProfile& p, const SimRecord& r) {
    auto v = [&](size_t i) { return i < r.values.size() ? r.values[i] : 0; };
    const int code = p.deviceCode;
    if (code == 97) {
        Bytes b = TimedRecord(r, 32);
        Put(b, 4, 2, v(0));
        Put(b, 6, 2, v(1));
        for (size_t i = 2; i < 8; ++i)
            Put(b, int(16 + 2 * (i - 2)), 2, v(i));
        return b;
    }
    if (code == 69) {
        Bytes b = TimedRecord(r, 14);
        Put(b, 4, 4, v(0));
        Put(b, 8, 2, v(1));
        Put(b, 10, 2, v(2));
        Put(b, 12, 2, v(3));
        return b;
    }
    Bytes b = TimedRecord(r, 12);
    Put(b, 4, 4, v(0));
    Put(b, 8, 2, v(1));
    Put(b, 10, 2, v(2));
    return b;
}

Bytes Stream(const SimProfile& p) {
    Bytes all;
    for (const Bytes& package : Packages(p, '^', [&p](const SimRecord& r) { return Record(p, r); }))
        all.insert(all.end(), package.begin(), package.end());
    return all;
}

Bytes Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    auto v = [&](size_t i) { return i < values.size() ? values[i] : 0; };
    if (p.deviceCode == 69) {
        ReplyFrame f(33, 'h', p.serial);
        f.U32(16, uint32_t(v(0))).U16(20, uint16_t(v(1))).U16(24, uint16_t(v(2))).U16(26, uint16_t(v(3)));
        return f.Finish();
    }
    return SampleReply(p, 29, {4, 2, 2}, values);
}

std::optional<SimReply> Respond(SimProfile& p, const Bytes& q) {
    if (!IsK792(p.family)) return std::nullopt;
    const size_t n = q.size();
    switch (q[14]) {
    case 'S':
        return SimReply{{PropertyReply(p)}, 0};
    case 'W':
        if (n != 21) return std::nullopt;
        // A logger may refuse a working mode.
        return SimReply{{Ack(p, 'X', !p.areas.count("k792.refuseMode"))}, 0};
    case 'Y':
        return SimReply{{Ack(p, 'Z', !p.records.empty())}, 0};
    case ']':
        if (n != 21 || q[15] != 0x01 || p.records.empty()) return std::nullopt;
        return SimReply{StreamBlocks(Stream(p)), 60};
    case '`':
        if (p.deviceCode < 145 || p.deviceCode > 147) return std::nullopt;
        return SimReply{{ReplyFrame(22, 'a', p.serial).U8(15, 1).U8(16, p.tempUnit).Finish()}, 0};
    case 'b':
        if (p.deviceCode < 145 || p.deviceCode > 147) return SimReply{{Ack(p, 'c', false)}, 0};
        p.tempUnit = q[15];
        return SimReply{{Ack(p, 'c', true)}, 0};
    case 'U':
        return SimReply{{ConfigWrite(p, q)}, 0};
    default:
        return std::nullopt;
    }
}

} // namespace

extern const FamilyBehaviour kFamilyK792 = {7,       "K792",  1,      23,      PropertyReply,
                                            nullptr, nullptr, Sample, nullptr, Respond};

} // namespace sim
