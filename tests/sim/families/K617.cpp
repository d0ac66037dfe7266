// Family 13: the K617 reply of 100 bytes (98 bytes: the K792 layout); its
// packages arrive as '\' replies and a delete is answered by 's'.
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
    return Packages(p, '\\', FourInt32);
}

static std::optional<Bytes> DeleteAnswer(const SimProfile& p, const Bytes& request) {
    if (request[14] == 'Y' && request.size() == 20) return ReplyFrame(21, 's', p.serial).U8(15, 1).Finish();
    return std::nullopt;
}

extern const FamilyBehaviour kFamilyK617 = {
    13, "K617", 54, 22, PropertyLayoutReply, DeleteAnswer, Download, ThermoHygroSample};

} // namespace sim
