// The main frame's side of the voice commands: the state the voice-command
// thread checks, the hand-over of its commands to this thread, the answers
// in the voice prompt box, and the start and stop of the thread and of the
// voice command table reader.
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"
#include "base/TextLookup.h"
#include "display/LoggerView.h"
#include "display/ViewMessages.h"
#include "voice/SREngine.h"
#include "voice/SpeechDlg.h"
#include "voice/VoiceCommandThread.h"
#include "voice/VoiceConfigReader.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace {

// The frame as the voice-command thread reaches it.
class FrameVoiceBridge : public IVoiceFrame {
  public:
    // The stop flag is kept by reference and passed with each hand-over to the frame's thread, so
    // it must outlive the bridge.
    FrameVoiceBridge(CMainFrame* frame, const std::atomic<bool>& stop) : m_frame(frame), m_stop(stop) {}

    // Returns a copy and leaves the phrase in place; ClearPhrase removes it. Both take the mutex
    // the frame uses when it stores a phrase.
    std::string PeekPhrase() override {
        std::lock_guard<std::mutex> lock(m_frame->m_voicePhraseMutex);
        return m_frame->m_strVoicePhrase;
    }
    void ClearPhrase() override {
        std::lock_guard<std::mutex> lock(m_frame->m_voicePhraseMutex);
        m_frame->m_strVoicePhrase.clear();
    }
    // Runs on the frame's thread because it reads menus and widgets. The call waits, which is what
    // allows state to be captured by reference.
    bool Snapshot(VoiceProgramState& state) override {
        return RunOnObjectThread(
            m_frame,
            [this, &state] {
                state = m_frame->VoiceState();
                // An empty base folder is replaced by the program folder, so the list does not
                // start with an empty path.
                const QString own = gInfo.m_strBaseDir.isEmpty() ? ProgramFolder() : gInfo.m_strBaseDir;
                m_folders = QStringList{own, ProgramFolder(), ShippedDefaultsFolder()};
            },
            true, m_stop);
    }
    std::string AnswerOf(const std::string& phrase) override {
        return gInfo.m_voiceConfigMap.Get(phrase).strAnswer;
    }
    // Taken with the last snapshot, which this thread waited for.
    QStringList OpeningFolders() override { return m_folders; }
    void ShowText(const std::string& text) override {
        CMainFrame* frame = m_frame;
        // Nothing waits here, so the text is captured by value; a reference could be gone by the
        // time the box shows it.
        RunOnObjectThread(
            frame,
            [frame, text] {
                if (frame->m_speechDlg) frame->m_speechDlg->ShowAnswerText(text);
            },
            false, m_stop);
    }
    // Needs no hand-over of its own, as the frame's method queues its work itself.
    void ShowVoiceHelp(const std::string& phrase, const std::string& text) override {
        m_frame->ShowVoiceHelp(phrase, text);
    }
    void HandOver(const VoiceAction& action) override {
        CMainFrame* frame = m_frame;
        // The action is copied into the call, since for the kinds that do not wait the caller may
        // have dropped it before it runs.
        RunOnObjectThread(
            frame, [frame, action] { frame->RunVoiceAction(action); }, Waits(action), m_stop);
    }
    void SetRecoState(int state) override { SrEngine().SetRecoState(state); }

  private:
    // For these kinds the voice thread goes on only after the frame has acted, so what it checks
    // next can reflect the result. Posted commands, frame messages and openings are left to run
    // later.
    static bool Waits(const VoiceAction& a) {
        switch (a.kind) {
        case VoiceHandOver::SendCommand:
        case VoiceHandOver::RunOperation:
        case VoiceHandOver::SendViewMessage:
        case VoiceHandOver::SystemCommand:
            return true;
        default:
            return false;
        }
    }

    CMainFrame* m_frame;
    const std::atomic<bool>& m_stop;
    // Written on the frame's thread inside Snapshot and read on the voice thread afterwards; the
    // wait in Snapshot keeps the two apart.
    QStringList m_folders;
};

} // namespace

void CMainFrame::ShowVoiceAnswer(const std::string& phrase) {
    ShowVoiceHelp(phrase, gInfo.m_voiceConfigMap.Get(phrase).strAnswer);
}

void CMainFrame::ShowVoiceHelp(const std::string& phrase, const std::string& text) {
    // Logged on the calling thread, before the queued part runs.
    QDIAG << GetMsgBoxText("54601", QStringLiteral("[Speech recognition]")) << QString::fromStdString(phrase);
    // Spoken and shown on this frame's thread, which owns the box and the
    // voice; the caller goes on at once.
    QMetaObject::invokeMethod(
        this,
        [this, phrase, text] {
            // Only the answer is spoken; the box shows the phrase above it.
            SrEngine().Speak(text);
            if (m_speechDlg) m_speechDlg->ShowAnswerText(phrase + "\r\n" + text);
        },
        Qt::QueuedConnection);
}

namespace {

// The plain values of the program's state.
VoiceProgramState PlainVoiceState(const CMainFrame& frame) {
    VoiceProgramState s;
    s.connected = frame.m_bConnected != 0;
    s.traceOn = frame.m_bTraceOn != 0;
    s.realtime = gInfo.m_bRealtime != 0;
    // Only the value 1 counts as loaded, unlike the flags above, where anything but 0 is true.
    s.fileLoaded = gInfo.m_bFileLoaded == 1;
    s.dataFileState = gInfo.m_nFileOpenState;
    s.logNum = gInfo.LOGNUM;
    s.uiStyle = gInfo.m_nUIStyle;
    s.paneType = gInfo.PROP_PANE_TYPE;
    s.deviceType = gInfo.m_deviceType;
    s.opState = gInfo.m_opState;
    s.workMode = gInfo.m_workMode;
    s.activePane = gInfo.m_nCurrentPane;
    s.speechOff = gInfo.m_bOffSpeech != 0;
    return s;
}

} // namespace

// Updates the item states of the current pane's popup. With a pane outside 0 to 2, or one without
// options, it returns and leaves earlier states as they were.
void CMainFrame::GetPopupLevelState() {
    const int pane = gInfo.m_nCurrentPane;
    if (pane < 0 || pane > 2 || !Services().Popups().Options(pane)) return;
    Services().Popups().Options(pane)->m_itemStates =
        PopupLevelStates(PlainVoiceState(*this), gInfo.CHNUM, gInfo.CHTYPES);
}

VoiceProgramState CMainFrame::VoiceState() {
    // The command-enabled map as the menus would show it now.
    m_commands.Refresh();
    // Both refreshes come before the snapshots below, which would otherwise copy the menu states
    // of an earlier moment.
    GetPopupLevelState();
    VoiceProgramState s = PlainVoiceState(*this);
    s.enabled = gInfo.m_cmdEnabledMap.Snapshot();
    s.popupButtons = gInfo.m_popupBtnMap.Snapshot();
    // For any other pane recordButtons keeps the values it was constructed with.
    if (s.activePane >= 0 && s.activePane <= 2) {
        const int pane = s.activePane;
        PopupMenus& popups = Services().Popups();
        for (int i = 0; i < 3; ++i) {
            // The three buttons have consecutive ids from RECORD_BTN_START. A missing popup or
            // button counts as disabled.
            const QPushButton* button =
                popups.Record(pane) ? popups.Record(pane)->Button(RECORD_BTN_START + i) : nullptr;
            s.recordButtons[size_t(i)] = button && button->isEnabled();
        }
    }
    return s;
}

// Runs on the frame's thread, reached through the bridge's HandOver. The popups are hidden first,
// before the action can open anything or change the view.
void CMainFrame::RunVoiceAction(const VoiceAction& a) {
    if (a.hideRecordPopups) HideRecordPopups();
    switch (a.kind) {
    case VoiceHandOver::PostCommand:
    case VoiceHandOver::SendCommand:
        // As the menu or the toolbar would run it.
        m_commands.Run(a.id);
        break;
    case VoiceHandOver::RunOperation:
        RunCommandHandler(a.id);
        // The operation may have changed what is allowed, so the command states are brought up to
        // date at once.
        m_commands.Refresh();
        break;
    case VoiceHandOver::SendViewMessage:
        // Does nothing when the central widget is not a logger view. sendEvent returns after
        // delivery, so the event can live on the stack.
        if (auto* view = qobject_cast<CLoggerView*>(centralWidget())) {
            CViewMessageEvent event(a.id, a.wParam, a.lParam);
            QCoreApplication::sendEvent(view, &event);
        }
        break;
    case VoiceHandOver::PostFrameMessage:
        // Two message ids are known here; others are ignored.
        if (a.id == WM_FRAME_PORT_SETUP)
            OnFramePortSetup(a.wParam, a.lParam);
        else if (a.id == WM_FRAME_CF_CONVERT)
            OnFrameCfConvert();
        break;
    case VoiceHandOver::PostPromptCommand:
        if (m_speechDlg) m_speechDlg->OnCommand(a.id);
        break;
    case VoiceHandOver::SystemCommand:
        // Four system commands are carried out; another id does nothing.
        if (a.id == SC_CLOSE)
            close();
        else if (a.id == SC_MAXIMIZE)
            showMaximized();
        else if (a.id == SC_RESTORE)
            showNormal();
        else if (a.id == SC_MINIMIZE)
            showMinimized();
        break;
    case VoiceHandOver::Open:
        // Checked before: an http(s) address or a file of the program's folders.
        QDesktopServices::openUrl(QUrl(QString::fromStdString(a.target)));
        break;
    case VoiceHandOver::None:
        break;
    }
}

void CMainFrame::StartVoiceConfigReader() {
    // A std::thread stays joinable after its function ends, so a second call does nothing until
    // StopVoiceControl has joined the reader.
    if (m_voiceConfigThread.joinable()) return;
    const QString path = VoiceConfigPath(gInfo.m_strBaseDir, ProgramFolder(), ShippedDefaultsFolder());
    if (path.isEmpty()) {
        QDIAG << "[Quenda][VoiceConfig.csv] no table in the base, program or data folder";
        return;
    }
    // Cleared before the thread starts, or a flag left from an earlier stop would reach the new
    // reader.
    m_bVoiceConfigStop = false;
    QPointer<CMainFrame> self(this);
    // The thread uses this directly, so StopVoiceControl must join it before the frame is
    // destroyed. The queued warning may run later still and therefore checks self.
    m_voiceConfigThread = std::thread([this, self, path] {
        const VoiceConfigRead read =
            ReadVoiceConfig_ExcelValue(path, gInfo.m_voiceConfigMap, m_bVoiceConfigStop);
        const QString problem = VoiceConfigProblem(path, read);
        // After a stop no warning is queued, even if the read ended with a problem.
        if (problem.isEmpty() || m_bVoiceConfigStop) return;
        QMetaObject::invokeMethod(
            this,
            [self, problem] {
                if (self) GetPrompts().Warning(self, problem);
            },
            Qt::QueuedConnection);
    });
}

void CMainFrame::StartVoiceCommandThread() {
    // A running thread is kept; one that has ended is replaced by a new one.
    if (m_voiceThread && m_voiceThread->Running()) return;
    m_voiceThread = std::make_shared<CVoiceCommandThread>();
    // The thread object comes first because the bridge needs its stop flag. Start gets a bare
    // pointer, so m_voiceBridge has to keep the bridge alive while the thread runs.
    m_voiceBridge = std::make_shared<FrameVoiceBridge>(this, m_voiceThread->StopRequested());
    m_voiceThread->Start(m_voiceBridge.get());
}

void CMainFrame::StopVoiceControl() {
    // Set before the join, so the reader can see it and the wait is for a thread already told to
    // stop. Either thread may never have been started.
    m_bVoiceConfigStop = true;
    if (m_voiceConfigThread.joinable()) m_voiceConfigThread.join();
    if (m_voiceThread) m_voiceThread->Stop();
}
