// Family 1: the 99-byte property reply.
#include "../SimFamilies.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 99, 6);
    r.Text(47, 5, p.firmware).U8(52, p.sampleInterval).U32(53, p.logInterval).U32(57, p.logCount);
    r.U32(61, p.memorySize).U8(65, 0);
    r.U16(66, 400).U16(70, uint16_t(-100)); // CH1 high and low
    r.U16(74, 900).U16(76, 100);            // CH2 high and low
    return r.Finish();
}

extern const FamilyBehaviour kFamilyVR536 = {1, "VR536", 5, 22, PropertyReply};

} // namespace sim
