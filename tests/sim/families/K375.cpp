// Family 21: the K375 reply of 98 bytes (100 bytes: the GAS-100 layout),
// the paged download (12-byte records), the 29-byte sample and the
// counter/rate channel setup.
#include "../Downloads.h"
#include "../PagedFamilies.h"
#include "../PropertyLayouts.h"
#include "StoredSettings.h"

namespace sim {

// int16 at 4 (1/10), int16 at 8 (1/10) and 10 (whole).
static Bytes Record(const SimRecord& r) {
    Bytes b = TimedRecord(r, 12);
    const int offsets[3] = {4, 8, 10};
    for (size_t i = 0; i < 3 && i < r.values.size(); ++i)
        Put(b, offsets[i], 2, r.values[i]);
    return b;
}

static std::vector<Bytes> Stream(const SimProfile& p) {
    return PackageStream(p, Record);
}

// Values at 17 and 21; the third at 23, where only its low byte fits
// before the check byte.
static Bytes Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    const auto v = [&](size_t i) { return i < values.size() ? values[i] : 0; };
    return ReplyFrame(29, 'h', p.serial)
        .U16(17, uint16_t(v(0)))
        .U16(21, uint16_t(v(1)))
        .U8(23, uint8_t(v(2)))
        .Finish();
}

// The channel setup first, then the paged download.
static std::optional<SimReply> Own(SimProfile& p, const Bytes& request) {
    if (std::optional<SimReply> setup = K375Respond(p, request)) return setup;
    return RespondPaged(p, request, Stream);
}

extern const FamilyBehaviour kFamilyK375 = {
    21, "K375", 21, 22, K375PropertyReply, nullptr, nullptr, Sample, K375ConfigWrite, Own};

} // namespace sim
