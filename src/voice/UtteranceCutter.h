#pragma once
// Cuts a stream of 16 kHz mono samples into utterances by their loudness,
// so that each spoken phrase is decoded whole: a pause inside a phrase
// shorter than the hang-over does not split it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class UtteranceCutter {
  public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kFrameSamples = 160; // 10 ms

    struct Settings {
        double startMarginDb = 14.0;  // above the noise floor
        double stayMarginDb = 9.0;    // still speech while above floor + this
        double minimumLevelDb = 38.0; // never speech below this (dB of the 16-bit rms)
        int startFrames = 4;          // loud frames in a row that start an utterance
        // Quiet frames in a row that end it: the wait every phrase pays
        // before it is decoded; longer than the pauses between the words
        // of a phrase at any of the measured voices and speeds.
        int hangoverFrames = 18;
        int prerollFrames = 25;   // kept before the start
        int tailFrames = 15;      // kept after the last loud frame
        int minimumFrames = 15;   // shorter bursts are dropped as clicks
        int maximumFrames = 1000; // a longer one is cut here
    };

    UtteranceCutter() : UtteranceCutter(Settings()) {}
    explicit UtteranceCutter(const Settings& settings);

    // Feeds samples; every utterance that ends inside them is appended to
    // done, in order.
    void Feed(const int16_t* samples, size_t count, std::vector<std::vector<int16_t>>& done);
    // Forgets any partial utterance (recognition paused).
    void Reset();
    bool InSpeech() const { return m_inSpeech; }
    double NoiseFloorDb() const { return m_floorDb; }

  private:
    void Frame(const int16_t* frame, std::vector<std::vector<int16_t>>& done);

    Settings m_settings;
    std::vector<int16_t> m_partial; // samples short of one frame
    std::deque<std::vector<int16_t>> m_preroll;
    std::vector<int16_t> m_utterance;
    bool m_inSpeech = false;
    int m_loudRun = 0;
    int m_quietRun = 0;
    int m_frames = 0;
    double m_floorDb = -1.0; // unknown until the first frame
};
