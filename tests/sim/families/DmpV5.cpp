// Family 24: the DMP_V5 reply of 100 bytes, downloads package by package
// (four int32 values of 1/10000) and the 29-byte sample.
#include "../Downloads.h"
#include "../PagedFamilies.h"
#include "../PropertyLayouts.h"

namespace sim {

static std::vector<Bytes> Download(const SimProfile& p) {
    return Packages(p, 'X', [](const SimRecord& r) { return Int32Record(r, 4); });
}

static Bytes Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    return ThreeValueSample(p, 2, values);
}

static std::optional<SimReply> Own(SimProfile& p, const Bytes& request) {
    return RespondPaged(p, request, nullptr);
}

extern const FamilyBehaviour kFamilyDmpV5 = {24,      "DMP_V5", 98,     22,      PropertyLayoutReply,
                                             nullptr, Download, Sample, nullptr, Own};

} // namespace sim
