// Family 24: the DMP_V5 reply of 100 bytes.
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyDmpV5 = {24, "DMP_V5", 98, 22, PropertyLayoutReply};

} // namespace sim
