// Family 7: the 99-byte property reply of the codes without a unit byte.
#include "../SimFamilies.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 99, 6);
    r.Text(47, 5, p.firmware).U8(52, 2).U8(53, 1).U8(54, p.sampleInterval).U32(55, p.logInterval).U8(59, 0);
    const int b = 60;
    r.U8(b, 0).U8(b + 1, 0).U32(b + 2, 0).U32(b + 6, p.logCount).U32(b + 10, p.memorySize);
    r.U8(b + 14, 1).U8(b + 15, 0).U8(b + 16, 0);
    r.U32(b + 17, 400).U32(b + 21, uint32_t(-100)).U16(b + 25, 900).U16(b + 27, 100);
    return r.Finish();
}

extern const FamilyBehaviour kFamilyK792 = {7, "K792", 1, 23, PropertyReply};

} // namespace sim
