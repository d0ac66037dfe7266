/*
 * Captures 16 kHz mono audio from the default input and hands each block to a sink, while a timer
 * watches that samples keep coming. Start stores the sink, then opens the device on the object's
 * own thread. Blocks then flow through ReadAvailable, which also reports the capture working again
 * after a loss. Lost only marks the failure, and the next due Check does the reopening.
 */
#include "voice/QtAudioDevices.h"

#include "base/Diagnostics.h"
#include "voice/QtAudioStream.h"
#include "voice/SoundDeviceWatch.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kCheckMs = 250;
// A capture delivers samples all the time, silence included.
constexpr int kQuietLostMs = 1500;
// A check this late means this thread was busy, not that the device is gone.
constexpr int kLateCheckMs = 750;
// Counted from the last attempt to open and looked at only on a timer tick, so a retry can come up
// to a tick later.
constexpr int kReopenMs = 1000;

} // namespace

void InstallQtAudioInput() {
    SoundDeviceWatch::Instance();
    SetDefaultAudioInputFactory([]() -> std::unique_ptr<IAudioInput> {
        // No capture device (no sound server, no microphone): none at all.
        if (QMediaDevices::defaultAudioInput().isNull()) return nullptr;
        return std::make_unique<QtAudioInput>();
    });
}

QtAudioInput::QtAudioInput() {
    m_check = new QTimer(this);
    m_check->setInterval(kCheckMs);
    connect(m_check, &QTimer::timeout, this, &QtAudioInput::Check);
}

QtAudioInput::~QtAudioInput() {
    Stop();
}

bool QtAudioInput::Start(Sink sink) {
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        m_sink = std::move(sink);
    }
    const auto open = [this] {
        m_failed = false;
        Open();
        m_lastCheck.start();
        m_check->start();
    };
    if (QThread::currentThread() == thread())
        open();
    else
        QMetaObject::invokeMethod(this, open, Qt::QueuedConnection);
    return true;
}

void QtAudioInput::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        m_sink = nullptr;
    }
    const auto stop = [this] {
        m_check->stop();
        Close();
    };
    // Blocking, so the device is closed before Stop returns. From another thread this needs the
    // object's thread to be running its event loop, or the call waits forever.
    if (QThread::currentThread() == thread())
        stop();
    else
        QMetaObject::invokeMethod(this, stop, Qt::BlockingQueuedConnection);
}

void QtAudioInput::Open() {
    Close();
    m_lastOpen.start();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return Lost("no capture device");
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = new QAudioSource(device, format); // no parent: see DropAudioStream
    // 16000 samples of 2 bytes are 32000 bytes a second, and a fiftieth of that is 640 bytes or
    // 320 samples.
    m_source->setBufferSize(16000 * 2 / 50);     // 20 ms
    connect(m_source, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
            Lost("the capture stopped with an error");
    });
    m_device = m_source->start();
    if (!m_device) return Lost("the capture device did not start");
    connect(m_device, &QIODevice::readyRead, this, &QtAudioInput::ReadAvailable);
    m_lastData.start();
}

void QtAudioInput::Close() {
    DropAudioStream(m_source, this);
    m_device = nullptr;
}

void QtAudioInput::Lost(const char* why) {
    // Set before the early return below, so a retry that fails quietly is still followed by
    // another.
    m_failed = true;
    if (!m_works) return; // said once, not at every new try
    QDIAG << "[QtAudioInput]" << why;
    m_works = false;
    SoundDeviceWatch::Instance().ReportCapture(false);
}

void QtAudioInput::ReadAvailable() {
    if (!m_device || m_failed) return;
    const QByteArray bytes = m_device->readAll();
    if (bytes.size() < 2) return;
    m_lastData.restart();
    if (!m_works) {
        m_works = true;
        SoundDeviceWatch::Instance().ReportCapture(true);
    }
    // The sink runs under this lock, so Stop waits for a call in progress, and the sink must not
    // call Start or Stop itself.
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    if (m_sink) m_sink(reinterpret_cast<const int16_t*>(bytes.constData()), size_t(bytes.size() / 2));
}

void QtAudioInput::Check() {
    const bool late = m_lastCheck.restart() > kLateCheckMs;
    if (m_failed) {
        if (m_lastOpen.elapsed() >= kReopenMs) {
            // Cleared before Open, which may set it again through Lost.
            m_failed = false;
            Open();
        }
        return;
    }
    // Samples waiting behind a busy thread count as arrived.
    ReadAvailable();
    // After a gap of 900 ms, say, the quiet time starts again from zero.
    if (late)
        m_lastData.restart();
    else if (m_lastData.elapsed() > kQuietLostMs)
        Lost("no samples from the capture");
}
