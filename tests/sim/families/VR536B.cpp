// Families 9 and 12: the VR536 replies of 99 and 101 bytes.
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyVR536B = {9, "VR536-B", 41, 22, PropertyLayoutReply};
extern const FamilyBehaviour kFamilyK468VA = {12, "K468VA", 51, 22, PropertyLayoutReply};

} // namespace sim
