#pragma once
// Sound for the recogniser: 16 kHz mono 16-bit samples from a microphone
// or, in tests, from memory. The input calls the sink from any thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class IAudioInput {
  public:
    using Sink = std::function<void(const int16_t* samples, size_t count)>;
    virtual ~IAudioInput() = default;
    // Starts delivering samples to sink; false when the device cannot start.
    virtual bool Start(Sink sink) = 0;
    virtual void Stop() = 0;
};

// Plays samples given in memory as if they were captured, in real time or
// as fast as the recogniser takes them.
class MemoryAudioInput : public IAudioInput {
  public:
    explicit MemoryAudioInput(bool realTime = false) : m_realTime(realTime) {}
    ~MemoryAudioInput() override;

    bool Start(Sink sink) override;
    void Stop() override;
    // Queues samples for delivery (10 ms blocks); dropped while stopped,
    // as a closed device hears nothing.
    void Push(const std::vector<int16_t>& samples);
    // Waits until everything pushed was delivered.
    void Drain();

  private:
    void Run();

    bool m_realTime;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<int16_t> m_pending;
    size_t m_position = 0;
    bool m_running = false;
    bool m_busy = false;
    Sink m_sink;
    std::thread m_thread;
};

// Makes the default capture device, or nullptr when there is none. The
// window part of the program installs the Qt Multimedia one.
using AudioInputFactory = std::function<std::unique_ptr<IAudioInput>()>;
void SetDefaultAudioInputFactory(AudioInputFactory factory);
std::unique_ptr<IAudioInput> CreateDefaultAudioInput();
