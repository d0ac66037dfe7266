#pragma once
// Sample-rate conversion of mono 16-bit audio (windowed-sinc, low-passed at
// the lower of the two rates), for speech made at another rate than the
// recogniser's 16 kHz.

#include <cstdint>
#include <vector>

std::vector<int16_t> ResampleMono(const std::vector<int16_t>& in, int fromRate, int toRate);
