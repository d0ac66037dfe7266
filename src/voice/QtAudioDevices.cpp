#include "voice/QtAudioDevices.h"

#include "base/Diagnostics.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

namespace {

QAudioFormat MonoFormat(int rate) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

void InstallQtAudioInput() {
    SetDefaultAudioInputFactory([]() -> std::unique_ptr<IAudioInput> {
        // No capture device (no sound server, no microphone): none at all.
        if (QMediaDevices::defaultAudioInput().isNull()) return nullptr;
        return std::make_unique<QtAudioInput>();
    });
}

QtAudioInput::QtAudioInput() = default;

QtAudioInput::~QtAudioInput() {
    Stop();
}

bool QtAudioInput::Start(Sink sink) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    m_sink = std::move(sink);
    m_source = new QAudioSource(device, MonoFormat(16000), this);
    m_source->setBufferSize(16000 * 2 / 5); // 200 ms
    m_device = m_source->start();
    if (!m_device) {
        QDIAG << "[QtAudioInput] the capture device did not start";
        Stop();
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, &QtAudioInput::ReadAvailable);
    return true;
}

void QtAudioInput::Stop() {
    if (!m_source) return;
    m_source->stop();
    delete m_source;
    m_source = nullptr;
    m_device = nullptr;
}

void QtAudioInput::ReadAvailable() {
    if (!m_device) return;
    const QByteArray bytes = m_device->readAll();
    if (bytes.size() >= 2 && m_sink)
        m_sink(reinterpret_cast<const int16_t*>(bytes.constData()), size_t(bytes.size() / 2));
}

QtSpeechSink::QtSpeechSink() {
    m_timer = new QTimer(this);
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &QtSpeechSink::Pump);
}

QtSpeechSink::~QtSpeechSink() {
    SpeechWorker::Instance().Detach(this);
    if (m_output) m_output->stop();
}

void QtSpeechSink::Begin(const std::string&, int sampleRate) {
    // The output is made and fed on the sink's own thread.
    QMetaObject::invokeMethod(
        this, [this, sampleRate] { Open(sampleRate); }, Qt::QueuedConnection);
}

void QtSpeechSink::Samples(const int16_t* samples, size_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.append(reinterpret_cast<const char*>(samples), qsizetype(count * 2));
}

void QtSpeechSink::End(bool) {}

void QtSpeechSink::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_output) m_output->reset();
            m_device = m_output ? m_output->start() : nullptr;
        },
        Qt::QueuedConnection);
}

void QtSpeechSink::Open(int sampleRate) {
    if (!m_output || m_rate != sampleRate) {
        delete m_output;
        m_output = nullptr;
        m_device = nullptr;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return; // nowhere to speak: silence
        m_rate = sampleRate;
        m_output = new QAudioSink(device, MonoFormat(sampleRate), this);
        m_device = m_output->start();
    }
    m_timer->start();
}

void QtSpeechSink::Pump() {
    if (!m_output || !m_device) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const qsizetype n = std::min<qsizetype>(m_pending.size(), m_output->bytesFree() & ~qsizetype(1));
    if (n > 0) {
        m_device->write(m_pending.constData(), n);
        m_pending.remove(0, n);
    }
}

QtSpeechSink* ProgramSpeechSink() {
    static QPointer<QtSpeechSink> sink;
    if (!sink) {
        sink = new QtSpeechSink();
        sink->setParent(QCoreApplication::instance());
    }
    return sink;
}
