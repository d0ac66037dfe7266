// The main frame's part of voice control: the prompt box, the command
// recogniser and the hand-over of recognised phrases.
#include "app/MainFrame.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "voice/QtAudioDevices.h"
#include "voice/QtSpeechOutput.h"
#include "voice/SREngine.h"
#include "voice/SoundDeviceWatch.h"
#include "voice/SpeechDlg.h"
#include "voice/SpeechDlgRules.h"
#include "voice/VoiceCommandThread.h"

#include <QEvent>

namespace {

// Keeps the box in its corner whenever the frame changes size.
class SpeechBoxPlacer : public QObject {
  public:
    SpeechBoxPlacer(CMainFrame* frame) : QObject(frame), m_frame(frame) { frame->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_frame && event->type() == QEvent::Resize && m_frame->m_speechDlg)
            m_frame->m_speechDlg->UpdatePosition(0);
        return false;
    }

  private:
    CMainFrame* m_frame;
};

} // namespace

void CMainFrame::CreateSpeechDlg() {
    InstallQtAudioInput();
    SrEngine().SetSpeechSink(ProgramSpeechSink());
    m_speechDlg = new CSpeechDlg(SrEngine(), this);
    m_speechDlg->OnInitDialog();
    SoundDeviceWatch& watch = SoundDeviceWatch::Instance();
    connect(&watch, &SoundDeviceWatch::CaptureChanged, m_speechDlg, &CSpeechDlg::OnCaptureChanged);
    connect(&watch, &SoundDeviceWatch::OutputChanged, m_speechDlg, &CSpeechDlg::OnOutputChanged);
    m_speechDlg->show();
    m_speechDlg->UpdatePosition(0);
    new SpeechBoxPlacer(this);
}

bool CMainFrame::InitVoiceControl() {
    QPointer<CMainFrame> self(this);
    const SR_RESULT hr = SrEngine().InitializeSapi([self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) self->OnSpeechRecognized();
            },
            Qt::QueuedConnection);
    });
    if (hr != SR_OK) return false;
    // The names stand for grammars made from the phrase table (the Chinese
    // model's files come from [Voice], relative to the program's folders);
    // nothing is looked up in the working folder.
    bool loaded = false;
    const int language =
        ParseConfigInt(ReadSysConfig(QStringLiteral("SystemSet"), QStringLiteral("Language")));
    if (language == 1) {
        for (const char* name : {"CmdCtrl_EN_409.xml", "CmdCtrl_EN_809.xml", "CmdCtrl_EN_804.xml"})
            if (SrEngine().LoadCmdFromFile(QLatin1String(name)) == SR_OK) {
                loaded = true;
                break;
            }
    } else {
        loaded = SrEngine().LoadCmdFromFile(QStringLiteral("CmdCtrl.xml")) == SR_OK;
    }
    if (!loaded) return false;
    SrEngine().SetRecoState(0);
    return true;
}

int CMainFrame::OnSpeechRecognized() {
    {
        std::lock_guard<std::mutex> lock(m_voicePhraseMutex);
        if (!m_strVoicePhrase.empty()) return 0; // the events wait for the next notification
        SpeechEvent event;
        while (SrEngine().GetEvents(event)) {
            if (event.eventId == SPEI_RECOGNITION)
                m_strVoicePhrase = event.text;
            else if (event.eventId == SPEI_FALSE_RECOGNITION)
                m_strVoicePhrase.clear();
        }
        // With speech turned off nothing heard may run a command.
        if (gInfo.m_bOffSpeech) m_strVoicePhrase.clear();
    }
    if (m_voiceThread) m_voiceThread->Wake();
    SrEngine().SetRecoState(0);
    if (m_speechDlg) m_speechDlg->SetMikePicture(MIKE_STATE_NORMAL);
    return 1;
}

std::string CMainFrame::TakeVoicePhrase() {
    std::lock_guard<std::mutex> lock(m_voicePhraseMutex);
    std::string phrase;
    phrase.swap(m_strVoicePhrase);
    return phrase;
}
