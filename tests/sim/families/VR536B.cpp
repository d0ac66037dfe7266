// Families 9, 10 and 12: the VR536 replies of 99 and 101 bytes, downloads of
// 20-byte records with four int32 values, 31-byte samples (family 12 also
// 37-byte ones) and the K468 VA analog-input configuration.
#include "../Downloads.h"
#include "../PropertyLayouts.h"

namespace sim {

Bytes ThermoHygroSample(const SimProfile& p, const std::vector<int32_t>& values);

static Bytes FourInt32(const SimRecord& r) {
    Bytes b = TimedRecord(r, 20);
    for (size_t i = 0; i < 4 && i < r.values.size(); ++i)
        Put(b, 4 + 4 * int(i), 4, r.values[i]);
    return b;
}

static std::vector<Bytes> Download(const SimProfile& p) {
    return Packages(p, 'X', FourInt32);
}

static Bytes VaSample(const SimProfile& p, const std::vector<int32_t>& values) {
    if (p.longSamples) return SampleReply(p, 37, {4, 4, 4, 4}, values);
    return ThermoHygroSample(p, values);
}

// The analog-input configuration: channel 1 measures 0..10 V shown as
// 0..100 %, channel 2 4..20 mA.
static std::optional<Bytes> VaAnswer(const SimProfile& p, const Bytes& request) {
    if (request[14] != 0xA6) return std::nullopt;
    ReplyFrame r(81, 0xA7, p.serial);
    r.U8(15, 1).Text(16, 3, "V").Text(19, 3, "mA").Text(22, 3, "%").Text(25, 3, "ppm");
    for (int i = 0; i < 4; ++i)
        r.U8(28 + i, uint8_t(i + 1)).U8(32 + i, 0);
    r.U16(36, 0).U16(38, 10000).U16(40, 4000).U16(42, 20000);
    r.U16(52, 0).U32(54, 100000).U16(58, 0).U32(60, 50000);
    return r.Finish();
}

extern const FamilyBehaviour kFamilyVR536B = {
    9, "VR536-B", 41, 22, PropertyLayoutReply, nullptr, Download, ThermoHygroSample};
// Family 10 answers property reads and writes as family 9 and hands over no records.
extern const FamilyBehaviour kFamilyVR536C = {10,      "VR536-C",        40, 22, PropertyLayoutReply, nullptr,
                                              nullptr, ThermoHygroSample};
extern const FamilyBehaviour kFamilyK468VA = {12,       "K468VA", 51,      22, PropertyLayoutReply,
                                              VaAnswer, Download, VaSample};

} // namespace sim
