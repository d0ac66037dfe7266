#pragma once
// What the paged-download families (gas 19, K931 20, K375 21, DMP V5 24)
// answer beyond the shared operations: the paged download ('Y' answered by
// 'Z', then the next-package request ']' 01 answered by the records as one
// stream of package frames) and the reads and writes of the setup dialogs
// (GSM, GPRS, GPRS printer, WIFI, CO2 calibration, K375 channel setup),
// whose settings a write keeps in the profile's areas and a read returns.

#include "SimFamilies.h"

#include <functional>

namespace sim {

using RecordEncoder = std::function<Bytes(const SimRecord&)>;

// The records as package frames one after the other, in stream blocks.
std::vector<Bytes> PackageStream(const SimProfile& p, const RecordEncoder& encode);

// The paged download and the setup dialogs of a logger of these families;
// stream: the blocks the next-package request is answered with.
std::optional<SimReply> RespondPaged(SimProfile& p, const Bytes& request,
                                     std::vector<Bytes> (*stream)(const SimProfile&));

// Records whose values are int32 each (the time first), as the gas, DMP
// and long-valued models keep them.
Bytes Int32Record(const SimRecord& r, int valueCount);

// 'h' of 29 bytes: the first value at 16 (firstSize 2 or 4 bytes), the
// others as int16 at 20 and 22.
Bytes ThreeValueSample(const SimProfile& p, int firstSize, const std::vector<int32_t>& values);

// The setup dialogs' settings as a logger keeps them when nothing was
// written yet.
inline constexpr uint16_t kSimCaliValue = 0x0321;

} // namespace sim
