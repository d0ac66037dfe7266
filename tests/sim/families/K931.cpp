// Family 20: the 100-byte property reply, the paged download (16-byte
// records) and the 29-byte sample (a VR407AT model sends its first value
// wider).
#include "../Downloads.h"
#include "../PagedFamilies.h"
#include "StoredSettings.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 100, 6);
    r.U8(15, 1).Text(47, 5, p.firmware).U8(52, p.tempUnit).U32(53, p.logInterval).U32(57, 300).U8(61, 0);
    r.U32(62, p.logCount).U32(66, p.memorySize).U8(70, 1).U8(71, 1).U8(72, 20);
    r.U32(73, 4000).U32(77, uint32_t(-1000)); // CH1 high and low, 1/100
    r.U16(81, 900).U16(83, 100);              // CH2, 1/10
    return K931StoredSettings(p, r.Finish());
}

// int32 at 4 (1/100), int16 at 8 and 10 (1/10).
static Bytes Record(const SimRecord& r) {
    Bytes b = TimedRecord(r, 16);
    const int offsets[3] = {4, 8, 10};
    for (size_t i = 0; i < 3 && i < r.values.size(); ++i)
        Put(b, offsets[i], i == 0 ? 4 : 2, r.values[i]);
    return b;
}

static std::vector<Bytes> Stream(const SimProfile& p) {
    return PackageStream(p, Record);
}

static Bytes Sample(const SimProfile& p, const std::vector<int32_t>& values) {
    return ThreeValueSample(p, p.serial.rfind("VR407AT", 0) == 0 ? 4 : 2, values);
}

// The WIFI dialog's requests first, then the paged download.
static std::optional<SimReply> Own(SimProfile& p, const Bytes& request) {
    if (std::optional<SimReply> wifi = K931Respond(p, request)) return wifi;
    return RespondPaged(p, request, Stream);
}

extern const FamilyBehaviour kFamilyK931 = {20,     "K931",          133, 22, PropertyReply, nullptr, nullptr,
                                            Sample, K931ConfigWrite, Own};

} // namespace sim
