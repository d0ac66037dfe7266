/*
 * Holds the factory for the default capture device and plays samples from memory in place of a
 * microphone. Push appends to a queue, and a worker thread hands it to the sink in blocks. One
 * mutex guards the queue and its flags, and one condition variable wakes the worker, Drain and
 * Stop's waiters alike.
 */
#include "voice/AudioInput.h"

#include <chrono>
#include <memory>

namespace {

// Built on first use, so it can be set or read during start-up in any order.
AudioInputFactory& Factory() {
    static AudioInputFactory factory;
    return factory;
}

} // namespace

void SetDefaultAudioInputFactory(AudioInputFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<IAudioInput> CreateDefaultAudioInput() {
    return Factory() ? Factory()() : nullptr;
}

MemoryAudioInput::~MemoryAudioInput() {
    Stop();
}

bool MemoryAudioInput::Start(Sink sink) {
    // The old worker must be joined first: assigning over a joinable std::thread ends the program.
    Stop();
    m_sink = std::move(sink);
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void MemoryAudioInput::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_cv.notify_all();
    // Waits for a running sink call to return, so the sink itself must not call Stop.
    if (m_thread.joinable()) m_thread.join();
}

void MemoryAudioInput::Push(const std::vector<int16_t>& samples) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing is captured while the device is closed.
        if (!m_running) return;
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    }
    m_cv.notify_all();
}

void MemoryAudioInput::Drain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_position moves on before the sink is called, so m_busy is needed to know the last block
    // was really delivered.
    m_cv.wait(lock, [this] { return !m_running || (m_position >= m_pending.size() && !m_busy); });
}

void MemoryAudioInput::Run() {
    constexpr size_t kBlock = 160;
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_running) {
        if (m_position >= m_pending.size()) {
            m_pending.clear();
            m_position = 0;
            m_cv.notify_all();
            m_cv.wait(lock, [this] { return !m_running || !m_pending.empty(); });
            // Restarts the clock after an idle wait; otherwise the next blocks would rush out to
            // catch up.
            next = std::chrono::steady_clock::now();
            continue;
        }
        const size_t n = std::min(kBlock, m_pending.size() - m_position);
        // Copied because the lock is released for the sink call, and a Push meanwhile may move the
        // queue's memory.
        std::vector<int16_t> block(m_pending.begin() + long(m_position),
                                   m_pending.begin() + long(m_position + n));
        m_position += n;
        m_busy = true;
        lock.unlock();
        m_sink(block.data(), block.size());
        if (m_realTime) {
            // 160 samples give 160 * 1000000 / 16000 = 10000 microseconds. Adding to the previous
            // deadline keeps small delays from piling up.
            next += std::chrono::microseconds(n * 1000000 / 16000);
            std::this_thread::sleep_until(next);
        }
        lock.lock();
        m_busy = false;
        m_cv.notify_all();
    }
}
