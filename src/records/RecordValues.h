#pragma once
// Values of logger records (whose length the decoders have checked):
// little-endian integers scaled to display units, and the Fahrenheit form of a Celsius value.

#include "base/LittleEndian.h"

#include <cstdint>

inline float I16(const uint8_t* r, int offset, double divisor = 10) {
    return float(int16_t(LeU16(r + offset)) / divisor);
}

inline float U16(const uint8_t* r, int offset, double divisor = 10) {
    return float(LeU16(r + offset) / divisor);
}

inline float I32(const uint8_t* r, int offset, double divisor = 10) {
    return float(int32_t(LeU32(r + offset)) / divisor);
}

inline float CelsiusToFahrenheit(double celsius) {
    return float(celsius * 1.8 + 32);
}

inline float FahrenheitToCelsius(double fahrenheit) {
    return float((fahrenheit - 32) / 1.8);
}
