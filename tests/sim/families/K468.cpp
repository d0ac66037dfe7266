// Families 16 (K468T2) and 17 (K468T8: 121, 217, 212 or 218 bytes).
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyK468T2 = {16, "K468T2", 39, 22, PropertyLayoutReply};
extern const FamilyBehaviour kFamilyK468T8 = {17, "K468T8", 50, 22, PropertyLayoutReply};

} // namespace sim
