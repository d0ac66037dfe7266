#pragma once
// The 32-bit record time of logger packages: second in bits 0-5, minute
// 6-11, hour 12-16, day 17-21, month 22-25, year - 2000 in 26-31.

#include <cstdint>

struct PackedTime {
    int year = 0; // full year
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static PackedTime FromWord(uint32_t word);
    // Reads the little-endian word at bytes.
    static PackedTime FromBytes(const uint8_t* bytes);

    // Repairs fields a logger with an unset clock sends: month 0 or above 12
    // and day 0 become 1, hour above 24 and minute or second above 59 become
    // 0. The year is kept.
    void Correct();

    // The 14 digits "YYYYMMDDhhmmss" (no terminator).
    void ToText(char out[14]) const;
};
