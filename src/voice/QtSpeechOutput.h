#pragma once
// The program's sound output for speech, through Qt Multimedia. Samples
// from the speech worker are queued and written to the default output by
// a thread of its own, so a busy window never starves the voice. The
// output stream stays in one state for the whole session: it is opened
// once (again only for another sample rate or after it was lost) and never
// reset or restarted; cutting speech off only empties the queue, and the
// stream is never more than a second ahead.

#include "voice/SpeechVoice.h"

#include <QByteArray>
#include <QObject>
#include <QThread>

#include <mutex>

class SpeechPlayer;

class QtSpeechSink : public QObject, public ISpeechSink {
    Q_OBJECT
  public:
    QtSpeechSink();
    ~QtSpeechSink() override;
    void Begin(const std::string& text, int sampleRate) override;
    void Samples(const int16_t* samples, size_t count) override;
    void End(bool cancelled) override;
    void Stop() override;

    // Takes up to maxBytes of the queue (the player's side).
    QByteArray Take(qsizetype maxBytes);
    bool Empty();

  private:
    std::mutex m_mutex;
    QByteArray m_pending;
    QThread m_thread;
    SpeechPlayer* m_player = nullptr;
};

// The one output of the program (made on first use, on the UI thread).
QtSpeechSink* ProgramSpeechSink();
