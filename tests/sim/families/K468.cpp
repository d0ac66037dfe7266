// Families 16 (K468T2) and 17 (K468T8: 121, 217, 212 or 218 bytes). Family
// 16 hands its records over in one frame of 8-byte records; family 17
// package by package, 20-byte records of eight int16; its samples carry
// one uint16 per channel.
#include "../Downloads.h"
#include "../PropertyLayouts.h"
#include "SettingsWrites.h"

namespace sim {

static std::vector<Bytes> T2Download(const SimProfile& p) {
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

extern const FamilyBehaviour kFamilyK468T2 = {16, "K468T2", 39, 22, PropertyLayoutReply, nullptr, T2Download};
extern const FamilyBehaviour kFamilyK468T8 = {
    17, "K468T8", 50, 22, K468T8Property, nullptr, T8Download, T8Sample, K468T8ConfigWrite, K468T8Respond};

} // namespace sim
