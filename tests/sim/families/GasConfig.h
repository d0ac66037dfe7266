#pragma once
// Configuration writes of the gas loggers (families 19 and 24).

#include "../SimFamilies.h"

#include <optional>

namespace sim {

// The 'V' answer to a configuration write checked by the device code's
// block layout: status 1 when taken, 0 when malformed; nullopt for other
// requests.
std::optional<Bytes> GasConfigWrite(SimProfile& profile, const Bytes& request);

// A property reply of the gas layouts (GAS, GAS-T, GAS-100) carrying the
// alarm limits and offsets the last configuration write stored, each where
// the layout of the reply's length and device code keeps it; unchanged
// until the logger holds settings of its own (kGasSettingsArea: after a
// write, or set by a test together with the profile's limits).
inline constexpr const char* kGasSettingsArea = "config";
Bytes GasStoredSettings(const SimProfile& profile, Bytes reply);

} // namespace sim
