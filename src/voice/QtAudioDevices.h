#pragma once
// The desktop's capture device through Qt Multimedia: the default input at
// 16 kHz mono for the recogniser. It is watched while it is open: a capture
// that stops with an error or goes quiet is reported lost, is opened again
// every second, and is reported working once samples arrive again.

#include "voice/AudioInput.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QPointer>

#include <mutex>

class QAudioSource;
class QTimer;

// Installs the Qt capture device as the default audio input and the sound
// device watch. Call once the application object exists, on its thread.
void InstallQtAudioInput();

// Lives on the thread that made it (the user-interface thread) and hands
// every block to the sink there.
class QtAudioInput : public QObject, public IAudioInput {
    Q_OBJECT
  public:
    QtAudioInput();
    ~QtAudioInput() override;
    // Opens the device on this object's thread; a device that fails goes
    // the lost-and-retried way, so false only means no device at all.
    bool Start(Sink sink) override;
    void Stop() override;

  private:
    void Open();
    void Close();
    void ReadAvailable();
    void Check();
    void Lost(const char* why);

    QAudioSource* m_source = nullptr;
    QPointer<QIODevice> m_device; // the source's; it may go with a failure
    QTimer* m_check = nullptr;
    QElapsedTimer m_lastData;  // since samples last arrived
    QElapsedTimer m_lastCheck; // since the watch last looked
    QElapsedTimer m_lastOpen;  // since the device was last opened
    bool m_failed = false;     // lost; opened again by the watch
    bool m_works = true;       // as last reported
    std::mutex m_sinkMutex;
    Sink m_sink;
};
