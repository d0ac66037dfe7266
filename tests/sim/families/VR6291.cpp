// Family 3 (the VR295 layout) and family 4 (the VR6291 layout).
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyVR295B = {3, "VR295-B", 37, 51, PropertyLayoutReply};
extern const FamilyBehaviour kFamilyVR6291 = {4, "VR6291", 23, 22, PropertyLayoutReply};

} // namespace sim
