/*
 * Takes reports about the sound devices from any thread, carries them to the watch's own thread
 * and signals only changes. Capture and output share one routine, told apart by pointers to the
 * state and the signal.
 */
#include "voice/SoundDeviceWatch.h"

#include "base/Diagnostics.h"

#include <QCoreApplication>

SoundDeviceWatch& SoundDeviceWatch::Instance() {
    // Kept for the whole process, on the application's thread whoever asks first.
    static SoundDeviceWatch* watch = [] {
        auto* w = new SoundDeviceWatch;
        // Without an application object yet, the watch stays on the thread that made it.
        if (QCoreApplication* app = QCoreApplication::instance()) w->moveToThread(app->thread());
        return w;
    }();
    return *watch;
}

void SoundDeviceWatch::ReportCapture(bool works) {
    Report(works, &SoundDeviceWatch::m_captureWorks, &SoundDeviceWatch::CaptureChanged, "capture");
}

void SoundDeviceWatch::ReportOutput(bool works) {
    Report(works, &SoundDeviceWatch::m_outputWorks, &SoundDeviceWatch::OutputChanged, "output");
}

void SoundDeviceWatch::Report(bool works, bool SoundDeviceWatch::*state,
                              void (SoundDeviceWatch::*changed)(bool), const char* device) {
    // Queued even for calls from the watch's own thread, so reports are compared one after another
    // and the state needs no lock to be written. Two losses in a row give one signal.
    QMetaObject::invokeMethod(
        this,
        [this, works, state, changed, device] {
            if (works == this->*state) return;
            this->*state = works;
            QDIAG << "[SoundDeviceWatch]" << device << (works ? "works again" : "lost");
            emit(this->*changed)(works);
        },
        Qt::QueuedConnection);
}
