// The voice-command thread against a recording frame: the order of echo,
// answer and hand-over, the recognition state after each kind of phrase,
// speech off, and a stop that never waits for the user-interface thread.
#include "voice/VoiceCommandThread.h"
#include "base/GlobalInfo.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Plays the frame for the voice thread, which calls the overrides, while the test thread calls
// Say, WaitHandled and Calls. The phrase is the handshake between them: non-empty means pending,
// empty means handled. Each echo, answer, hand-over and recognition state becomes one string in
// calls, so a test can compare the whole order at once.
class RecordingFrame : public IVoiceFrame {
  public:
    std::string PeekPhrase() override {
        std::lock_guard<std::mutex> lock(mutex);
        return phrase;
    }
    void ClearPhrase() override {
        std::lock_guard<std::mutex> lock(mutex);
        phrase.clear();
    }
    bool Snapshot(VoiceProgramState& s) override {
        s = state;
        return true;
    }
    std::string AnswerOf(const std::string& p) override { return "answer of " + p; }
    QStringList OpeningFolders() override { return {}; }
    void ShowText(const std::string& text) override { Log("show " + text); }
    void ShowVoiceHelp(const std::string& p, const std::string& text) override {
        Log("say " + p + "|" + text);
    }
    // The flag is logged at the moment of the hand-over because it is back at 0 afterwards. Log
    // has released the mutex before onHandOver runs, so a callback that blocks does not block
    // PeekPhrase on the test thread.
    void HandOver(const VoiceAction& a) override {
        Log("hand over " + std::to_string(a.id) + " flag " + std::to_string(gInfo.m_bVoiceCommandActive));
        if (onHandOver) onHandOver();
    }
    void SetRecoState(int s) override { Log("listen " + std::to_string(s)); }

    // Storing the phrase and emptying the log under one lock keeps the calls of two phrases apart.
    void Say(const std::string& p) {
        std::lock_guard<std::mutex> lock(mutex);
        phrase = p;
        calls.clear();
    }
    // Callers read the log straight after this returns true, so the voice thread has to clear the
    // phrase after its last logged call. Gives up with false after ten seconds.
    bool WaitHandled() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (PeekPhrase().empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    void Log(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }

    // Guards phrase and calls. It is not recursive, so a method that holds it must not call Log or
    // PeekPhrase.
    std::mutex mutex;
    std::string phrase;
    std::vector<std::string> calls;
    VoiceProgramState state;
    std::function<void()> onHandOver;
};

TEST(VoiceCommandThread, EchoesAnswersHandsOverAndSetsRecognition) {
    struct Case {
        std::string phrase;
        bool speechOff;
        std::vector<std::string> calls;
    };
    // A known command ends with "listen 0" even when it is refused, as "Data list" is without an
    // open file. A phrase that is no command ends with "listen 1", and the two unrecognized texts
    // set no state.
    const Case cases[] = {
        {"Maximize",
         false,
         {"show Maximize", "say Maximize|answer of Maximize", "hand over 61488 flag 0", "listen 0"}},
        // The connect command runs with its voice flag set.
        {"Connect",
         false,
         {"show Connect", "say Connect|answer of Connect", "hand over 32771 flag 1", "listen 0"}},
        {"Data list", false, {"show Data list", "say Data list|Please open a data file first", "listen 0"}},
        {"Please bring coffee", false, {"show Please bring coffee", "listen 1"}},
        {"Unrecognized", false, {"show Unrecognized"}},
        {"未识别", false, {"show 未识别", "show 未识别\r\nUnrecognized, please state what you want to do"}},
        // Speech turned off: a phrase still heard runs nothing.
        {"Maximize", true, {}},
    };
    RecordingFrame frame;
    CVoiceCommandThread thread;
    thread.Start(&frame);
    for (const Case& c : cases) {
        // Set before Say, since the thread may take its snapshot as soon as a phrase is pending.
        frame.state.speechOff = c.speechOff;
        frame.Say(c.phrase);
        thread.Wake();
        ASSERT_TRUE(frame.WaitHandled()) << c.phrase;
        EXPECT_EQ(frame.Calls(), c.calls) << c.phrase;
    }
    EXPECT_EQ(gInfo.m_bVoiceCommandActive, 0) << "cleared after the hand-over";
    thread.Stop();
    EXPECT_FALSE(thread.Running());
}

TEST(VoiceCommandThread, StopsWhileAHandOverWaitsForTheUserInterfaceThread) {
    RecordingFrame frame;
    CVoiceCommandThread thread;
    // A QObject belongs to the thread that creates it, so a call sent to it runs only when this
    // thread handles events.
    QObject onThisThread;
    std::atomic<bool> waiting{false};
    std::atomic<bool> ran{false};
    frame.onHandOver = [&] {
        waiting = true;
        // This thread runs no event loop while it stops the voice thread.
        RunOnObjectThread(
            &onThisThread, [&] { ran = true; }, true, thread.StopRequested());
    };
    thread.Start(&frame);
    frame.Say("Minimize");
    thread.Wake();
    // Waits up to 5 seconds (1000 times 5 ms) for the voice thread to be inside the hand-over.
    for (int i = 0; i < 1000 && !waiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(waiting);
    thread.Stop();
    EXPECT_FALSE(thread.Running());
    // Delivers whatever is still queued for this thread; without it ran would be false even if the
    // call had stayed in the queue.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "a hand-over given up never runs later";
    EXPECT_EQ(frame.PeekPhrase(), "Minimize") << "a stopped thread leaves the frame alone";
}

} // namespace
