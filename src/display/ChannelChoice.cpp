/*
 * Counts the flags before touching gInfo, so an empty choice keeps the previous set; nonzero flags
 * of whatever value count once each.
 */
#include "display/ChannelChoice.h"

int CountChosenChannels(const int32_t (&show)[MAX_CHANNELS]) {
    int count = 0;
    for (int32_t flag : show)
        count += flag != 0;
    return count;
}

bool ApplyChannelChoice(const int32_t (&show)[MAX_CHANNELS]) {
    const int count = CountChosenChannels(show);
    if (count == 0) return false;
    for (int i = 0; i < MAX_CHANNELS; ++i)
        gInfo.CHSHOW[i] = show[i] != 0;
    gInfo.CHSHOWNUM = count;
    return true;
}
