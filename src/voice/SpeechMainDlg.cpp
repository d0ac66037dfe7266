/*
 * Sets up a borrowed recogniser with a wake-up grammar and empties its event queue whenever it
 * signals. OnInitDialog has to run after construction, since the constructor only builds the
 * window; the destructor then releases the engine.
 */
#include "voice/SpeechMainDlg.h"

#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "voice/SREngine.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

CSpeechMainDlg::CSpeechMainDlg(CSREngine& engine, QWidget* parent) : QDialog(parent), m_engine(engine) {
    setWindowTitle(QStringLiteral("语音唤醒"));
    // 309 x 176 dialog units, its one button in the middle.
    resize(464, 286);
    auto* button = new QPushButton(QStringLiteral("打开语音识别"), this);
    button->setMinimumSize(110, 28);
    auto* box = new QVBoxLayout(this);
    box->addWidget(button, 0, Qt::AlignCenter);
}

// The engine is held by reference and not deleted here, so it must outlive the dialog.
CSpeechMainDlg::~CSpeechMainDlg() {
    m_engine.SetStateObserver(nullptr);
    m_engine.Release();
}

bool CSpeechMainDlg::OnInitDialog() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    QPointer<CSpeechMainDlg> self(this);
    // The callback only queues a call, so the events are read later in the dialog's own thread and
    // not inside the engine's notification. The QPointer is tested again when that call runs, as
    // the dialog may be gone by then.
    const SR_RESULT hr = m_engine.InitializeSapi([self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) self->OnSpeechRecognized();
            },
            Qt::QueuedConnection);
    });
    // The wake-up dialog never speaks.
    m_engine.ReleaseVoice();
    // Checked only after the voice is released, so that happens on failure too.
    if (hr != SR_OK) return false;
    const int language =
        ParseConfigInt(ReadSysConfig(QStringLiteral("SystemSet"), QStringLiteral("Language")));
    bool loaded = false;
    if (language == 1) {
        // The files are tried in this order and the first that loads wins; if none does, the
        // result is false.
        for (const char* name :
             {"CmdCtrlMain_EN_409.xml", "CmdCtrlMain_EN_809.xml", "CmdCtrlMain_EN_804.xml"})
            if (m_engine.LoadCmdFromFile(QLatin1String(name)) == SR_OK) {
                loaded = true;
                break;
            }
    } else {
        loaded = m_engine.LoadCmdFromFile(QStringLiteral("CmdCtrlMain.xml")) == SR_OK;
    }
    // Loaded but not listening: nothing reacts to its words, and listening
    // would keep the microphone open from start-up for nothing.
    return loaded;
}

int CSpeechMainDlg::OnSpeechRecognized() {
    SpeechEvent event;
    // One notification may stand for several events, so it reads until the queue reports none
    // left.
    while (m_engine.GetEvents(event)) {
    }
    return 0;
}
