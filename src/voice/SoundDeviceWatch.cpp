#include "voice/SoundDeviceWatch.h"

#include "base/Diagnostics.h"

#include <QCoreApplication>

SoundDeviceWatch& SoundDeviceWatch::Instance() {
    // Kept for the whole process, on the application's thread whoever asks first.
    static SoundDeviceWatch* watch = [] {
        auto* w = new SoundDeviceWatch;
        if (QCoreApplication* app = QCoreApplication::instance()) w->moveToThread(app->thread());
        return w;
    }();
    return *watch;
}

void SoundDeviceWatch::ReportCapture(bool works) {
    QMetaObject::invokeMethod(
        this,
        [this, works] {
            if (works == m_captureWorks) return;
            m_captureWorks = works;
            QDIAG << "[SoundDeviceWatch] capture" << (works ? "works again" : "lost");
            emit CaptureChanged(works);
        },
        Qt::QueuedConnection);
}

void SoundDeviceWatch::ReportOutput(bool works) {
    QMetaObject::invokeMethod(
        this,
        [this, works] {
            if (works == m_outputWorks) return;
            m_outputWorks = works;
            QDIAG << "[SoundDeviceWatch] output" << (works ? "works again" : "lost");
            emit OutputChanged(works);
        },
        Qt::QueuedConnection);
}
