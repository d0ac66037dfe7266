#pragma once
// The program's voice: one worker thread owns libespeak-ng (which is not
// thread-safe) and synthesises each text into a speech sink. Speaking is
// asynchronous and cuts off whatever is being spoken, so the newest answer
// is always the one heard; an empty text only stops the speech.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Where synthesised speech goes: a sound output in the program, a recorder
// in tests. Called from the speech worker, except Stop.
class ISpeechSink {
  public:
    virtual ~ISpeechSink() = default;
    // A text starts; samples follow at sampleRate, mono, 16 bits.
    virtual void Begin(const std::string& text, int sampleRate) = 0;
    virtual void Samples(const int16_t* samples, size_t count) = 0;
    // The text ended (cancelled: cut off by a newer one).
    virtual void End(bool cancelled) = 0;
    // Drops what is queued for playing; any thread. Not called while the
    // worker is inside Samples.
    virtual void Stop() = 0;
};

class SpeechWorker {
  public:
    // The one worker of the process (espeak has one global state).
    static SpeechWorker& Instance();

    // True once espeak was set up (its data found); false means silence.
    bool Ready();
    int SampleRate();

    // Speaks text into sink after stopping what is being spoken; returns at
    // once. sink may be null (only stops). Rate in words per minute.
    void Speak(const std::string& text, ISpeechSink* sink, int rate, int volume);
    // Stops speech in progress for sink and forgets queued texts.
    void Cancel();
    // Synthesises text with one voice and returns the samples; waits.
    std::vector<int16_t> Synthesise(const std::string& text, const std::string& voice, int rate);
    // The IPA espeak reads text with in voice; waits.
    std::string Phonemes(const std::string& text, const std::string& voice);
    // Waits until everything queued so far was synthesised.
    void Flush();
    // A sink is going away: waits until the worker no longer uses it.
    void Detach(ISpeechSink* sink);

    ~SpeechWorker();

  private:
    SpeechWorker();
    void Run();
    void Wait(std::function<void()> job);
    void SpeakNow(const std::string& text, ISpeechSink* sink, int rate, int volume, uint64_t generation);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    bool m_ready = false;
    int m_sampleRate = 22050;
    // Bumped by every purge; synthesis of an older generation aborts.
    std::atomic<uint64_t> m_generation{0};
    // A purge against the synthesis handing samples to its sink.
    std::mutex m_feedMutex;
};

// The voice of one engine: what the program calls to speak.
class CSpeechVoice {
  public:
    explicit CSpeechVoice(ISpeechSink* sink) : m_sink(sink) {}
    // Asynchronous, cutting off speech in progress; "" only stops.
    void Speak(const std::string& text);
    void SetRate(int wordsPerMinute) { m_rate = wordsPerMinute; }
    void SetVolume(int volume) { m_volume = volume; }
    ISpeechSink* Sink() const { return m_sink; }

  private:
    ISpeechSink* m_sink;
    int m_rate = 215; // a little faster than espeak's default, as the answers are short
    int m_volume = 100;
};
