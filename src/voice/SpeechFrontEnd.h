#pragma once
// What the decoder is given of a cut utterance. A microphone's noise floor
// differs from device to device, and a noise-gated or line-level input
// has none at all: its pauses are digital silence, whose features lie far
// below anything the acoustic model saw and drag the utterance's cepstral
// mean with them. Raising every utterance's floor to one faint level
// before the features makes the decoder see the same thing on any input.

#include "voice/SpeechRecognizer.h"

#include <cstdint>
#include <vector>

// The level of the quietest stretch of an utterance: the rms of its
// quietest tenth of 10 ms frames.
double QuietestLevelRms(const std::vector<int16_t>& samples);

// Adds steady noise so that the quietest stretch reaches floorRms; an
// utterance already that loud is returned unchanged. The noise is the same
// for the same utterance, so a decode can be repeated.
std::vector<int16_t> WithNoiseFloor(const std::vector<int16_t>& samples, double floorRms);

// The floor every utterance gets (rms of the 16-bit samples): about what a
// quiet room gives a desk microphone.
inline constexpr double kUtteranceFloorRms = 4.0;

// Decodes one cut utterance through the front end.
RecognitionResult RecognizeUtterance(IRecognizer& recognizer, const std::vector<int16_t>& utterance);
