// Families 5 and 6: the K247 replies, whose length tells their variant.
#include "../PropertyLayouts.h"

namespace sim {

extern const FamilyBehaviour kFamilyK247 = {5, "K247", 2, 47, PropertyLayoutReply};
extern const FamilyBehaviour kFamilyK247B = {6, "K247-B", 25, 47, PropertyLayoutReply};

} // namespace sim
