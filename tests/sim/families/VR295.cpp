// Family 2: the 76-byte property reply.
#include "../SimFamilies.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 76, 6);
    r.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize);
    r.U16(59, 0).U16(61, 0).U16(63, 0); // offsets
    r.U8(65, p.tempUnit).U8(66, 0).U32(67, 0);
    return r.Finish();
}

extern const FamilyBehaviour kFamilyVR295 = {2, "VR295", 2, 51, PropertyReply};

} // namespace sim
