// Family 18: the VR263 reply of 71 bytes.
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyVR263 = {18, "VR263", 22, 22, PropertyLayoutReply};

} // namespace sim
