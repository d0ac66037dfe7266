// The second K247 series, which a property reply may switch to.
#include "families/FamilyTraits.h"

extern const FamilyTraits kFamily_K247;
extern const FamilyTraits kFamily_K247_B = Series(kFamily_K247, LOGGER_K247_B, "K247_B");
