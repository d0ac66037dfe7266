// Family 20: the 100-byte property reply.
#include "../SimFamilies.h"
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

extern const FamilyBehaviour kFamilyK931 = {
    20, "K931", 133, 22, PropertyReply, nullptr, nullptr, nullptr, K931ConfigWrite, K931Respond};

} // namespace sim
