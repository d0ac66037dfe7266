// Families 16 (K468T2) and 17 (K468T8: 121, 217, 212 or 218 bytes). Family
// 16 hands its records over in one frame of 8-byte records; family 17
// package by package, 20-byte records of eight int16; its samples carry
// one uint16 per channel.
#include "../BlockFields.h"
#include "../Downloads.h"
#include "../PropertyLayouts.h"
#include "SettingsWrites.h"

namespace sim {

static std::vector<Bytes> T2Download(const SimProfile& p) {
    if (p.missingPackages.count(1)) return {};
    ReplyFrame f(int(21 + 8 * p.records.size()), 'X', p.serial);
    f.U8(15, 1);
    int at = 16;
    for (const SimRecord& r : p.records) {
        f.U32(at, r.time);
        f.U16(at + 4, uint16_t(r.values.size() > 0 ? r.values[0] : 0));
        f.U16(at + 6, uint16_t(r.values.size() > 1 ? r.values[1] : 0));
        at += 8;
    }
    return StreamBlocks(f.Finish());
}

static Bytes EightInt16(const SimRecord& r) {
    Bytes b = TimedRecord(r, 20);
    for (size_t i = 0; i < 8 && i < r.values.size(); ++i)
        Put(b, 4 + 2 * int(i), 2, r.values[i]);
    return b;
}

static std::vector<Bytes> T8Download(const SimProfile& p) {
    return Packages(p, 'X', EightInt16);
}

static Bytes T8Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    return SampleReply(p, 37, std::vector<int>(8, 2), values);
}

namespace {

// What a configuration write left that the profile has no field for: the
// start type and value (5 bytes), the two 16-byte channel names.
constexpr const char* kT2Start = "start";
constexpr const char* kT2Names = "names";

} // namespace

// The 115-byte reply: model (41, 8 bytes), sampling (49), logging (50),
// count (54), memory (58), three offsets in tenths (62), unit (68), start
// type (69) and value (70), the channel names (78 and 94, 16 bytes each).
static Bytes T2PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 115, 8);
    r.U8(49, p.sampleInterval).U32(50, p.logInterval).U32(54, p.logCount).U32(58, p.memorySize);
    for (int ch = 0; ch < 3; ++ch)
        r.U16(62 + 2 * ch, uint16_t(p.offsets[ch]));
    r.U8(68, p.tempUnit);
    if (auto start = p.areas.find(kT2Start); start != p.areas.end())
        r.U8(69, start->second[0]).U32(70, uint32_t(SignedAt(start->second, 1, 4)));
    const auto names = p.areas.find(kT2Names);
    if (names == p.areas.end()) {
        r.Text(78, 16, "Inlet").Text(94, 16, "Outlet");
    } else {
        r.Text(78, 16, TextAt(names->second, 0, 16)).Text(94, 16, TextAt(names->second, 16, 16));
    }
    return r.Finish();
}

// The 106-byte write: model (16, 8 bytes), name (24, 24 bytes), sampling
// (48), logging (49, int32), three offsets in tenths (53, int16 each), unit
// (59), start type (60) and value (61, int32), the limits as limit bytes
// (65: CH1 high, CH1 low, CH2 high, CH2 low; a 51-byte identify reply hands
// them back) and two 16-byte names (69, 85) that end in a zero byte.
static std::optional<Bytes> T2ConfigWrite(SimProfile& p, const Bytes& request) {
    if (request.size() != 106 || request[15] != 0x01) return WriteAnswer(p, false);
    const int sample = request[48];
    const int32_t log = SignedAt(request, 49, 4);
    const bool namesEnd = request[84] == 0 && request[100] == 0;
    if (sample < 1 || sample > 240 || log < 2 || log > 86400 || sample > log || request[59] > 1 ||
        request[60] > 2 || !namesEnd)
        return WriteAnswer(p, false);
    p.model = TextAt(request, 16, 8);
    p.deviceName = TextAt(request, 24, 24);
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    for (int ch = 0; ch < 3; ++ch)
        p.offsets[ch] = SignedAt(request, 53 + 2 * ch, 2);
    p.tempUnit = request[59];
    p.areas[kT2Start] = Bytes(request.begin() + 60, request.begin() + 65);
    for (int ch = 0; ch < 2; ++ch) {
        p.chHigh[ch] = p.identifyLimits[2 * ch] = LimitAt(request, 65 + 2 * ch);
        p.chLow[ch] = p.identifyLimits[2 * ch + 1] = LimitAt(request, 66 + 2 * ch);
    }
    p.areas[kT2Names] = Bytes(request.begin() + 69, request.begin() + 101);
    ++p.configWrites;
    return WriteAnswer(p, true);
}

extern const FamilyBehaviour kFamilyK468T2 = {16,      "K468T2",   39,      22,           T2PropertyReply,
                                              nullptr, T2Download, nullptr, T2ConfigWrite};
extern const FamilyBehaviour kFamilyK468T8 = {
    17, "K468T8", 50, 22, K468T8Property, nullptr, T8Download, T8Sample, K468T8ConfigWrite, K468T8Respond};

} // namespace sim
