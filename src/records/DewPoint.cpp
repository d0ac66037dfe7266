/*
 * Solves the Magnus formula for temperature through the intermediate g.
 */
#include "records/DewPoint.h"

#include <cmath>

float DewPoint(float t, float rh) {
    // The negated test also catches NaN.
    if (!(rh > 0.0f)) rh = 0.0001f;
    const float g = float((std::log10(double(rh)) - 2.0) / 0.4343 + 17.62 * t / (243.12 + t));
    return float(243.12 * g / (17.62 - g));
}
