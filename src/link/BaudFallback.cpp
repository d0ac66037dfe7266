/*
 * Walks a connection attempt through the serial speeds; NextUntriedBaud sets no flag itself, so
 * without MarkBaudTried it returns the same rate again.
 */
#include "link/BaudFallback.h"

namespace {

constexpr int kFlagOrder[BAUD_RATE_COUNT] = {19200, 57600, 38400, 115200, 9600};
// Must hold the same rates as kFlagOrder, or BaudFlagIndex gives -1 as an index into tried.
constexpr int kTryOrder[BAUD_RATE_COUNT] = {19200, 38400, 115200, 9600, 57600};

} // namespace

int BaudFlagIndex(int baudRate) {
    for (int i = 0; i < BAUD_RATE_COUNT; ++i)
        if (kFlagOrder[i] == baudRate) return i;
    return -1;
}

void MarkBaudTried(uint8_t (&tried)[BAUD_RATE_COUNT], int baudRate) {
    if (int i = BaudFlagIndex(baudRate); i >= 0) tried[i] = 1;
}

int NextUntriedBaud(const uint8_t (&tried)[BAUD_RATE_COUNT]) {
    for (int rate : kTryOrder)
        if (!tried[BaudFlagIndex(rate)]) return rate;
    return 0;
}
