// The third K792 series.
#include "families/FamilyTraits.h"

FamilyTraits K792LaterSeries(int family, const char* name);
extern const FamilyTraits kFamily_K792_C = K792LaterSeries(LOGGER_K792_C, "K792_C");
