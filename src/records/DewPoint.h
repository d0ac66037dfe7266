#pragma once

// Dew point in the unit of t (Magnus formula) at relative humidity rh in %.
// A humidity of 0 or below counts as 0.0001 %, so no value becomes NaN.
float DewPoint(float t, float rh);
