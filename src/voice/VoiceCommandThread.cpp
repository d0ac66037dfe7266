/*
 * Turns each waiting phrase into an answer and a command on a background thread, taking it through
 * peek, snapshot, decision, answer, hand-over and clear. Run drives that cycle and HandlePhrase
 * does the work for one phrase. Stop, Wake, Pause and Delay share m_mutex and m_cv, so a stop or a
 * new phrase can cut a sleep short. RunOnObjectThread is the separate bridge to a Qt object's
 * thread and has its own lock for each call.
 */
#include "voice/VoiceCommandThread.h"

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <memory>

namespace {

std::atomic<uint8_t>* FlagByte(VoiceFlag flag) {
    switch (flag) {
    case VoiceFlag::ExportExcel:
        return &gInfo.m_bVoiceExportExcel;
    case VoiceFlag::ExportPdf:
        return &gInfo.m_bVoiceExportPdf;
    case VoiceFlag::ExportBmp:
        return &gInfo.m_bVoiceExportBmp;
    case VoiceFlag::CommandActive:
        return &gInfo.m_bVoiceCommandActive;
    case VoiceFlag::None:
        break;
    }
    return nullptr;
}

} // namespace

bool RunOnObjectThread(QObject* context, std::function<void()> fn, bool wait, const std::atomic<bool>& stop) {
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool started = false;
        bool done = false;
        bool cancelled = false;
    };
    // Shared ownership, because the caller may give up and return while the queued lambda still
    // waits in the event queue and later reads cancelled.
    auto state = std::make_shared<State>();
    const bool queued = QMetaObject::invokeMethod(
        context,
        [state, fn = std::move(fn)] {
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                // Tested under the same lock that sets started, so either fn is dropped or the
                // caller sees it started, never both.
                if (state->cancelled) return;
                state->started = true;
            }
            fn();
            std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
            state->cv.notify_all();
        },
        Qt::QueuedConnection);
    if (!queued || !wait) return queued;
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->done) {
        // Given up only before it starts: a started call may use what the
        // caller lent it, so it is waited for.
        if (stop && !state->started) {
            state->cancelled = true;
            return false;
        }
        // The wait is timed because setting stop does not notify this cv; a stop request is
        // noticed within about 20 ms.
        state->cv.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

void CVoiceCommandThread::Start(IVoiceFrame* frame) {
    // Assigning to a joinable std::thread ends the program, so the old thread is joined first.
    // Stop also leaves m_bVoiceStop true, hence the reset before the new thread starts.
    Stop();
    m_frame = frame;
    m_bVoiceStop = false;
    m_thread = std::thread([this] { Run(); });
}

void CVoiceCommandThread::Stop() {
    {
        // Without the lock the flag could change between a sleeper's test and its sleep, and the
        // notify would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bVoiceStop = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CVoiceCommandThread::Wake() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_cv.notify_all();
}

bool CVoiceCommandThread::Pause(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bVoiceStop || m_woken; });
    // Uses up the wake. One that came while a phrase was being handled ends the next Pause at
    // once.
    m_woken = false;
    return !m_bVoiceStop;
}

bool CVoiceCommandThread::Delay(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Leaves m_woken alone: a new phrase does not shorten a command's delay and still counts for
    // the next Pause.
    m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bVoiceStop.load(); });
    return !m_bVoiceStop;
}

void CVoiceCommandThread::Run() {
    while (!m_bVoiceStop) {
        const std::string phrase = m_frame->PeekPhrase();
        if (phrase.empty()) {
            Pause(100);
            continue;
        }
        HandlePhrase(*m_frame, phrase);
        if (m_bVoiceStop) return;
        m_frame->ClearPhrase();
        Pause(100);
    }
}

VoiceDecision CVoiceCommandThread::HandlePhrase(IVoiceFrame& frame, const std::string& phrase) {
    VoiceProgramState state;
    if (!frame.Snapshot(state)) return {};
    // Speech turned off: what was still heard runs nothing.
    if (state.speechOff) return {};
    frame.ShowText(phrase);
    VoiceDecision d =
        DecideVoicePhrase(phrase, state, [&frame](const std::string& p) { return frame.AnswerOf(p); });
    CheckVoiceOpening(d, phrase, frame.OpeningFolders());
    // The answer first (speech runs on), then the command.
    if (d.spoken)
        frame.ShowVoiceHelp(phrase, *d.spoken);
    else if (d.shown != phrase)
        frame.ShowText(d.shown);
    if (d.action.kind != VoiceHandOver::None) {
        if (d.action.delayMs > 0 && !Delay(d.action.delayMs)) return d;
        std::atomic<uint8_t>* flag = FlagByte(d.action.flag);
        // The flag is raised only around HandOver, so the command can see that it came by voice.
        if (flag) *flag = 1;
        frame.HandOver(d.action);
        if (flag) *flag = 0;
    }
    QDIAG << QString::fromStdString(d.trace);
    if (m_bVoiceStop) return d;
    if (d.outcome == VoiceOutcome::Handled)
        frame.SetRecoState(0);
    else if (d.outcome == VoiceOutcome::Unmatched)
        frame.SetRecoState(1);
    return d;
}
