// Family 1: the 99-byte property reply (PropertyLayouts.cpp), downloads package by package ('X'
// replies of 14-byte records) and 31-byte real-time samples.
#include "../Downloads.h"
#include "../PropertyLayouts.h"

namespace sim {

// Device 2: two int16 at 4 and 8; device 4: int16 at 4, 8, 10, 12; the
// others: int32 at 4, then int16 at 8, 10, 12.
static Bytes VR536Record(const SimRecord& r, int deviceCode) {
    Bytes b = TimedRecord(r, 14);
    auto v = [&](size_t i) { return i < r.values.size() ? r.values[i] : 0; };
    if (deviceCode == 2) {
        Put(b, 4, 2, v(0));
        Put(b, 8, 2, v(1));
    } else if (deviceCode == 4) {
        Put(b, 4, 2, v(0));
        Put(b, 8, 2, v(1));
        Put(b, 10, 2, v(2));
        Put(b, 12, 2, v(3));
    } else {
        Put(b, 4, 4, v(0));
        Put(b, 8, 2, v(1));
        Put(b, 10, 2, v(2));
        Put(b, 12, 2, v(3));
    }
    return b;
}

static std::vector<Bytes> Download(const SimProfile& p) {
    return Packages(p, 'X', [&p](const SimRecord& r) { return VR536Record(r, p.deviceCode); });
}

Bytes ThermoHygroSample(const SimProfile& p, const std::vector<int32_t>& values) {
    return SampleReply(p, 31, {4, 2, 2, 2}, values);
}

extern const FamilyBehaviour kFamilyVR536 = {1,        "VR536",          5, 22, PropertyLayoutReply, nullptr,
                                             Download, ThermoHygroSample};

} // namespace sim
