/*
 * Collects speech by utterance: Begin adds an entry, Samples and End update the newest one, and
 * Heard and Stops return copies. One mutex guards both the list and the stop count, so a test can
 * read them while another thread delivers speech.
 */
#pragma once
// A speech sink that keeps what it was given, for tests.

#include "voice/SpeechVoice.h"

#include <mutex>
#include <string>
#include <vector>

class RecordingSpeechSink : public ISpeechSink {
  public:
    struct Spoken {
        std::string text;
        size_t samples = 0;
        bool ended = false;
        bool cancelled = false;
    };
    // Detaches while the mutex and list still exist, as members are destroyed after this body.
    ~RecordingSpeechSink() override { SpeechWorker::Instance().Detach(this); }
    void Begin(const std::string& text, int) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_spoken.push_back({text});
    }
    void Samples(const int16_t*, size_t count) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counts add up, so calls of 160 and 80 leave 240; samples before the first Begin are
        // dropped.
        if (!m_spoken.empty()) m_spoken.back().samples += count;
    }
    void End(bool cancelled) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spoken.empty()) return;
        m_spoken.back().ended = true;
        m_spoken.back().cancelled = cancelled;
    }
    void Stop() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Leaves the newest entry as it is; only End marks it ended or cancelled.
        ++m_stops;
    }
    std::vector<Spoken> Heard() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_spoken;
    }
    int Stops() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stops;
    }

  private:
    mutable std::mutex m_mutex;
    std::vector<Spoken> m_spoken;
    int m_stops = 0;
};
