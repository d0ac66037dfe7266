#include "replies/SecondChannel.h"

#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"

#include <algorithm>
#include <iterator>

bool KeepsSecondChannelKind(uint16_t deviceCode) {
    // 8, 69 and 71 carry a temperature in channel 2 (mbar/T/H, the K792
    // multi-channel variants, ppm/T/H); their device table kinds stand.
    static const uint16_t kCodes[] = {2,  3,  4,   8,   21,  39,  40,  41,  50,  51,  53,  54,
                                      55, 56, 57,  64,  65,  66,  67,  69,  70,  71,  72,  75,
                                      80, 81, 101, 104, 112, 114, 129, 135, 136, 137, 144, 147};
    return std::find(std::begin(kCodes), std::end(kCodes), deviceCode) != std::end(kCodes);
}

void MarkSecondChannel(uint16_t deviceCode, uint8_t* chtypes) {
    if (!KeepsSecondChannelKind(deviceCode)) chtypes[1] = CHTYPE_HUMIDITY;
}

void MarkSecondChannel(uint16_t deviceCode) {
    MarkSecondChannel(deviceCode, gInfo.CHTYPES);
}
