/*
 * Splits incoming samples into frames and decides from each frame's level whether speech starts,
 * goes on or ends. Feed carries leftover samples between calls; Frame compares the level with
 * thresholds that ride on a learnt noise floor and gathers the loud stretches. Reset drops samples
 * and counters but keeps the floor, so listening resumes with the level already learnt.
 */
#include "voice/UtteranceCutter.h"

#include <algorithm>
#include <cmath>

namespace {

// The 1 added to the mean square makes digital silence 0 dB instead of minus infinity, so a level
// is never negative and -1 can mark an unknown floor. An rms of about 79 gives 38 dB.
double LevelDb(const int16_t* frame, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(frame[i]) * frame[i];
    return 10.0 * std::log10(sum / n + 1.0);
}

} // namespace

UtteranceCutter::UtteranceCutter(const Settings& settings) : m_settings(settings) {}

void UtteranceCutter::Reset() {
    m_partial.clear();
    m_preroll.clear();
    m_utterance.clear();
    m_inSpeech = false;
    m_loudRun = 0;
    m_quietRun = 0;
    m_frames = 0;
}

void UtteranceCutter::Feed(const int16_t* samples, size_t count, std::vector<std::vector<int16_t>>& done) {
    size_t i = 0;
    // With 100 samples held and 200 fed, 60 complete the frame and 140 are held for the next call.
    if (!m_partial.empty()) {
        const size_t need = std::min(count, size_t(kFrameSamples) - m_partial.size());
        m_partial.insert(m_partial.end(), samples, samples + need);
        i = need;
        if (m_partial.size() < size_t(kFrameSamples)) return;
        Frame(m_partial.data(), done);
        m_partial.clear();
    }
    for (; i + kFrameSamples <= count; i += kFrameSamples)
        Frame(samples + i, done);
    m_partial.assign(samples + i, samples + count);
}

void UtteranceCutter::Frame(const int16_t* frame, std::vector<std::vector<int16_t>>& done) {
    const double level = LevelDb(frame, kFrameSamples);
    if (m_floorDb < 0) m_floorDb = level;
    // Starting asks more than staying, so a level near the limit does not flicker: by default a
    // floor of 30 dB gives 44 and 39, a floor of 10 gives 38 and 35.
    const double startAt = std::max(m_floorDb + m_settings.startMarginDb, m_settings.minimumLevelDb);
    const double stayAt = std::max(m_floorDb + m_settings.stayMarginDb, m_settings.minimumLevelDb - 3.0);

    if (!m_inSpeech) {
        // The floor follows quiet stretches: down at once, up slowly, so a
        // rising hum is learnt but speech is not.
        m_floorDb = level < m_floorDb ? level : m_floorDb + std::min(0.05, level - m_floorDb);
        m_preroll.emplace_back(frame, frame + kFrameSamples);
        m_loudRun = level > startAt ? m_loudRun + 1 : 0;
        if (m_loudRun >= m_settings.startFrames) {
            m_inSpeech = true;
            m_quietRun = 0;
            m_utterance.clear();
            for (const auto& f : m_preroll)
                m_utterance.insert(m_utterance.end(), f.begin(), f.end());
            m_preroll.clear();
            m_frames = int(m_utterance.size() / kFrameSamples);
            return;
        }
        while (int(m_preroll.size()) > m_settings.prerollFrames + m_settings.startFrames)
            m_preroll.pop_front();
        return;
    }

    m_utterance.insert(m_utterance.end(), frame, frame + kFrameSamples);
    ++m_frames;
    m_quietRun = level > stayAt ? 0 : m_quietRun + 1;
    const bool ended = m_quietRun >= m_settings.hangoverFrames;
    if (!ended && m_frames < m_settings.maximumFrames) return;

    // By default 18 quiet frames lose 3 and leave a tail of 15; a cut at maximumFrames alone drops
    // nothing.
    if (ended) {
        // Drop the hang-over beyond the tail.
        const int drop = std::max(0, m_quietRun - m_settings.tailFrames);
        m_utterance.resize(m_utterance.size() - size_t(drop) * kFrameSamples);
    }
    // By default 54 frames count as 14 spoken and are dropped, while 55 count as 15 and are kept.
    const int spoken =
        int(m_utterance.size() / kFrameSamples) - m_settings.prerollFrames - m_settings.tailFrames;
    if (spoken >= m_settings.minimumFrames) done.push_back(std::move(m_utterance));
    m_utterance.clear();
    m_inSpeech = false;
    m_loudRun = 0;
    m_quietRun = 0;
    m_frames = 0;
}
