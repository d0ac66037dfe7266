// Family 13: the K617 reply of 100 bytes (98 bytes: the K792 layout).
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyK617 = {13, "K617", 54, 22, PropertyLayoutReply};

} // namespace sim
