// The voice prompt box offscreen: its place by the table, its pictures by
// state, the menu's writes to SysConfig.ini, the no-microphone message,
// speech off, and a screenshot in both UI styles.
#include "voice/SpeechDlg.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"
#include "voice/RecordingSpeechSink.h"
#include "voice/SREngine.h"
#include "voice/SpeechDlgRules.h"
#include "voice/SynthesisedSpeech.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Drives a prompt box on top of an engine whose capture comes from memory and whose answers go to
// a recording sink. SetUp fixes the global settings and copies the pictures into a temporary
// folder; a test then calls MakeBox once, because TearDown deletes only the box held in the
// pointer. Clicks are synthesised mouse presses, and direct calls to the box take the place of the
// menu and of capture reports. Results are read from the picture file name, the answer text, the
// engine and the recorded prompts. Some picture changes arrive through the event loop, so those
// checks wait with RunUntil. The rules tests need no box: they compare plain functions with tables
// of cases.
class SpeechBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The globals outlive a test, so the ones the box depends on are set again each time. A
        // value left by another test, such as the UI style of the screenshots, would move the box
        // and fail the geometry checks.
        gInfo.m_strBaseDir = folder.Path();
        gInfo.m_bVoiceTipsBoxShow = 1;
        gInfo.m_bOffSpeech = 0;
        gInfo.m_nUIStyle = 0;
        gInfo.m_nLanguage = 1;
        gInfo.m_strCompanyName = QStringLiteral("Vireo");
        QDir().mkpath(folder.File("pic"));
        for (const char* name :
             {"mike_normal.bmp", "mike_hover.bmp", "mike_off.bmp", "mike_ing.gif", "mike_off.gif"})
            QFile::copy(QStringLiteral(QUENDA_PICTURE_DIR "/") + name,
                        folder.File(QStringLiteral("pic/") + name));
        // The same width of 1600 as in the placement table, so the geometry of a real box can be
        // compared with numbers of that kind.
        parent.resize(1600, 700);
        engine.SetSpeechSink(&sink);
    }
    void TearDown() override {
        // The box uses the engine, so it goes first. Left to its parent it would be deleted only
        // after Release, when the fixture's members are destroyed. A test without a box deletes a
        // null pointer, which does nothing.
        delete box;
        engine.Release();
    }
    // A box whose engine hears from memory (withInput) or has no microphone.
    void MakeBox(bool withInput) {
        // Set before InitializeSapi, which needs the input. The engine owns the object; the
        // fixture keeps a bare pointer to push samples through, valid only while the engine holds
        // it. Without input the pointer stays null, so only tests with MakeBox(true) may use it.
        engine.SetAudioInputOverride([this, withInput]() -> std::unique_ptr<IAudioInput> {
            if (!withInput) return nullptr;
            auto memory = std::make_unique<MemoryAudioInput>();
            input = memory.get();
            return memory;
        });
        engine.InitializeSapi(nullptr);
        box = new CSpeechDlg(engine, &parent);
        box->OnInitDialog();
        box->show();
        box->UpdatePosition(0);
    }
    // With the text shown, the microphone begins right of x = 170 in the unscaled layout. The
    // default of 200 therefore hits it, while 100 lands on the text.
    void Click(int x = 200) {
        const QPointF at(x, 30);
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          {});
        // sendEvent delivers the press before it returns, so what the click did can be checked on
        // the next line.
        QCoreApplication::sendEvent(box, &press);
    }

    TempProgramFolder folder;
    PromptsRecorder prompts;
    RecordingSpeechSink sink;
    CSREngine engine;
    MemoryAudioInput* input = nullptr;
    QWidget parent;
    CSpeechDlg* box = nullptr;
};

} // namespace

TEST(SpeechBoxRules, PlacementFollowsTheTable) {
    // The rows cross shown or hidden text, UI style, scale and company. In the first two rows only
    // the company differs, and the box moves from 1330 to 1190, 140 to the left. Between scales
    // 1.25 and 1.5 the text narrows from 170 to 70 and the box from 240 to 120.
    const struct {
        bool shown;
        int style;
        float scale;
        bool vireo;
        QRect box;
        QRect text;
        QPoint picture;
    } cases[] = {
        {true, 0, 1.0f, true, {1190, 20, 245, 66}, {0, 4, 170, 60}, {165, 0}},
        {true, 0, 1.0f, false, {1330, 20, 245, 66}, {0, 4, 170, 60}, {165, 0}},
        {true, 0, 1.25f, false, {1320, 20, 240, 78}, {0, 15, 170, 60}, {165, 10}},
        {true, 0, 1.5f, true, {1320, 32, 120, 78}, {0, 4, 70, 60}, {40, 10}},
        {true, 0, 1.75f, false, {1435, 47, 120, 78}, {0, 4, 70, 60}, {40, 10}},
        {true, 1, 1.75f, true, {1315, 0, 120, 88}, {0, 4, 10, 60}, {40, 10}},
        {true, 1, 1.1f, false, {1330, 0, 250, 70}, {0, 10, 170, 60}, {165, 10}},
        {false, 0, 1.0f, false, {1490, 20, 96, 66}, {}, {0, 0}},
        {false, 0, 1.5f, true, {1370, 32, 96, 78}, {}, {0, 9}},
        {false, 1, 1.75f, true, {1350, 0, 96, 85}, {}, {0, 9}},
        {false, 1, 1.75f, false, {1470, 20, 96, 66}, {}, {0, 9}},
        {false, 1, 1.1f, false, {1480, 0, 96, 71}, {}, {0, 9}},
    };
    for (const auto& c : cases) {
        const SpeechBoxLayout l = SpeechBoxPlacement(1600, c.shown, c.style, c.scale, c.vireo);
        EXPECT_EQ(l.box, c.box) << c.shown << c.style << c.scale << c.vireo;
        EXPECT_EQ(l.moveText, c.shown);
        if (c.shown) {
            // With the text hidden moveText is false and the text rectangle has no meaning, so the
            // rows leave it empty and it is not compared.
            EXPECT_EQ(l.text, c.text);
        }
        EXPECT_EQ(l.picture, c.picture);
    }
    // With the text hidden the threshold is 0: the whole box is the microphone. With it shown the
    // threshold is the width of the text, and the hand cursor begins one pixel further: 170 and
    // 171, or 70 and 71 at the larger scales.
    EXPECT_EQ(MikeAreaThreshold(false, 2.0f), 0);
    EXPECT_EQ(MikeAreaThreshold(true, 1.5f), 70);
    EXPECT_EQ(MikeAreaThreshold(true, 1.25f), 170);
    EXPECT_EQ(HandCursorFrom(1.3f), 71);
    EXPECT_EQ(HandCursorFrom(1.0f), 171);
}

TEST(SpeechBoxRules, PictureByState) {
    // Speech off wins over the state: state 2 shows mike_ing.gif, but mike_off.bmp once off is
    // true. State 3 has no picture of its own and falls back to the normal one. The two similar
    // names differ: mike_off.gif belongs to state 5, mike_off.bmp to speech being off.
    const struct {
        int state;
        bool off;
        const char* file;
    } cases[] = {{0, false, "pic/mike_normal.bmp"}, {1, false, "pic/mike_hover.bmp"},
                 {2, false, "pic/mike_ing.gif"},    {5, false, "pic/mike_off.gif"},
                 {3, false, "pic/mike_normal.bmp"}, {2, true, "pic/mike_off.bmp"},
                 {5, true, "pic/mike_off.bmp"}};
    for (const auto& c : cases)
        EXPECT_EQ(MikePictureFile(c.state, c.off), c.file) << c.state << c.off;
    // What is shown follows the recogniser and the capture.
    EXPECT_EQ(ShownMikeState(MIKE_STATE_NORMAL, true, false), MIKE_STATE_LISTENING);
    // An active recogniser turns the normal state into listening but leaves hover alone.
    EXPECT_EQ(ShownMikeState(MIKE_STATE_HOVER, true, false), MIKE_STATE_HOVER);
    EXPECT_EQ(ShownMikeState(MIKE_STATE_NORMAL, false, false), MIKE_STATE_NORMAL);
    // A lost capture outranks both the stored listening state and an active recogniser.
    EXPECT_EQ(ShownMikeState(MIKE_STATE_LISTENING, true, true), MIKE_STATE_NO_MICROPHONE);
}

TEST_F(SpeechBoxTest, MenuCommandsWriteTheSystemConfiguration) {
    MakeBox(false);
    const QStringList items = [&] {
        QStringList texts;
        for (QAction* a : box->ContextMenu()->actions())
            texts << a->text();
        return texts;
    }();
    EXPECT_EQ(items, (QStringList{"Hide the voice prompt", "Display the voice prompt",
                                  "Turn off speech recognition", "Turn on speech recognition"}));
    // The steps build on each other, so their order matters. At the third step the text is visible
    // again while Off_Speech is still 1: showing the prompt does not depend on speech being on.
    const struct {
        int id;
        const char* key;
        const char* value;
        bool textVisible;
    } steps[] = {{ID_VOICE_PROMPT_HIDE, "VoiceTipsBoxShow", "0", false},
                 {ID_SPEECH_OFF, "Off_Speech", "1", false},
                 {ID_VOICE_PROMPT_SHOW, "VoiceTipsBoxShow", "1", true},
                 {ID_SPEECH_ON, "Off_Speech", "0", true}};
    for (const auto& s : steps) {
        box->OnCommand(s.id);
        // Read back from the file after each command, so a value that reached only the globals
        // would fail here.
        EXPECT_EQ(ReadSysConfig("Quenda", s.key), s.value) << s.id;
        // isHidden is asked because the parent is never shown: isVisible would be false for the
        // answer box whatever the command did.
        EXPECT_EQ(!box->AnswerBox()->isHidden(), s.textVisible) << s.id;
    }
    EXPECT_EQ(gInfo.m_bVoiceTipsBoxShow, 1);
    EXPECT_EQ(gInfo.m_bOffSpeech, 0);
    // Hidden text: the box is the microphone alone.
    box->OnCommand(ID_VOICE_PROMPT_HIDE);
    // The 96 wide box without text, at 1350 where the table has 1490 for another company: again
    // 140 to the left.
    EXPECT_EQ(box->geometry(), QRect(1350, 20, 96, 66));
}

TEST_F(SpeechBoxTest, ScreenReadersFindTheBoxTheMicrophoneAndTheMenu) {
    MakeBox(false);
    const auto name = [](QObject* object) {
        // An object without an accessible interface gives an empty name, so the comparison fails
        // with a readable message instead of a crash.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        return a ? a->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(box), "Voice prompt box");
    EXPECT_EQ(name(box->Picture()), "Microphone");
    EXPECT_EQ(name(box->AnswerBox()), "Recognised phrase and answer");
    EXPECT_EQ(name(box->ContextMenu()), "Voice prompt menu");
    QAccessibleInterface* mike = QAccessible::queryAccessibleInterface(box->Picture());
    ASSERT_NE(mike, nullptr);
    EXPECT_EQ(mike->text(QAccessible::Description),
              "Click to start or pause speech recognition; right-click for the voice menu");
}

TEST_F(SpeechBoxTest, WithoutAMicrophoneTheClickTellsTheUser) {
    MakeBox(false);
    Click();
    // An ASSERT, because the next check reads the first prompt and must not run on an empty list.
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0],
              "Please check if the microphone connection is normal or if the configuration is correct");
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_off.gif"));
    EXPECT_FALSE(engine.IsListening());
    // A click left of the microphone does nothing.
    Click(100);
    EXPECT_EQ(prompts.Texts().size(), 1u);
}

TEST_F(SpeechBoxTest, ClicksStartAndPauseTheRecogniserAndTheBoxFollowsIt) {
    MakeBox(true);
    // Loaded after MakeBox has initialised the engine with an input; without a capture device the
    // engine refuses the grammar.
    ASSERT_EQ(engine.LoadCmdFromFile("CmdCtrl_EN_409.xml"), SR_OK);
    Click();
    EXPECT_TRUE(engine.IsListening());
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_ing.gif"));
    EXPECT_EQ(box->AnswerBox()->toPlainText(), "Clicking on the microphone can pause speech recognition");
    // A mouse leaving the box does not make it forget that it listens.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_ing.gif"));

    // A phrase is heard; the owner pauses, as after every recognition.
    input->Push(SynthesisedSpeech("Switch to classic interface", "en-us"));
    // Quiet after the phrase gives it an end. Drain and WaitIdle then let the engine finish with
    // the samples, so the event can be fetched without polling.
    input->Push(QuietNoise(800));
    input->Drain();
    engine.WaitIdle();
    SpeechEvent event;
    ASSERT_TRUE(engine.GetEvents(event));
    EXPECT_EQ(event.text, "Switch to classic interface");
    // From here the test plays the owner's part: it shows the answer, speaks it and pauses the
    // engine. The CR LF given here reads back as a single line feed.
    box->ShowAnswerText("Switch to classic interface\r\nThe classic interface comes after a restart");
    engine.Speak("The classic interface comes after a restart");
    // The pause goes straight to the engine, not through the box, which has to notice it by
    // itself; hence the wait of up to two seconds. The answer must survive this pause.
    engine.SetRecoState(0);
    ASSERT_TRUE(RunUntil([&] { return box->PictureFile().endsWith("mike_normal.bmp"); }, 2000));
    EXPECT_FALSE(box->Recognizing());
    EXPECT_EQ(box->AnswerBox()->toPlainText(),
              "Switch to classic interface\nThe classic interface comes after a restart");
    // Speech is produced by a worker, so the record is complete only after Flush.
    SpeechWorker::Instance().Flush();
    ASSERT_FALSE(sink.Heard().empty());
    EXPECT_EQ(sink.Heard().back().text, "The classic interface comes after a restart");

    // The next click starts listening again (it does not pause).
    Click();
    EXPECT_TRUE(engine.IsListening());
    Click();
    EXPECT_FALSE(engine.IsListening());
    // A pause by click replaces the text with the invitation, unlike the engine's own pause above,
    // which left the answer standing.
    EXPECT_EQ(box->AnswerBox()->toPlainText(), "Please click on the microphone to say what you want to do");
}

TEST_F(SpeechBoxTest, ALostCaptureIsSaidAndListeningGoesOnWhenItIsBack) {
    MakeBox(true);
    Click();
    ASSERT_TRUE(engine.IsListening());
    const QString lost = "The microphone or the sound server was lost. Listening goes on as soon as it is "
                         "back; after a long outage, start Quenda again.";
    // Called as the capture would report its loss. The engine stops at once, while the picture
    // follows through the event loop.
    box->OnCaptureChanged(false);
    EXPECT_FALSE(engine.IsListening());
    EXPECT_EQ(box->AnswerBox()->toPlainText(), lost);
    ASSERT_TRUE(RunUntil([&] { return box->PictureFile().endsWith("pic/mike_off.gif"); }, 2000));
    // The listening picture does not come back while it is gone, and a
    // click starts nothing; no message box either.
    RunFor(100);
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_off.gif"));
    Click();
    EXPECT_FALSE(engine.IsListening());
    // The loss is told in the box alone, unlike a click with no microphone from the start, which
    // raises a prompt.
    EXPECT_TRUE(prompts.Texts().empty());

    // Listening resumes without a click because it was on when the capture went.
    box->OnCaptureChanged(true);
    EXPECT_TRUE(engine.IsListening());
    EXPECT_EQ(box->AnswerBox()->toPlainText(), "The microphone works again; listening goes on");
    EXPECT_TRUE(RunUntil([&] { return box->PictureFile().endsWith("pic/mike_ing.gif"); }, 2000));

    // Not listening when it went: back, but still paused.
    Click();
    ASSERT_FALSE(engine.IsListening());
    // The same two calls from a paused engine: what comes back is the state at the moment of the
    // loss, so the message lacks its second half.
    box->OnCaptureChanged(false);
    box->OnCaptureChanged(true);
    EXPECT_FALSE(engine.IsListening());
    EXPECT_EQ(box->AnswerBox()->toPlainText(), "The microphone works again");
    EXPECT_TRUE(RunUntil([&] { return box->PictureFile().endsWith("pic/mike_normal.bmp"); }, 2000));

    // A lost output is said beside the answer it concerns.
    box->ShowAnswerText("Help\r\nYou can say Connect");
    // This message is added below the answer, whereas a lost microphone replaces the text.
    box->OnOutputChanged(false);
    EXPECT_EQ(box->AnswerBox()->toPlainText(),
              "Help\nYou can say Connect\nThe sound output was lost: answers are shown here but not heard.");
}

TEST_F(SpeechBoxTest, SpeechOffStopsListeningAndIgnoresClicks) {
    MakeBox(true);
    Click();
    ASSERT_TRUE(engine.IsListening());
    box->OnSpeechOff();
    EXPECT_FALSE(engine.IsListening());
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_off.bmp"));
    Click();
    EXPECT_FALSE(engine.IsListening());
    // Even an explicit request for the listening picture cannot get past speech off.
    box->SetMikePicture(MIKE_STATE_LISTENING);
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_off.bmp"));
    box->OnSpeechOn();
    // The normal picture returns, not the listening one shown before speech was turned off.
    EXPECT_TRUE(box->PictureFile().endsWith("pic/mike_normal.bmp"));
}

TEST_F(SpeechBoxTest, ScreenshotsInBothStyles) {
    MakeBox(false);
    // A picture that failed to load would still give a screenshot that saves without error, so it
    // is checked first.
    EXPECT_FALSE(box->Picture()->pixmap().isNull());
    for (int style : {0, 1}) {
        gInfo.m_nUIStyle = style;
        box->ShowAnswerText("Open file\r\nChoose the data file to open");
        // The style is only a global value; the box takes its new place and size when
        // UpdatePosition runs, so this comes before the grab.
        box->UpdatePosition(0);
        const QImage shot = box->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // grab works in device pixels and size() in logical ones, so the two agree at a device
        // pixel ratio of 1.
        EXPECT_EQ(shot.size(), box->size());
        const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/voice_prompt_box_%1.png")
                                 .arg(style == 0 ? QStringLiteral("classic") : QStringLiteral("new"));
        // save does not create folders: the screenshot folder has to exist already.
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
}
