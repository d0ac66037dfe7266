#pragma once
// Whether the sound devices work, as the program last found them: the
// capture while it is open, the output when it speaks. The devices report
// from any thread; the signals come on the user-interface thread, once per
// change.

#include <QObject>

class SoundDeviceWatch : public QObject {
    Q_OBJECT
  public:
    // The one watch of the program; its signals come on the application's thread.
    static SoundDeviceWatch& Instance();

    bool CaptureWorks() const { return m_captureWorks; }
    bool OutputWorks() const { return m_outputWorks; }

    // Any thread.
    void ReportCapture(bool works);
    void ReportOutput(bool works);

  signals:
    void CaptureChanged(bool works);
    void OutputChanged(bool works);

  private:
    SoundDeviceWatch() = default;
    // On the watch's thread: state takes works, and changed is emitted if
    // that is news.
    void Report(bool works, bool SoundDeviceWatch::*state, void (SoundDeviceWatch::*changed)(bool),
                const char* device);

    bool m_captureWorks = true;
    bool m_outputWorks = true;
};
