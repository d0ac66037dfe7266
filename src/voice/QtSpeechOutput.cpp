#include "voice/QtSpeechOutput.h"

#include "base/Diagnostics.h"
#include "voice/QtAudioStream.h"
#include "voice/SoundDeviceWatch.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

constexpr int kPumpMs = 10;
// How far the stream may run ahead of the speaker: the longest a cut-off
// answer goes on. The sound server splits it between the stream and the
// device, so about half of it is the longest this thread may be late
// before the answer breaks; on a busy machine it was once late 555 ms.
constexpr int kAheadMs = 1000;
// Quiet this long, the pump rests until the next answer.
constexpr int kRestAfterMs = 1000;

} // namespace

// Owns the output stream; lives on the sink's thread.
class SpeechPlayer : public QObject {
  public:
    explicit SpeechPlayer(QtSpeechSink& queue) : m_queue(queue) {
        m_pump = new QTimer(this);
        m_pump->setInterval(kPumpMs);
        connect(m_pump, &QTimer::timeout, this, &SpeechPlayer::Pump);
    }
    ~SpeechPlayer() override { delete m_output; }

    // A text starts at rate: the stream is made when there is none for it.
    void Begin(int rate) {
        if (!m_output || m_rate != rate) Open(rate);
        m_quiet = 0;
        if (!m_pump->isActive()) m_pump->start();
    }

  private:
    void Open(int rate) {
        Drop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return Lost("no sound output");
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_output = new QAudioSink(device, format); // no parent: see DropAudioStream
        m_output->setBufferSize(qsizetype(rate) * 2 * kAheadMs / 1000);
        connect(m_output, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // An underrun between answers is normal; a stop with an error is not.
            if (state == QAudio::StoppedState && m_output && m_output->error() != QAudio::NoError)
                Lost("the sound output stopped with an error");
        });
        m_device = m_output->start();
        if (!m_device) return Lost("the sound output did not start");
        m_rate = rate;
        SoundDeviceWatch::Instance().ReportOutput(true);
    }

    // The stream goes; the next text makes a new one.
    void Drop() {
        DropAudioStream(m_output, this);
        m_device = nullptr;
        m_rate = 0;
    }

    void Lost(const char* why) {
        QDIAG << "[QtSpeechSink]" << why;
        Drop();
        m_queue.Take(-1); // unheard speech is not kept for later
        SoundDeviceWatch::Instance().ReportOutput(false);
    }

    void Pump() {
        if (!m_output || !m_device) {
            m_pump->stop();
            return;
        }
        const QByteArray bytes = m_queue.Take(m_output->bytesFree() & ~qsizetype(1));
        if (!bytes.isEmpty()) {
            m_device->write(bytes);
            m_quiet = 0;
        } else if (++m_quiet * kPumpMs >= kRestAfterMs && m_queue.Empty()) {
            m_pump->stop();
        }
    }

    QtSpeechSink& m_queue;
    QAudioSink* m_output = nullptr;
    QPointer<QIODevice> m_device; // the stream's; it may go with a failure
    QTimer* m_pump = nullptr;
    int m_rate = 0;
    int m_quiet = 0; // pump ticks without samples
};

QtSpeechSink::QtSpeechSink() {
    m_thread.setObjectName(QStringLiteral("speech output"));
    m_player = new SpeechPlayer(*this);
    m_player->moveToThread(&m_thread);
    m_thread.start();
}

QtSpeechSink::~QtSpeechSink() {
    SpeechWorker::Instance().Detach(this);
    SpeechPlayer* player = m_player;
    QMetaObject::invokeMethod(
        player, [player] { delete player; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void QtSpeechSink::Begin(const std::string&, int sampleRate) {
    SpeechPlayer* player = m_player;
    QMetaObject::invokeMethod(
        player, [player, sampleRate] { player->Begin(sampleRate); }, Qt::QueuedConnection);
}

void QtSpeechSink::Samples(const int16_t* samples, size_t count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.append(reinterpret_cast<const char*>(samples), qsizetype(count * 2));
}

void QtSpeechSink::End(bool) {}

void QtSpeechSink::Stop() {
    // The stream plays out what it already has (at most kAheadMs): no reset.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
}

QByteArray QtSpeechSink::Take(qsizetype maxBytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (maxBytes < 0 || maxBytes >= m_pending.size()) return std::exchange(m_pending, QByteArray());
    QByteArray part = m_pending.left(maxBytes);
    m_pending.remove(0, maxBytes);
    return part;
}

bool QtSpeechSink::Empty() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.isEmpty();
}

QtSpeechSink* ProgramSpeechSink() {
    static QPointer<QtSpeechSink> sink;
    if (!sink) {
        sink = new QtSpeechSink();
        sink->setParent(QCoreApplication::instance());
    }
    return sink;
}
