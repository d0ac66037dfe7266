/*
 * Cuts the shared record table in gInfo to one range in place, keeping no copy of the dropped
 * records.
 */
#include "display/ZoomRecords.h"

#include "base/GlobalInfo.h"
#include "records/ChannelStatistics.h"

#include <algorithm>
#include <cstring>

void ZoomToRecords(uint32_t first, uint32_t last) {
    // With 100 records, a call for 20 to 500 ends at 100 and keeps 80.
    last = std::min<uint32_t>({last, gInfo.LOGNUM, MAX_LOGS});
    if (first >= last) return;
    const uint32_t count = last - first;
    const uint32_t channels = std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS);
    // Ascending, so an overlapping move is safe.
    for (uint32_t i = 0; i < count; ++i) {
        std::memmove(gInfo.LOGDATA[i], gInfo.LOGDATA[first + i], sizeof(float) * channels);
        std::memmove(gInfo.LOGTIME[i], gInfo.LOGTIME[first + i], sizeof gInfo.LOGTIME[i]);
    }
    gInfo.LOGNUM = count;
    // Runs after LOGNUM is set, so the statistics cover the shortened table.
    ComputeChannelStatistics();
}
