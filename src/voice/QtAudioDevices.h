#pragma once
// The sound devices of the desktop through Qt Multimedia: the default
// capture device at 16 kHz mono for the recogniser and the default output
// for the program's voice.

#include "voice/AudioInput.h"
#include "voice/SpeechVoice.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>

class QAudioSink;
class QAudioSource;
class QIODevice;
class QTimer;

// Installs the Qt capture device as the default audio input. Call once
// the application object exists.
void InstallQtAudioInput();

// The capture: lives on the thread that made it (the user-interface
// thread), hands every block to the sink on that thread.
class QtAudioInput : public QObject, public IAudioInput {
    Q_OBJECT
  public:
    QtAudioInput();
    ~QtAudioInput() override;
    bool Start(Sink sink) override;
    void Stop() override;

  private:
    void ReadAvailable();

    QAudioSource* m_source = nullptr;
    QIODevice* m_device = nullptr;
    Sink m_sink;
};

// The program's sound output for speech: samples are queued from the
// speech worker and written to the default output as it takes them.
class QtSpeechSink : public QObject, public ISpeechSink {
    Q_OBJECT
  public:
    QtSpeechSink();
    ~QtSpeechSink() override;
    void Begin(const std::string& text, int sampleRate) override;
    void Samples(const int16_t* samples, size_t count) override;
    void End(bool cancelled) override;
    void Stop() override;

  private:
    void Open(int sampleRate);
    void Pump();

    std::mutex m_mutex;
    QByteArray m_pending;
    int m_rate = 0;
    QAudioSink* m_output = nullptr;
    QIODevice* m_device = nullptr;
    QTimer* m_timer = nullptr;
};

// The one output of the program (made on first use, on the UI thread).
QtSpeechSink* ProgramSpeechSink();
