// Family 24: the DMP_V5 reply of 100 bytes.
#include "../PropertyLayouts.h"
#include "GasConfig.h"

namespace sim {

extern const FamilyBehaviour kFamilyDmpV5 = {
    24, "DMP_V5", 98, 22, PropertyLayoutReply, nullptr, nullptr, nullptr, GasConfigWrite};

} // namespace sim
