/*
 * Computes each output sample as a weighted mean of the input samples around its instant, with a
 * windowed sinc as the weights. Dividing by the sum of the weights keeps the level steady at both
 * ends, where part of the kernel has no input.
 */
#include "voice/Resample.h"

#include <algorithm>
#include <cmath>

std::vector<int16_t> ResampleMono(const std::vector<int16_t>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty() || fromRate <= 0 || toRate <= 0) return in;
    const double ratio = double(fromRate) / toRate;
    const double cutoff = std::min(1.0, 1.0 / ratio) * 0.95; // of the input's Nyquist
    const int halfTaps = 16;
    // From 48000 to 16000 the ratio is 3, the cutoff about 0.317 and the reach about 50.5 input
    // samples to either side.
    const double reach = halfTaps / cutoff;
    const size_t outCount = size_t(double(in.size()) / ratio);
    std::vector<int16_t> out(outCount);
    for (size_t n = 0; n < outCount; ++n) {
        const double centre = n * ratio;
        const long first = long(std::ceil(centre - reach));
        const long last = long(std::floor(centre + reach));
        double sum = 0, weights = 0;
        for (long k = std::max(0L, first); k <= std::min(long(in.size()) - 1, last); ++k) {
            const double x = (k - centre) * cutoff;
            const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            const double window = 0.5 + 0.5 * std::cos(M_PI * (k - centre) / reach);
            const double w = sinc * window;
            sum += w * in[size_t(k)];
            weights += w;
        }
        const double v = weights != 0 ? sum / weights : 0;
        // The sinc's negative lobes can overshoot the 16-bit range near loud edges, so the value
        // is clamped before the cast.
        out[n] = int16_t(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}
