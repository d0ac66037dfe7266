#pragma once
// The baud rates of a connection attempt. The tried flags are kept per rate
// in the order 19200, 57600, 38400, 115200, 9600; the rates are tried in the
// order 19200, 38400, 115200, 9600, 57600.

#include <cstdint>

inline constexpr int BAUD_RATE_COUNT = 5;
inline constexpr int FIRST_BAUD_RATE = 19200;

// The flag of a rate, -1 for a rate without one.
int BaudFlagIndex(int baudRate);

// Sets the flag of baudRate (another rate sets none).
void MarkBaudTried(uint8_t (&tried)[BAUD_RATE_COUNT], int baudRate);

// The first untried rate in the order of trying, 0 when all were tried.
int NextUntriedBaud(const uint8_t (&tried)[BAUD_RATE_COUNT]);
