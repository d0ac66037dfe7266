/*
 * Measures how quiet an utterance gets, tops it up with Gaussian noise if that is below the floor,
 * and hands the result to the recogniser.
 */
#include "voice/SpeechFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr size_t kFrame = 160; // 10 ms at 16 kHz

} // namespace

double QuietestLevelRms(const std::vector<int16_t>& samples) {
    std::vector<double> power;
    // An incomplete last frame is ignored; under 160 samples there is no frame and the level
    // counts as 0.
    for (size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
        double sum = 0;
        for (size_t i = at; i < at + kFrame; ++i)
            sum += double(samples[i]) * samples[i];
        power.push_back(sum / kFrame);
    }
    if (power.empty()) return 0.0;
    // With 50 frames this picks index 5, the sixth quietest; with fewer than 10 it is the
    // quietest.
    const size_t tenth = power.size() / 10;
    std::nth_element(power.begin(), power.begin() + long(tenth), power.end());
    return std::sqrt(power[tenth]);
}

std::vector<int16_t> WithNoiseFloor(const std::vector<int16_t>& samples, double floorRms) {
    const double have = QuietestLevelRms(samples);
    if (have >= floorRms) return samples;
    // Independent noise adds in power: from 3 to a floor of 4 takes sqrt(16 - 9), about 2.65. The
    // early return keeps the root above zero.
    const double add = std::sqrt(floorRms * floorRms - have * have);
    // Seeding from the length alone makes the noise repeatable.
    std::mt19937 random(uint32_t(samples.size()));
    std::normal_distribution<double> gauss(0.0, add);
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(samples[i] + gauss(random)), -32768L, 32767L));
    return out;
}

RecognitionResult RecognizeUtterance(IRecognizer& recognizer, const std::vector<int16_t>& utterance) {
    return recognizer.Decode(WithNoiseFloor(utterance, kUtteranceFloorRms));
}
