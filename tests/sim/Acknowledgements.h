#pragma once
// How a logger answers the operation requests that only want an
// acknowledgement: working mode, download start, delete, manual records,
// clock. Records of a download are not sent here.

#include "SimFamilies.h"

#include <optional>
#include <string>

namespace sim {

// The answer to a well-formed request, nullopt for none.
std::optional<Bytes> Acknowledge(const SimProfile& p, const Bytes& request);

// True for the families and device codes whose 'Y' starts a paged download
// (for the others it deletes the records).
bool PagedDownload(const SimProfile& p);

// Seven BCD bytes of a clock request: digits below 10, a real second,
// minute, hour, day and month, century 20.
bool ValidClock(const uint8_t* bcd);

// [Quenda] DeleteConfirmValue of a SysConfig.ini: six hex digits. False
// (and out untouched) when the file, the value or its form is missing.
bool ReadDeleteConfirmSetting(const std::string& sysConfigPath, uint8_t out[3]);

} // namespace sim
