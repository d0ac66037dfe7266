// Family 19: the 101-byte property reply of the codes other than 70 to 72.
#include "../SimFamilies.h"
#include "GasConfig.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 101, 8);
    r.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U32(59, p.logCount);
    r.U32(63, p.memorySize).U8(67, 0);
    r.U32(68, 2000).U32(72, 0);             // CH1 high and low
    r.U16(76, 400).U16(78, uint16_t(-100)); // CH2
    r.U16(80, 900).U16(82, 100);            // CH3
    return r.Finish();
}

extern const FamilyBehaviour kFamilyGas = {19,      "GAS",         56, 22, PropertyReply, nullptr, nullptr,
                                           nullptr, GasConfigWrite};

} // namespace sim
