#pragma once
// Configuration writes of the gas loggers (families 19 and 24).

#include "../SimFamilies.h"

#include <optional>

namespace sim {

// The 'V' answer to a configuration write checked by the device code's
// block layout: status 1 when taken, 0 when malformed; nullopt for other
// requests.
std::optional<Bytes> GasConfigWrite(SimProfile& profile, const Bytes& request);

} // namespace sim
