#pragma once
// Which options of the options dialog a user may change: the dew-point
// option only without a connected logger, none of the five display options
// for the models that fix their own display.

#include <QString>

#include <cstdint>

bool DisplayOptionsChangeable(const QString& serial, int deviceType);
bool DewPointOptionChangeable(bool connected, const QString& serial, int deviceType);

// The fixed Y axis as typed: both limits must be numbers and upper above
// lower; false (values untouched) otherwise.
bool ParseYAxisLimits(const QString& upperText, const QString& lowerText, float& upper, float& lower);
