#pragma once
// The voice-command thread: it takes the recognised phrase waiting in the
// frame's slot, decides what the phrase does, answers, hands the command
// to the user-interface thread and says whether recognition listens again.
// Commands never run on this thread. It is joinable: Stop() ends it even
// while it waits for the user-interface thread.

#include "voice/VoiceCommandRules.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class QObject;

// What the thread needs from the frame; every call may come from the thread.
class IVoiceFrame {
  public:
    virtual ~IVoiceFrame() = default;
    // The waiting phrase, left in the slot until ClearPhrase.
    virtual std::string PeekPhrase() = 0;
    virtual void ClearPhrase() = 0;
    // The program's state, taken on the user-interface thread; false when
    // it could not be taken (the thread is stopping).
    virtual bool Snapshot(VoiceProgramState& state) = 0;
    virtual std::string AnswerOf(const std::string& phrase) = 0;
    // Folders an opening may open a file from.
    virtual QStringList OpeningFolders() = 0;
    // The box shows text (nothing spoken).
    virtual void ShowText(const std::string& text) = 0;
    // Speaks text and shows phrase, a line break and text.
    virtual void ShowVoiceHelp(const std::string& phrase, const std::string& text) = 0;
    // Hands the command over; returns once it ran when the kind waits.
    virtual void HandOver(const VoiceAction& action) = 0;
    virtual void SetRecoState(int state) = 0;
};

class CVoiceCommandThread {
  public:
    CVoiceCommandThread() = default;
    ~CVoiceCommandThread() { Stop(); }
    CVoiceCommandThread(const CVoiceCommandThread&) = delete;
    CVoiceCommandThread& operator=(const CVoiceCommandThread&) = delete;

    void Start(IVoiceFrame* frame);
    // Asks the thread to end and waits for it.
    void Stop();
    // A phrase is waiting: the next cycle starts at once.
    void Wake();
    bool Running() const { return m_thread.joinable(); }
    // Set by Stop(); a hand-over that waits gives up when it is set.
    const std::atomic<bool>& StopRequested() const { return m_bVoiceStop; }

    // One phrase, as a cycle handles it (tests).
    VoiceDecision HandlePhrase(IVoiceFrame& frame, const std::string& phrase);

  private:
    void Run();
    // Sleeps up to ms or until a phrase waits; false when the stop request came.
    bool Pause(int ms);
    // Sleeps ms unless the stop request comes (false then).
    bool Delay(int ms);

    IVoiceFrame* m_frame = nullptr;
    std::atomic<bool> m_bVoiceStop{false};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
    std::thread m_thread;
};

// Runs fn on the thread of context. wait: returns once fn ran, or false when
// stop was set before fn started (fn is then dropped). Without wait:
// queued, true when queued.
bool RunOnObjectThread(QObject* context, std::function<void()> fn, bool wait, const std::atomic<bool>& stop);
