// Family 21: the K375 reply of 98 bytes (100 bytes: the GAS-100 layout).
#include "../PropertyLayouts.h"
#include "StoredSettings.h"

namespace sim {

extern const FamilyBehaviour kFamilyK375 = {
    21, "K375", 21, 22, K375PropertyReply, nullptr, nullptr, nullptr, K375ConfigWrite, K375Respond};

} // namespace sim
