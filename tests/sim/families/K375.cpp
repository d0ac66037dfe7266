// Family 21: the K375 reply of 98 bytes (100 bytes: the GAS-100 layout).
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyK375 = {21, "K375", 21, 22, PropertyLayoutReply};

} // namespace sim
