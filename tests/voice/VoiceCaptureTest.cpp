// The real capture path: a private sound server with a virtual microphone,
// speech played into it, the engine listening through Qt Multimedia.
#include "support/EventLoopWait.h"
#include "support/TempProgramFolder.h"
#include "voice/QtAudioDevices.h"
#include "voice/SREngine.h"
#include "voice/SynthesisedSpeech.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 16 kHz mono WAV of samples.
QByteArray Wav(const std::vector<int16_t>& samples) {
    QByteArray data(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2));
    QByteArray wav;
    auto put32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav.append("RIFF");
    put32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(16000);
    put32(32000);
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(data.size()));
    return wav + data;
}

class PrivateSoundServer {
  public:
    bool Start() {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
            QStandardPaths::findExecutable("pacat").isEmpty())
            return false;
        const QString socket = m_dir.filePath("pulse.sock");
        QFile script(m_dir.filePath("server.pa"));
        if (!script.open(QIODevice::WriteOnly)) return false;
        script.write(
            QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                           "load-module module-null-sink sink_name=speakers\n"
                           "load-module module-null-sink sink_name=room\n"
                           "load-module module-remap-source source_name=microphone master=room.monitor\n"
                           "set-default-sink speakers\n"
                           "set-default-source microphone\n")
                .arg(socket)
                .toUtf8());
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.start("pulseaudio", {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                                      "--log-target=stderr", "--log-level=error"});
        if (!m_server.waitForStarted(5000)) return false;
        if (!RunUntil([&] { return QFileInfo::exists(socket); }, 10000)) return false;
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        m_env = env;
        m_env.insert("PULSE_SERVER", "unix:" + socket);
        // A faint steady stream on each sink keeps its latency from drifting.
        for (const char* sink : {"speakers", "room"})
            KeepAlive(sink);
        return true;
    }
    void Play(const std::vector<int16_t>& samples) {
        const QString file = m_dir.filePath(QStringLiteral("speech%1.wav").arg(++m_played));
        QFile wav(file);
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(Wav(samples));
        wav.close();
        QProcess paplay;
        paplay.setProcessEnvironment(m_env);
        paplay.start("paplay", {"--device=room", file});
        ASSERT_TRUE(paplay.waitForStarted(5000));
        ASSERT_TRUE(RunUntil([&] { return paplay.state() == QProcess::NotRunning; }, 20000));
    }
    ~PrivateSoundServer() {
        for (QProcess* p : m_keepAlive) {
            p->kill();
            p->waitForFinished(3000);
            delete p;
        }
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }

  private:
    void KeepAlive(const char* sink) {
        auto* p = new QProcess;
        p->setProcessEnvironment(m_env);
        p->start("pacat", {QStringLiteral("--device=%1").arg(sink), "--raw", "--rate=16000", "--channels=1",
                           "--format=s16le", "--volume=300"});
        p->waitForStarted(5000);
        // Faint noise, so nothing on the microphone is digital silence.
        const std::vector<int16_t> noise = QuietNoise(60000, 11);
        p->write(reinterpret_cast<const char*>(noise.data()), qint64(noise.size() * 2));
        m_keepAlive.push_back(p);
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcessEnvironment m_env;
    std::vector<QProcess*> m_keepAlive;
    int m_played = 0;
};

} // namespace

TEST(VoiceCapture, PhraseSpokenIntoTheMicrophoneIsRecognised) {
    TempProgramFolder folder;
    PrivateSoundServer server;
    if (!server.Start()) GTEST_SKIP() << "no PulseAudio server could be started";
    InstallQtAudioInput();
    CSREngine engine;
    std::atomic<int> notified{0};
    ASSERT_EQ(engine.InitializeSapi([&] { ++notified; }), SR_OK)
        << "the virtual microphone is the default input";
    EXPECT_EQ(engine.m_bAudioReady, 1);
    ASSERT_EQ(engine.LoadCmdFromFile("CmdCtrl_EN_409.xml"), SR_OK);
    engine.SetRecoState(1);
    RunFor(500);
    // Quiet first: a new stream on the server may stall at its start.
    server.Play(SynthesisedSpeech("Switch to classic interface", "en-us", 150, 1200));
    ASSERT_TRUE(RunUntil([&] { return notified.load() > 0; }, 15000)) << "nothing was recognised";
    RunFor(1000);
    SpeechEvent event;
    std::vector<SpeechEvent> events;
    while (engine.GetEvents(event))
        events.push_back(event);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().eventId, SPEI_RECOGNITION);
    EXPECT_EQ(events.back().text, "Switch to classic interface");
    engine.Release();
}
