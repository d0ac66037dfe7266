// Family 19: the 101-byte property reply of the codes other than 70 to 72;
// downloads by device code: packages one reply each (most codes), one
// stream at once (57, 129) or a paged stream (70 to 72, 133, 134).
#include "../Downloads.h"
#include "../PagedFamilies.h"
#include "GasConfig.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 101, 8);
    r.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U32(59, p.logCount);
    r.U32(63, p.memorySize).U8(67, 0);
    r.U32(68, 2000).U32(72, 0);             // CH1 high and low
    r.U16(76, 400).U16(78, uint16_t(-100)); // CH2
    r.U16(80, 900).U16(82, 100);            // CH3
    return GasStoredSettings(p, r.Finish());
}

// The three-value records of the paged models: two int16 and one or two
// uint16 values where each model keeps them.
static Bytes PagedRecord(const SimProfile& p, const SimRecord& r) {
    Bytes b = TimedRecord(r, 14);
    const auto v = [&](size_t i) { return i < r.values.size() ? r.values[i] : 0; };
    if (p.deviceCode == 70) {
        Put(b, 8, 2, v(0));
        Put(b, 10, 2, v(1));
        Put(b, 12, 2, v(2));
    } else {
        Put(b, 4, 2, v(1));
        Put(b, 6, 2, v(2));
        Put(b, p.deviceCode == 72 ? 10 : 8, 2, v(0));
    }
    return b;
}

static std::vector<Bytes> PagedStream(const SimProfile& p) {
    return PackageStream(p, [&p](const SimRecord& r) { return PagedRecord(p, r); });
}

static std::vector<Bytes> Download(const SimProfile& p) {
    const auto four = [](const SimRecord& r) { return Int32Record(r, 4); };
    if (p.deviceCode == 57 || p.deviceCode == 129) return PackageStream(p, four);
    return Packages(p, 'X', four);
}

static Bytes Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    return ThreeValueSample(p, 2, values);
}

static std::optional<SimReply> Own(SimProfile& p, const Bytes& request) {
    return RespondPaged(p, request, PagedStream);
}

extern const FamilyBehaviour kFamilyGas = {19,      "GAS",    56,     22,      PropertyReply,
                                           nullptr, Download, Sample, GasConfigWrite, Own};

} // namespace sim
