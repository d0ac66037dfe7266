/*
 * Turns text into 16 kHz mono samples for the voice tests. The shared speech worker synthesises at
 * its own rate, Speech converts the result, and the padded variants then lay faint noise under the
 * words and add noise before and after them. CleanSpeech stops before the noise step. The noise
 * seeds are fixed, so the same speech gets the same noise at each call and a failing test can be
 * repeated.
 */
#include "voice/SynthesisedSpeech.h"

#include "voice/Resample.h"
#include "voice/SpeechScript.h"
#include "voice/SpeechVoice.h"

#include <algorithm>
#include <random>

// Makes 16 samples per millisecond, so 300 ms gives 4800. The spread is 3 steps of the 16-bit
// range, and the cast drops the fraction, so single samples can still be 0. ms must not be
// negative, because the cast to size_t would make it a huge length.
std::vector<int16_t> QuietNoise(int ms, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<int16_t> out(size_t(ms) * 16);
    for (int16_t& s : out)
        s = int16_t(noise(random));
    return out;
}

namespace {

std::vector<int16_t> Padded(const std::vector<int16_t>& speech, int silenceMs) {
    std::vector<int16_t> out = QuietNoise(silenceMs, 2);
    // The division rounds down, so one more millisecond covers the remainder: 1000 samples give 62
    // + 1 = 63 ms, or 1008 noise samples, and noise[i] below stays in range.
    const std::vector<int16_t> noise = QuietNoise(int(speech.size() / 16) + 1, 3);
    for (size_t i = 0; i < speech.size(); ++i)
        out.push_back(int16_t(std::clamp(int(speech[i]) + noise[i], -32768, 32767)));
    const std::vector<int16_t> tail = QuietNoise(silenceMs, 4);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::vector<int16_t> Speech(const std::string& text, const std::string& voice, int rate) {
    SpeechWorker& worker = SpeechWorker::Instance();
    return ResampleMono(worker.Synthesise(text, voice, rate), worker.SampleRate(), 16000);
}

} // namespace

std::vector<int16_t> CleanSpeech(const std::string& text, const std::string& voice, int rate) {
    return Speech(text, voice, rate);
}

std::vector<int16_t> SynthesisedSpeech(const std::string& text, const std::string& voice, int rate,
                                       int silenceMs) {
    return Padded(Speech(text, voice, rate), silenceMs);
}

// The runs are joined first and padded once, so silenceMs applies only to the two ends and the
// voices follow each other without added silence.
std::vector<int16_t> SynthesisedPhrase(const std::string& text, int rate, int silenceMs) {
    std::vector<int16_t> speech;
    for (const SpeechRun& run : SplitSpeechRuns(text)) {
        const auto part = Speech(run.text, run.chinese ? kChineseVoice : kEnglishVoice, rate);
        speech.insert(speech.end(), part.begin(), part.end());
    }
    return Padded(speech, silenceMs);
}

// Built at the first call and kept, so callers may hold the reference.
const std::vector<std::string>& UnrelatedSentences() {
    static const std::vector<std::string> sentences = {
        "Please bring me a cup of coffee",
        "Banana",
        "The weather is lovely this morning",
        "I think we should leave before the traffic gets worse",
        "Where did you put the car keys",
        "My sister plays the violin",
        "Turn left at the next corner",
        "Could you water the plants tomorrow",
        "The meeting has been moved to Thursday",
        "Seven hundred and twelve",
        "He bought three apples and a loaf of bread",
        "Happy birthday to you",
        "Let us have dinner at the new restaurant",
        "The children are playing in the garden",
        "Someone is knocking at the door",
        "I forgot my umbrella on the train",
        "The cat is sleeping on the sofa",
        "We need more paper for the printer in the hall",
        "What time does the library close",
        "Good night and sweet dreams",
        "The river flows quietly through the valley",
        "Pass the salt please",
        "She is reading a novel about pirates",
        "It might snow later this week",
        "The bus was twenty minutes late",
        "Can you hear the birds singing",
        "My phone battery is almost empty",
        "The soup needs a little more pepper",
        "Thank you very much for your help",
        "They painted the fence bright green",
        "Hello there",
        "I would like a window seat",
        "The museum opens at nine",
        "Bring a jacket it is cold outside",
        "Our team won the football match",
        "How much does this cost",
        "The baby is finally asleep",
        "Mountains look blue from far away",
        "Please close the window",
        "Tea or coffee",
    };
    return sentences;
}
