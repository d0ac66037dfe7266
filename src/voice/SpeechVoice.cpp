/*
 * Queues speech, synthesis and phoneme requests as jobs that one thread runs in the order they
 * came. Spoken text goes from Speak through SpeakNow and espeak's callback to the sink, while
 * Synthesise and Phonemes block until their job has run. A generation counter cuts speech off:
 * each Speak raises it, and a speaking job or callback that holds an older number gives up.
 * Whatever waits on the queue must not be called from the worker thread, since the job it waits
 * for could then never start.
 */
#include "voice/SpeechVoice.h"

#include "voice/SpeechScript.h"

#include <espeak-ng/speak_lib.h>

#include <future>

namespace {

// What the synthesis callback writes into; one synthesis runs at a time.
struct SynthTarget {
    ISpeechSink* sink = nullptr;
    std::vector<int16_t>* buffer = nullptr;
    // Null for Synthesise, whose job therefore runs to its end even when newer speech is asked
    // for.
    const std::atomic<uint64_t>* generation = nullptr;
    uint64_t myGeneration = 0;
    // Held while the generation is checked and the samples handed over, so
    // that a purge cannot fall between the two.
    std::mutex* feed = nullptr;
    bool cancelled = false;
};

// Points at a local of the running job, so it is set just before synthesis and cleared right
// after.
SynthTarget* g_target = nullptr;

int SynthCallback(short* wav, int count, espeak_EVENT*) {
    SynthTarget* t = g_target;
    if (!t) return 1;
    std::unique_lock<std::mutex> feed;
    if (t->feed) feed = std::unique_lock<std::mutex>(*t->feed);
    if (t->generation && t->generation->load() != t->myGeneration) {
        t->cancelled = true;
        return 1; // a newer text was asked for: abort this one
    }
    if (wav && count > 0) {
        if (t->sink) t->sink->Samples(wav, size_t(count));
        if (t->buffer) t->buffer->insert(t->buffer->end(), wav, wav + count);
    }
    return 0;
}

// Sets voice, rate and volume before every run, because they are global to espeak and an earlier
// job may have left others. In synchronous mode espeak_Synth returns after the callback has had
// the samples, so the text need not outlive the call.
void SynthesiseRun(const std::string& text, const char* voice, int rate, int volume) {
    espeak_SetVoiceByName(voice);
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakVOLUME, volume, 0);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
}

} // namespace

SpeechWorker& SpeechWorker::Instance() {
    static SpeechWorker worker;
    return worker;
}

SpeechWorker::SpeechWorker() {
    m_thread = std::thread([this] { Run(); });
    // espeak is set up on its own thread; the first caller waits for it.
    Wait([this] {
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
        m_ready = rate > 0;
        if (m_ready) {
            m_sampleRate = rate;
            espeak_SetSynthCallback(SynthCallback);
        }
    });
}

// The raised generation aborts running speech and makes queued speech return at once, which keeps
// the join short.
SpeechWorker::~SpeechWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        ++m_generation;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) m_thread.join();
    if (m_ready) espeak_Terminate();
}

bool SpeechWorker::Ready() {
    return m_ready;
}
int SpeechWorker::SampleRate() {
    return m_sampleRate;
}

void SpeechWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // m_stop alone does not end the loop: the queue is emptied first, so a caller blocked
            // in Wait is still released.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

void SpeechWorker::Wait(std::function<void()> job) {
    std::promise<void> done;
    auto future = done.get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back([&] {
            job();
            done.set_value();
        });
    }
    m_cv.notify_all();
    future.wait();
}

void SpeechWorker::Speak(const std::string& text, ISpeechSink* sink, int rate, int volume) {
    uint64_t generation = 0;
    {
        // The synthesis sees the new generation before the sink is emptied,
        // and cannot be between its check and its hand-over meanwhile: no
        // piece of the older text is queued after the purge.
        std::lock_guard<std::mutex> feed(m_feedMutex);
        generation = ++m_generation;
        if (sink) sink->Stop();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Speech still queued sees the new generation and is skipped.
    if (!text.empty() && sink)
        m_jobs.push_back([=, this] { SpeakNow(text, sink, rate, volume, generation); });
    m_cv.notify_all();
}

void SpeechWorker::Cancel() {
    Speak(std::string(), nullptr, 0, 0);
}

// A text already stale here gets no Begin; once Begin was called, End follows.
void SpeechWorker::SpeakNow(const std::string& text, ISpeechSink* sink, int rate, int volume,
                            uint64_t generation) {
    if (!m_ready || m_generation.load() != generation) return;
    SynthTarget target;
    target.sink = sink;
    target.generation = &m_generation;
    target.myGeneration = generation;
    target.feed = &m_feedMutex;
    g_target = &target;
    sink->Begin(text, m_sampleRate);
    for (const SpeechRun& run : SplitSpeechRuns(text)) {
        SynthesiseRun(run.text, run.chinese ? kChineseVoice : kEnglishVoice, rate, volume);
        // Also catches a purge that came after the run's last callback, and keeps the next run
        // from starting.
        if (target.cancelled || m_generation.load() != generation) {
            target.cancelled = true;
            break;
        }
    }
    g_target = nullptr;
    sink->End(target.cancelled);
}

std::vector<int16_t> SpeechWorker::Synthesise(const std::string& text, const std::string& voice, int rate) {
    std::vector<int16_t> samples;
    Wait([&] {
        if (!m_ready) return;
        SynthTarget target;
        target.buffer = &samples;
        g_target = &target;
        SynthesiseRun(text, voice.c_str(), rate, 100);
        g_target = nullptr;
    });
    return samples;
}

std::string SpeechWorker::Phonemes(const std::string& text, const std::string& voice) {
    std::string ipa;
    Wait([&] {
        if (!m_ready) return;
        espeak_SetVoiceByName(voice.c_str());
        const void* cursor = text.c_str();
        // espeak moves the cursor past each part it reads and sets it to null at the end of the
        // text, which ends the loop.
        while (cursor) {
            const char* part = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, 0x02);
            if (part) ipa += std::string(part) + " ";
        }
    });
    return ipa;
}

void SpeechWorker::Flush() {
    Wait([] {});
}

// Jobs run in order, so once Flush returns, the earlier jobs that held the sink have finished or
// were skipped as stale.
void SpeechWorker::Detach(ISpeechSink* sink) {
    Speak(std::string(), sink, 0, 0);
    Flush();
}

void CSpeechVoice::Speak(const std::string& text) {
    SpeechWorker::Instance().Speak(text, m_sink, m_rate, m_volume);
}
