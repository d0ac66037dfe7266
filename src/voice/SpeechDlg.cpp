/*
 * Shows the microphone picture and the answer text, and turns clicks and menu commands into calls
 * on the speech engine. A left click on the microphone starts or pauses listening, and a right
 * click opens the menu. The engine's changes come back through a queued observer call, so the box
 * also follows a start or pause made elsewhere. The picture requests go through SetMikePicture,
 * which weighs them against the engine's state and a lost capture. The settings in gInfo are
 * shared with the rest of the program, and the menu commands also write them to the configuration.
 */
#include "voice/SpeechDlg.h"

#include "app/FrameServices.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/PictureFiles.h"
#include "base/TextLookup.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"
#include "display/Sidebar.h"
#include "voice/SREngine.h"
#include "voice/SpeechDlgRules.h"
#include "voice/SpeechMainDlg.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

const QColor kBoxBack(0xF0, 0xF3, 0xFB);

// The scale is relative to 96 dots per inch: 120 gives 1.25 and 144 gives 1.5. Without any screen
// it is 1.
float ScreenScale(const QWidget* widget) {
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? float(screen->logicalDotsPerInchX() / 96.0) : 1.0f;
}

CNavigationSidebar* ActivePaneSidebar() {
    FrameServices* frame = Frame();
    return frame ? frame->PaneSidebar(gInfo.m_nCurrentPane.load()) : nullptr;
}

} // namespace

CSpeechDlg::CSpeechDlg(CSREngine& engine, QWidget* parent) : QWidget(parent), m_engine(engine) {
    setObjectName(QStringLiteral("CSpeechDlg"));
    QPalette back = palette();
    back.setColor(QPalette::Window, kBoxBack);
    back.setColor(QPalette::Base, kBoxBack);
    back.setColor(QPalette::Text, Qt::black);
    setPalette(back);
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not follow the mouse.
    setMouseTracking(true);

    m_answer = new QPlainTextEdit(this);
    m_answer->setObjectName(QStringLiteral("IDC_VOICE_ANSWER"));
    m_answer->setReadOnly(true);
    m_answer->setFrameShape(QFrame::NoFrame);
    m_answer->setPalette(back);
    m_answer->setGeometry(0, 4, 170, 60);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("IDC_VOICE_MIKE"));
    m_picture->setGeometry(165, 0, MIKE_PICTURE_WIDTH, MIKE_PICTURE_HEIGHT);
    m_picture->setAlignment(Qt::AlignCenter);
    // Clicks on the picture are the box's clicks.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The engine may call the observer on another thread and does so with a mutex held, so the
    // change is posted to the box's thread instead of handled on the spot. The pointer is tested
    // again on delivery, when the box may be gone.
    QPointer<CSpeechDlg> self(this);
    m_engine.SetStateObserver([self](bool listening) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, listening] {
                if (self) self->OnListeningChanged(listening);
            },
            Qt::QueuedConnection);
    });
}

CSpeechDlg::~CSpeechDlg() {
    // Taken away first: this waits for an observer call in progress, and after it no new change is
    // posted to a box being destroyed.
    m_engine.SetStateObserver(nullptr);
    delete m_pSpeechMainDlg;
    m_pSpeechMainDlg = nullptr;
    // The capture is a window-system object: it goes with the frame, not
    // at the end of the process.
    m_engine.Release();
}

void CSpeechDlg::OnInitDialog() {
    // No parent: hidden for ever, deleted with the box.
    m_pSpeechMainDlg = new CSpeechMainDlg(SrEngineMain(), nullptr);
    m_pSpeechMainDlg->OnInitDialog();
    m_pSpeechMainDlg->hide();

    // The menu has to exist before SetAccessibleNames, which gives it a name too.
    BuildMenu();
    SetAccessibleNames();
    const QString text =
        GetMsgBoxText("54617", QStringLiteral("Clicking on the microphone can pause speech recognition"));
    m_answer->setPlainText(text);
    QDIAG << "[CSpeechDlg::OnInitDialog]" << text;

    // Measured before the test below that uses it. The text box still shows at 1.25 and is hidden
    // at 1.5, whatever the saved setting says.
    gInfo.m_fScale = ScreenScale(this);
    m_answer->setVisible(gInfo.m_bVoiceTipsBoxShow == 1 && gInfo.m_fScale <= 1.25f);
    SetMikePicture(MIKE_STATE_NORMAL);
}

void CSpeechDlg::SetAccessibleNames() {
    // The box draws a picture and plain text: screen readers need names.
    setAccessibleName(GetMsgBoxText("59362", QStringLiteral("Voice prompt box")));
    m_answer->setAccessibleName(GetMsgBoxText("59363", QStringLiteral("Recognised phrase and answer")));
    m_picture->setAccessibleName(GetMsgBoxText("59364", QStringLiteral("Microphone")));
    m_picture->setAccessibleDescription(GetMsgBoxText(
        "59365",
        QStringLiteral("Click to start or pause speech recognition; right-click for the voice menu")));
    m_menu->setAccessibleName(GetMsgBoxText("59366", QStringLiteral("Voice prompt menu")));
}

// Replaces a menu built earlier, with the language set at this moment. The new menu has no
// accessible name until SetAccessibleNames runs.
void CSpeechDlg::BuildMenu() {
    delete m_menu;
    m_menu = new QMenu(this);
    const bool english = gInfo.m_nLanguage == 1;
    const struct {
        int id;
        const char* zh;
        const char* en;
    } items[] = {
        {ID_VOICE_PROMPT_HIDE, "隐藏语音提示框", "Hide the voice prompt"},
        {ID_VOICE_PROMPT_SHOW, "显示语音提示框", "Display the voice prompt"},
        {ID_SPEECH_OFF, "关闭语音识别", "Turn off speech recognition"},
        {ID_SPEECH_ON, "打开语音识别", "Turn on speech recognition"},
    };
    for (const auto& item : items) {
        QAction* action = m_menu->addAction(QString::fromUtf8(english ? item.en : item.zh));
        action->setData(item.id);
        // The lambda needs its own copy, since the table is a local that ends with this function.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
}

void CSpeechDlg::OnCommand(int id) {
    switch (id) {
    case ID_VOICE_PROMPT_HIDE:
        OnHideVoicePrompt();
        break;
    case ID_VOICE_PROMPT_SHOW:
        OnShowVoicePrompt();
        break;
    case ID_SPEECH_OFF:
        OnSpeechOff();
        break;
    case ID_SPEECH_ON:
        OnSpeechOn();
        break;
    default:
        break;
    }
}

// The x position in the box beyond which a click counts as one on the microphone; it depends on
// whether the text box is shown and on the screen scale.
int CSpeechDlg::Threshold() const {
    return MikeAreaThreshold(gInfo.m_bVoiceTipsBoxShow != 0, gInfo.m_fScale);
}

// Callers may ask for a state without knowing whether the engine listens; leaveEvent, for one,
// asks for the normal picture each time the mouse leaves.
void CSpeechDlg::SetMikePicture(int state) {
    // The picture follows what the recogniser and the capture really do.
    m_nMikeState = ShownMikeState(state, m_engine.IsListening() && !gInfo.m_bOffSpeech, m_captureLost);
    LoadMikePicture();
}

// Called on a change of state and on each paint. The update at the end causes another paint that
// comes back here, so the Changed test is also what keeps this from repainting without end.
void CSpeechDlg::LoadMikePicture() {
    if (!m_mikeSource.Changed(gInfo.m_strBaseDir, MikePictureFile(m_nMikeState, gInfo.m_bOffSpeech != 0)))
        return;
    // A missing picture leaves the old one.
    const QString file = m_mikeSource.Path();
    if (file.isEmpty()) return;
    const QByteArray bytes = ReadPictureFile(file);
    if (bytes.isEmpty()) return;
    if (file.endsWith(QLatin1String(".gif"))) {
        auto* movie = new QMovie(this);
        // QMovie does not own its device, so the buffer is made its child and lives exactly as
        // long as the movie reads from it.
        auto* buffer = new QBuffer(movie);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        movie->setDevice(buffer);
        // The old movie is untouched so far, so a damaged file leaves the old picture running.
        if (!movie->isValid()) {
            delete movie;
            return;
        }
        // The label gets the new movie before the old one is deleted, so it never points to a dead
        // one.
        m_picture->setMovie(movie);
        movie->start();
        delete m_movie;
        m_movie = movie;
    } else {
        QPixmap pixmap;
        if (!pixmap.loadFromData(bytes)) return;
        // Detached from the label before the movie is deleted, for the same reason.
        m_picture->setMovie(nullptr);
        delete m_movie;
        m_movie = nullptr;
        m_picture->setPixmap(pixmap);
    }
    m_pictureFile = file;
    QDIAG << "[CSpeechDlg] picture" << file;
    update();
}

void CSpeechDlg::paintEvent(QPaintEvent*) {
    // The pictures are read from the data folder in use when painting.
    LoadMikePicture();
    // Without a picture and without the text box the box draws nothing.
    if (m_pictureFile.isEmpty() && !m_answer->isVisible()) return;
    QPainter(this).fillRect(rect(), kBoxBack);
}

// Arrives later than the change itself, through the event queue. SetMikePicture asks the engine
// again, so a report overtaken by a newer change is weighed against the present state.
void CSpeechDlg::OnListeningChanged(bool listening) {
    m_bRecognizing = listening;
    SetMikePicture(listening ? MIKE_STATE_LISTENING : MIKE_STATE_NORMAL);
}

// Works as a switch: it pauses when the engine listens and starts it otherwise. A missing device
// and a lost capture are ruled out first, each with its own message.
void CSpeechDlg::ClickMike() {
    if (FrameServices* frame = Frame()) frame->HideProgress();
    setCursor(Qt::PointingHandCursor);
    if (!m_engine.m_bAudioReady) {
        ShowNoMicrophone();
        return;
    }
    if (m_captureLost) {
        m_answer->setPlainText(CaptureLostText());
        SetMikePicture(MIKE_STATE_NO_MICROPHONE);
        return;
    }
    if (m_engine.IsListening()) {
        m_answer->setPlainText(GetMsgBoxText(
            "54616", QStringLiteral("Please click on the microphone to say what you want to do")));
        m_bRecognizing = false;
        m_engine.SetRecoState(0);
        SetMikePicture(MIKE_STATE_NORMAL);
        QDIAG << "CSpeechDlg::ClickMike test-3-4 ";
        return;
    }
    m_engine.SetRecoState(1);
    // SetRecoState returns nothing, so the engine is asked whether listening really began.
    if (!m_engine.IsListening()) {
        // The capture, opened at this first use, could not start.
        ShowNoMicrophone();
        return;
    }
    m_bRecognizing = true;
    SetMikePicture(MIKE_STATE_LISTENING);
    m_answer->setPlainText(
        GetMsgBoxText("54617", QStringLiteral("Clicking on the microphone can pause speech recognition")));
    // Empty text cuts off an answer still being spoken, which the open microphone could otherwise
    // pick up.
    m_engine.Speak(std::string());
    QDIAG << "CSpeechDlg::ClickMike test-2-4 ";
}

QString CSpeechDlg::CaptureLostText() {
    // Qt Multimedia reconnects to a restarted server only for a few seconds.
    return GetMsgBoxText("59367",
                         QStringLiteral("The microphone or the sound server was lost. Listening goes "
                                        "on as soon as it is back; after a long outage, start Quenda "
                                        "again."));
}

// Handles the loss and the return of the capture once each. A report that matches the known state
// ends at the first line: with m_captureLost false, works true is no news.
void CSpeechDlg::OnCaptureChanged(bool works) {
    if (works == !m_captureLost) return;
    m_captureLost = !works;
    if (!works) {
        // Nothing can be heard: the box stops listening and says why, and
        // listens again by itself once the capture is back.
        m_resumeListening = m_engine.IsListening();
        if (m_resumeListening) m_engine.SetRecoState(0);
        m_bRecognizing = false;
        m_answer->setPlainText(CaptureLostText());
        SetMikePicture(MIKE_STATE_NO_MICROPHONE);
        return;
    }
    // If speech was switched off during the outage, listening does not come back by itself.
    const bool resume = m_resumeListening && !gInfo.m_bOffSpeech;
    m_resumeListening = false;
    if (resume) {
        m_engine.SetRecoState(1);
        // The restart can fail, so the text and picture below follow what the engine says, not
        // what was asked.
        m_bRecognizing = m_engine.IsListening();
    }
    m_answer->setPlainText(
        m_bRecognizing
            ? GetMsgBoxText("59368", QStringLiteral("The microphone works again; listening goes on"))
            : GetMsgBoxText("59369", QStringLiteral("The microphone works again")));
    SetMikePicture(m_bRecognizing ? MIKE_STATE_LISTENING : MIKE_STATE_NORMAL);
}

void CSpeechDlg::OnOutputChanged(bool works) {
    if (works) return; // said when it is heard again
    // Beside the answer it concerns, which stays readable.
    const QString text = GetMsgBoxText(
        "59370", QStringLiteral("The sound output was lost: answers are shown here but not heard."));
    const QString shown = m_answer->toPlainText();
    m_answer->setPlainText(shown.isEmpty() ? text : shown + QStringLiteral("\n") + text);
}

void CSpeechDlg::ShowNoMicrophone() {
    // Set before the prompt, so the box already shows the right picture while the message is open.
    SetMikePicture(MIKE_STATE_NO_MICROPHONE);
    GetPrompts().Information(
        this,
        GetMsgBoxText("54618", QStringLiteral("Please check if the microphone connection is normal or if "
                                              "the configuration is correct")));
}

// The text is taken as UTF-8, and it replaces what the box showed before.
void CSpeechDlg::ShowAnswerText(const std::string& text) {
    m_answer->setPlainText(QString::fromStdString(text));
}

void CSpeechDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

// With speech switched off a click changes nothing at all. Otherwise the voice command and export
// flags are cleared even when the click misses the microphone, since the position is tested after
// them.
void CSpeechDlg::OnLButtonDown(const QPoint& point) {
    if (gInfo.m_bOffSpeech == 1) return;
    gInfo.m_bVoiceCommandActive = 0;
    gInfo.m_bVoiceExportExcel = 0;
    gInfo.m_bVoiceExportPdf = 0;
    gInfo.m_bVoiceExportBmp = 0;
    if (point.x() <= Threshold()) return;
    // The voice commands test the popup buttons, so both popups of the
    // active pane are built (hidden) before listening starts.
    gInfo.m_bPopupBuildOnly = 1;
    if (CNavigationSidebar* sidebar = ActivePaneSidebar(); sidebar && sidebar->Built()) {
        sidebar->OnSidebarRecordOperation();
        sidebar->OnSidebarOptions();
    }
    // Set back before ClickMike, so the flag covers only the two popup calls above.
    gInfo.m_bPopupBuildOnly = 0;
    ClickMike();
}

// Unlike the left click this does not test m_bOffSpeech, because the menu holds the command that
// turns speech on again.
void CSpeechDlg::OnRButtonDown(const QPoint& point) {
    if (point.x() <= Threshold() || !m_menu) return;
    const QWidget* parent = parentWidget();
    const QRect frame = parent ? parent->frameGeometry() : QRect();
    // Placed from the parent's frame, not from the click: with the frame's left edge at 0 and a
    // width of 1280, right() is 1279 and the menu opens at x 1081.
    m_menu->popup(QPoint(frame.right() - 198, frame.top() + 100));
}

void CSpeechDlg::mouseMoveEvent(QMouseEvent* event) {
    if (event->position().x() >= HandCursorFrom(gInfo.m_fScale))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CSpeechDlg::leaveEvent(QEvent* event) {
    // The mouse leaving does not pause the engine; only the picture is worked out again.
    SetMikePicture(MIKE_STATE_NORMAL);
    QWidget::leaveEvent(event);
}

void CSpeechDlg::OnShowVoicePrompt() {
    // Measured again, because the scale may have changed since the box was set up.
    gInfo.m_fScale = ScreenScale(this);
    if (gInfo.m_fScale > 1.25f) {
        m_answer->hide();
        const QString text = GetMsgBoxText(
            "54633",
            QStringLiteral(
                "The voice prompt box can only be displayed when the font magnification is less than one "
                "hundred and twenty-five percent. You can right-click on the computer desktop, display "
                "settings, display, zoom and layout, change the size of text, applications, and other "
                "items to make changes"));
        m_answer->setPlainText(text);
        // The text box was just hidden, so the explanation is spoken as well. The saved setting is
        // left alone in this branch.
        m_engine.Speak(text.toStdString());
    } else {
        m_answer->show();
        gInfo.m_bVoiceTipsBoxShow = 1;
        WriteSysConfig(QStringLiteral("Quenda"), QStringLiteral("VoiceTipsBoxShow"), QStringLiteral("1"));
    }
    // Comes after the flag is set, since the layout reads m_bVoiceTipsBoxShow.
    UpdatePosition(0);
}

void CSpeechDlg::OnHideVoicePrompt() {
    m_answer->hide();
    // The 1 forces the layout without text, although m_bVoiceTipsBoxShow is cleared only on the
    // next line.
    UpdatePosition(1);
    gInfo.m_bVoiceTipsBoxShow = 0;
    WriteSysConfig(QStringLiteral("Quenda"), QStringLiteral("VoiceTipsBoxShow"), QStringLiteral("0"));
}

void CSpeechDlg::OnSpeechOff() {
    // Set before the picture is chosen at the end, because both the shown state and the picture
    // file depend on this flag.
    gInfo.m_bOffSpeech = 1;
    WriteSysConfig(QStringLiteral("Quenda"), QStringLiteral("Off_Speech"), QStringLiteral("1"));
    // Speech off also stops listening: the box can no longer be clicked to
    // pause, so nothing may stay listening behind it.
    if (m_engine.IsListening()) m_engine.SetRecoState(0);
    m_bRecognizing = false;
    SetMikePicture(MIKE_STATE_NORMAL);
}

// Only lifts the block on clicks; listening starts with the next click on the microphone.
void CSpeechDlg::OnSpeechOn() {
    gInfo.m_bOffSpeech = 0;
    WriteSysConfig(QStringLiteral("Quenda"), QStringLiteral("Off_Speech"), QStringLiteral("0"));
    SetMikePicture(MIKE_STATE_NORMAL);
}

// Lays the box out for the parent's present width, so it has to be called again when that width
// changes. A hideText above 0 leaves the text out whatever the setting says, while 0 lets the
// setting decide. Without a parent nothing moves.
void CSpeechDlg::UpdatePosition(int hideText) {
    const QWidget* parent = parentWidget();
    if (!parent) return;
    const bool textShown = hideText <= 0 && gInfo.m_bVoiceTipsBoxShow != 0;
    const SpeechBoxLayout layout =
        SpeechBoxPlacement(parent->width(), textShown, gInfo.m_nUIStyle, gInfo.m_fScale,
                           gInfo.m_strCompanyName == QLatin1String("Vireo"));
    setGeometry(layout.box);
    // Some layouts leave the text box where it is, and layout.text is then not used.
    if (layout.moveText) m_answer->setGeometry(layout.text);
    // The layout gives only the corner; the picture's size is fixed.
    m_picture->setGeometry(QRect(layout.picture, QSize(MIKE_PICTURE_WIDTH, MIKE_PICTURE_HEIGHT)));
    // Keeps the box above the parent's other child widgets, which might cover it at its new place.
    raise();
}
