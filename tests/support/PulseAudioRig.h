#pragma once
// The sound path a user has, in a test: a private PulseAudio daemon with
// a virtual room whose monitor is the default microphone and a virtual
// speaker that is the default output. Speech is played into the room as
// one continuous stream, in real time, as a microphone hears it; what the
// program says can be recorded from the speakers.
//
// The daemon runs as the test's user (root in CI), with its own runtime
// folder and socket, no autospawn and nothing of the desktop's server.
// Start() points this process's PulseAudio clients (Qt Multimedia) at it,
// so call it before Qt Multimedia is first used.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PulseAudioRig {
  public:
    static constexpr int kRate = 16000;                  // of the room and the microphone
    static constexpr const char* kSpeakers = "speakers"; // default output
    static constexpr const char* kRoom = "room";         // what the microphone hears
    static constexpr const char* kMicrophone = "microphone";

    PulseAudioRig();
    ~PulseAudioRig();
    PulseAudioRig(const PulseAudioRig&) = delete;
    PulseAudioRig& operator=(const PulseAudioRig&) = delete;

    // Starts the daemon and sets PULSE_SERVER and friends for this process.
    // False, with the reason, when pulseaudio is missing or does not start.
    bool Start(std::string* why = nullptr);
    // The server goes away as if it crashed (clients lose it).
    void StopServer();
    // The server comes back on the same socket, with the same devices.
    bool RestartServer(std::string* why = nullptr);
    bool Running() const { return m_pid > 0; }

    // "unix:<socket>", what PULSE_SERVER holds.
    std::string ServerAddress() const;
    // Runs a PulseAudio client tool (pactl, parec, ...) against the server
    // and waits; its exit status, and its standard output in output.
    int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr) const;
    // The environment for a child process that should use this server.
    std::vector<std::string> ClientEnvironment() const;
    const std::string& Folder() const { return m_dir; }

  private:
    bool Spawn(std::string* why);

    std::string m_dir;
    pid_t m_pid = -1;
};

// The microphone's signal: a continuous 16 kHz mono stream into the room,
// written in real time. Between utterances it carries the background:
// digital silence (rms 0) or steady noise of the given rms.
class MicrophoneFeed {
  public:
    using Clock = std::chrono::steady_clock;

    // aheadMs: how much is written ahead of what the room plays (half in
    // the pipe to the player, half in its stream); more survives a busier
    // machine.
    explicit MicrophoneFeed(const PulseAudioRig& rig, double noiseRms = 0.0, int aheadMs = 200);
    ~MicrophoneFeed();
    MicrophoneFeed(const MicrophoneFeed&) = delete;
    MicrophoneFeed& operator=(const MicrophoneFeed&) = delete;

    bool Start();
    void Stop();
    // Changes the background; speech already queued keeps what it had.
    void SetNoise(double rms);
    // Queues speech (16 kHz mono) behind what is queued, with the
    // background mixed in; returns at once.
    void Say(const std::vector<int16_t>& samples);
    // True once everything said was written into the room.
    bool Done() const;
    // When the room hears the last sample of the last Say (when it was
    // written plus what was still ahead of it in the pipe and the stream).
    Clock::time_point LastEnd() const;

  private:
    void Run();
    int PipeBacklog() const;

    const PulseAudioRig& m_rig;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<int16_t> m_queue;
    double m_noiseRms;
    int m_aheadMs;
    Clock::time_point m_lastEnd{};
    std::atomic<bool> m_running{false};
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::thread m_thread;
};

// Records a source at 16 kHz mono: the speakers' monitor (what the
// program says) by default, or the microphone itself.
class SpeakerRecorder {
  public:
    explicit SpeakerRecorder(const PulseAudioRig& rig, std::string source = "speakers.monitor",
                             int latencyMs = 100);
    ~SpeakerRecorder();
    bool Start();
    // Also hands every block to listener as it is read (on the reader's
    // thread); set before Start.
    void SetListener(std::function<void(const int16_t*, size_t)> listener) {
        m_listener = std::move(listener);
    }
    // What was heard since Start, so far.
    std::vector<int16_t> Heard();
    // Stops and returns what was heard since Start. The last moments may
    // be lost with the recording tool: wait for them with Heard first.
    std::vector<int16_t> Stop();

  private:
    const PulseAudioRig& m_rig;
    std::string m_source;
    int m_latencyMs;
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::mutex m_mutex;
    std::vector<int16_t> m_heard;
    std::function<void(const int16_t*, size_t)> m_listener;
    std::thread m_reader;
};
