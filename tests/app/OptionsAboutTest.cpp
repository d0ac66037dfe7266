// The options dialog through the started program (enable rules, the round
// trip into the settings file, the folder button, the typed management
// password), the about box's parts for each company text, the picture
// control and the logo panel's place.

#include "app/AboutDlg.h"
#include "app/GraphSetupDlg.h"
#include "app/GraphSetupRules.h"
#include "app/LogoLayout.h"
#include "app/MsgDlg.h"
#include "app/PictureEx.h"
#include "app/TranslateDialog.h"
#include "base/Secrets.h"
#include "base/SettingsFile.h"
#include "base/TextLookup.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Plays the user against the real dialogs and checks the rules, picture code and logo placement
// directly. A script is queued in PromptsRecorder before the command that opens a dialog; it finds
// controls by number through WithId, acts on them, and its return value ends the dialog. WithId
// gives null for an unknown id, and callers use the result unchecked. StartedApp starts the
// program in a temporary folder and stops it again. gInfo and Secrets are shared by all tests, so
// changed values must be put back.
template <typename W> W* WithId(QWidget* dialog, int id) {
    for (W* w : dialog->findChildren<W*>())
        if (ControlId(w) == id) return w;
    return nullptr;
}

// The click runs the dialog's own OK handling before it returns. If OK is refused the dialog stays
// open and result() is still 0, the same number as Rejected.
int ClickOk(QDialog* d) {
    WithId<QPushButton>(d, IDOK)->click();
    return d->result();
}

// Members are built before the constructor body and destroyed after the destructor body, so the
// folder and the recorder exist during both start and stop.
class StartedApp {
  public:
    StartedApp() {
        // The folder has to be ready before InitInstance, which starts the program in it.
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
    }
    ~StartedApp() {
        // The serial and type live in the global gInfo; left set, they would lock options in the
        // next test.
        std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
        gInfo.m_deviceType = 0;
        StopProgram();
    }
    CMainFrame* Frame() const { return MainFrame(); }
    TempProgramFolder home;
    PromptsRecorder prompts;
    // A constructor cannot return a result, so tests assert this before they use the frame.
    bool started = false;
};

TEST(GraphSetupRules, WhichOptionsMayChange) {
    struct Case {
        const char* serial;
        int type;
        bool connected;
        bool options;
        bool dewPoint;
    } cases[] = {
        {"", 5, false, true, true},
        {"", 0, true, true, false},
        {"AB12345678", 5, true, false, false},
        {"AB12345678", 21569, false, false, false},
        {"XK247-0001", 0, false, false, false},
        {"VIREOS0001", 0, false, false, false},
        {"AB12345678", 2, false, true, true},
    };
    // Serial and type count together: type 5 leaves the options open with an empty serial but
    // locks them with AB12345678, and the same serial with type 2 opens them again. XK247-0001 and
    // VIREOS0001 are locked even with type 0. The connection matters only for the dew point: the
    // second row has its options open but its dew point locked.
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayOptionsChangeable(c.serial, c.type), c.options) << c.serial << ' ' << c.type;
        EXPECT_EQ(DewPointOptionChangeable(c.connected, c.serial, c.type), c.dewPoint) << c.serial;
    }
    float upper = 1, lower = 0;
    // A decimal comma and a leading space are accepted: "50,5" gives 50.5 and " -10" gives -10.
    EXPECT_TRUE(ParseYAxisLimits("50,5", " -10", upper, lower));
    EXPECT_FLOAT_EQ(upper, 50.5f);
    EXPECT_FLOAT_EQ(lower, -10.0f);
    // Refused in turn: equal limits, text that is no number, an upper value below the lower one,
    // an empty field and infinity.
    for (auto [u, l] : {std::pair{"10", "10"}, {"abc", "0"}, {"5", "9"}, {"", "1"}, {"inf", "0"}})
        EXPECT_FALSE(ParseYAxisLimits(u, l, upper, lower)) << u << ' ' << l;
    // A refused pair leaves the outputs alone, so upper is still 50.5 from the first call.
    EXPECT_FLOAT_EQ(upper, 50.5f);
}

TEST(OptionsDialog, ALoggerThatFixesItsDisplayDisablesTheOptionsAndOkKeepsThem) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    std::strcpy(gInfo.m_deviceSN, "AB12345678");
    gInfo.m_deviceType = 5;
    app.Frame()->m_bConnected = 1;
    // One option on and one off, so an OK that set or cleared every disabled box would be noticed.
    gInfo.m_bShowDewPoint = 1;
    gInfo.m_bExcelComma = 0;
    app.prompts.dialogScripts.push_back([](QDialog* d) {
        for (int id : {1043, 1044, 1045, 1046, 1079})
            EXPECT_FALSE(WithId<QCheckBox>(d, id)->isEnabled()) << id;
        EXPECT_EQ(d->windowTitle(), "System");
        return ClickOk(d);
    });
    // Returns only after the dialog has closed, so the script must be queued first and the values
    // can be checked straight after.
    app.Frame()->RunCommand(ID_OPTIONS);
    app.Frame()->m_bConnected = 0;
    EXPECT_EQ(gInfo.m_bShowDewPoint, 1);
    EXPECT_EQ(gInfo.m_bExcelComma, 0);

    // Without a logger every box may change.
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    // The type is still 5 here; with the serial emptied it no longer locks anything, as in the
    // first row of the rules table.
    app.prompts.dialogScripts.push_back([](QDialog* d) {
        for (int id : {1043, 1044, 1045, 1046, 1079})
            EXPECT_TRUE(WithId<QCheckBox>(d, id)->isEnabled()) << id;
        return int(QDialog::Rejected);
    });
    app.Frame()->RunCommand(ID_OPTIONS);
}

TEST(OptionsDialog, OkWritesTheOptionsAndTheFixedAxisIntoTheSettingsFile) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    // All three start at 0, so the 1s read back later can only come from this dialog.
    gInfo.m_bShowHighLowLines = 0;
    gInfo.m_bExcelComma = 0;
    gInfo.m_bYAxisFixed = 0;
    app.prompts.dialogScripts.push_back([](QDialog* d) {
        WithId<QCheckBox>(d, 1045)->setChecked(true);
        WithId<QCheckBox>(d, 1079)->setChecked(true);
        WithId<QCheckBox>(d, 1109)->setChecked(true);
        WithId<QLineEdit>(d, 1019)->setText("5");
        WithId<QLineEdit>(d, 1020)->setText("40"); // not above the lower value
        EXPECT_EQ(ClickOk(d), 0);                  // refused, the dialog stays
        WithId<QLineEdit>(d, 1019)->setText("80.5");
        WithId<QLineEdit>(d, 1020)->setText("-20");
        return ClickOk(d);
    });
    app.Frame()->RunCommand(ID_OPTIONS);
    // Exactly one message: the first OK (5 above, 40 below) was refused, the second (80.5 and -20)
    // passed silently.
    EXPECT_EQ(app.prompts.Texts(),
              std::vector<QString>{"The Y-axis upper value must be a number above the lower value."});
    const SettingsRecord saved = DecodeSettingsFile(app.home.Read("quenda.ini"));
    EXPECT_EQ(saved.showHighLowLines, 1);
    EXPECT_EQ(saved.excelComma, 1);
    EXPECT_EQ(saved.yAxisFixed, 1);
    EXPECT_FLOAT_EQ(saved.yUpper, 80.5f);
    EXPECT_FLOAT_EQ(saved.yLower, -20.0f);

    // Cancel hands nothing back, but a folder chosen before stays.
    const QString folder = app.home.File("elsewhere");
    QDir().mkpath(folder);
    // Answers the folder chooser that the click on button 1000 opens.
    app.prompts.chosenPaths.push_back(folder);
    app.prompts.dialogScripts.push_back([](QDialog* d) {
        WithId<QCheckBox>(d, 1045)->setChecked(false);
        WithId<QPushButton>(d, 1000)->click();
        return int(QDialog::Rejected);
    });
    app.Frame()->RunCommand(ID_OPTIONS);
    // The script cleared box 1045, yet the value is still 1 because Cancel dropped the change.
    EXPECT_EQ(gInfo.m_bShowHighLowLines, 1);
    // The folder is taken over at the moment it is chosen, with a slash added, and gets its
    // Logfiles subfolder.
    EXPECT_EQ(gInfo.m_strBaseDir, folder + "/");
    EXPECT_TRUE(QDir(folder + "/Logfiles").exists());
}

TEST(OptionsDialog, TheTypedManagementPasswordOpensTheGateOnlyWhenItMatches) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "lab-42"));
    // The typed password is kept outside the dialog, so one from an earlier test could already
    // match.
    Secrets::SetTypedManagementPassword("");
    auto typed = [&](const QString& text) {
        // The text is captured by value, so the script does not depend on the caller's string.
        app.prompts.dialogScripts.push_back([text](QDialog* d) {
            auto* edit = d->findChild<QLineEdit*>("ManagementPassword");
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(edit->text().isEmpty()); // never shown again
            edit->setText(text);
            return ClickOk(d);
        });
        app.Frame()->RunCommand(ID_OPTIONS);
    };
    typed("wrong");
    EXPECT_FALSE(Secrets::ManagementGateOpen());
    typed("lab-42");
    EXPECT_TRUE(Secrets::ManagementGateOpen());
    typed(""); // an empty field closes the gate again
    EXPECT_FALSE(Secrets::ManagementGateOpen());
    // The right password is typed once more so that the settings file is searched after a matching
    // entry, not after an empty one.
    typed("lab-42");
    EXPECT_TRUE(Secrets::ManagementGateOpen());
    // Nothing of it is kept in the settings file.
    EXPECT_FALSE(app.home.Read("quenda.ini").contains("lab-42"));
    // Both the typed and the stored password outlive StartedApp, so both are emptied for later
    // tests.
    Secrets::SetTypedManagementPassword("");
    Secrets::Store(Secrets::kManagement, "");
}

// Every text of the options dialog shows whole, in English and in Chinese,
// with the fonts of 100 % to 200 % scaling: the dialog is laid out.
TEST(OptionsDialog, EveryTextFitsInBothLanguagesAtEveryScale) {
    for (const char* language : {"1", "0"}) {
        TempProgramFolder home;
        PromptsRecorder prompts;
        // Language 1 is English and 0 is Chinese. The settings and the language file must be in
        // place before InitInstance.
        UseTestProgramFolder(home,
                             QByteArray("[SystemSet]\nLanguage=") + language + "\n[Quenda]\nUIStyle=0\n");
        // The shipped language file is used, so the lengths measured are those of the real texts.
        QFile shipped(QStringLiteral(QUENDA_SOURCE_DIR "/res/english.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        home.Write("english.ini", shipped.readAll());
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        for (double scale : {1.0, 1.25, 1.5, 2.0}) {
            // A new dialog for each scale, with its font set before it opens. Scaling is imitated
            // by the font size alone: 2.0 turns 9 points into 18.
            CGraphSetupDlg dlg(MainFrame());
            QFont font = dlg.font();
            font.setPointSizeF(font.pointSizeF() * scale);
            dlg.setFont(font);
            prompts.dialogScripts.push_back([&](QDialog* d) {
                d->show();
                // Proves that the language switch worked; otherwise both passes might measure the
                // same texts.
                const QString deleteBox = WithId<QCheckBox>(d, 1046)->text();
                EXPECT_EQ(deleteBox, *language == '1' ? QStringLiteral("Show Delete dialogue after SYNC")
                                                      : QString::fromUtf8("同步后显示删除对话框"));
                for (QWidget* w : d->findChildren<QWidget*>()) {
                    QString text;
                    // At most one of the three casts fits a widget. Other kinds leave the text
                    // empty and are skipped.
                    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
                    if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
                    if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
                    if (text.isEmpty()) continue;
                    const std::string what = text.toStdString() + " at " + std::to_string(scale);
                    EXPECT_GE(w->width(), w->sizeHint().width()) << what;
                    EXPECT_GE(w->height(), w->sizeHint().height()) << what;
                    // Controls can sit inside a group box, so the position is converted to dialog
                    // coordinates before the whole rectangle is compared.
                    EXPECT_TRUE(d->rect().contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size()))) << what;
                }
                // For a person to look at.
                if (scale == 1.5)
                    d->grab().save(QStringLiteral(QUENDA_BINARY_DIR "/options-dialog-language-%1.png")
                                       .arg(QLatin1String(language)));
                return int(QDialog::Rejected);
            });
            dlg.DoModal();
        }
        // Each pass starts the program anew, so the old one is stopped and its language file
        // dropped first.
        StopProgram();
        ClearLanguageFile();
    }
}

TEST(AboutBox, TheMakersPartsShowOnlyForTheMakersCompanyText) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    gInfo.m_strCompanyName = "";
    app.prompts.dialogScripts.push_back([](QDialog* d) {
        auto* about = static_cast<CAboutDlg*>(d);
        EXPECT_EQ(about->m_version->text(), "Quenda V2.17.100.283 R381");
        // Empty rectangles contain no point, so a click cannot open a link.
        EXPECT_TRUE(about->m_rcWebLink.isEmpty());
        EXPECT_TRUE(about->m_rcMailLink.isEmpty());
        // isVisibleTo tells whether a control would show once the dialog does; isVisible would
        // also be false merely because the dialog is not on screen.
        for (int id : {1082, 1083, 1084, 1085, 1086, 1131, 1132, 1080, 1081, 1171})
            EXPECT_FALSE(WithId<QWidget>(d, id)->isVisibleTo(d)) << id;
        return int(QDialog::Accepted);
    });
    app.Frame()->RunCommand(ID_APP_ABOUT);

    // The maker's text with the English interface: lines, links, QR picture.
    gInfo.m_strCompanyName = "Vireo";
    gInfo.m_strLanguageText = "1";
    gInfo.m_fScale = 1.0f;
    // The picture is written before the dialog is built; its 30 x 30 size is recognised again
    // below.
    QDir().mkpath(gInfo.m_strBaseDir + "pic");
    QImage qr(30, 30, QImage::Format_RGB32);
    qr.fill(Qt::black);
    ASSERT_TRUE(qr.save(gInfo.m_strBaseDir + "pic/vireo_video_QR_code.bmp"));
    // Built here instead of through ID_APP_ABOUT, so that the test can replace m_openUrl before
    // the dialog opens.
    CAboutDlg about(app.Frame());
    std::vector<QUrl> opened;
    // Collects the links instead of handing them to the desktop.
    about.m_openUrl = [&](const QUrl& url) { opened.push_back(url); };
    app.prompts.dialogScripts.push_back([&](QDialog* d) {
        for (int id : {1082, 1083, 1084, 1085, 1086, 1131, 1132, 1080, 1081})
            EXPECT_TRUE(WithId<QWidget>(d, id)->isVisibleTo(d)) << id;
        EXPECT_EQ(about.m_picQr->PictureSize(), QSize(30, 30));
        const QPoint web = about.m_rcWebLink.center(), mail = about.m_rcMailLink.center();
        // The point (1, 1) lies outside both links, so three presses must give just two URLs, web
        // before mail.
        for (QPoint at : {web, mail, QPoint(1, 1)}) {
            QMouseEvent press(QEvent::MouseButtonPress, at, d->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &press);
        }
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(opened, (std::vector<QUrl>{CAboutDlg::WebLink(), CAboutDlg::MailLink()}));
    EXPECT_EQ(CAboutDlg::MailLink().scheme(), "mailto");
    // StartedApp does not reset the company name, and later tests would see the maker's parts.
    gInfo.m_strCompanyName = "";
}

// A 1 x 1 GIF of `frames` frames with the given delays (hundredths).
QByteArray Gif(std::initializer_list<int> delays) {
    // The lengths are given because the data holds zero bytes; without them the array would end at
    // the first one.
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    gif += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    int colour = 0;
    for (int delay : delays) {
        // The delay is stored low byte first: 5 becomes 5, 0 and 300 becomes 44, 1.
        gif += QByteArray("\x21\xf9\x04\x00", 4) + char(delay & 0xff) + char(delay >> 8) +
               QByteArray("\x00\x00", 2);
        gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        // Even and odd frames get different data, so neighbouring frames are not the same picture.
        gif += colour++ % 2 ? QByteArray("\x02\x02\x4c\x01\x00", 5) : QByteArray("\x02\x02\x44\x01\x00", 5);
    }
    return gif + ';';
}

TEST(PictureControl, StillPicturesAndAnimations) {
    PromptsRecorder prompts;
    // Delays are in hundredths of a second: 5 gives 50 ms, but 3 is raised to 100 ms instead of
    // 30.
    EXPECT_EQ(FrameWaitMs(3), 100);
    EXPECT_EQ(FrameWaitMs(5), 50);
    EXPECT_EQ(FrameWaitMs(-1), 100); // a frame without a delay never stops the animation

    CPictureEx picture;
    EXPECT_FALSE(picture.ShowPicture()); // nothing loaded
    QImage still(20, 10, QImage::Format_RGB32);
    still.fill(Qt::red);
    QByteArray png;
    // Encoded in memory, so the test needs no picture file.
    QBuffer buffer(&png);
    still.save(&buffer, "PNG");
    ASSERT_TRUE(picture.LoadFromMemory(png));
    EXPECT_EQ(picture.size(), QSize(20, 10));
    EXPECT_TRUE(picture.ShowPicture());
    EXPECT_FALSE(picture.IsPlaying());

    ASSERT_TRUE(picture.LoadFromMemory(Gif({5})));
    EXPECT_TRUE(picture.ShowPicture()); // a single frame is a still picture
    EXPECT_FALSE(picture.IsPlaying());

    ASSERT_TRUE(picture.LoadFromMemory(Gif({5, 5})));
    EXPECT_EQ(picture.FrameCount(), 2);
    // For an animation false does not mean failure, so a caller has to ask IsPlaying to tell the
    // two apart.
    EXPECT_FALSE(picture.ShowPicture()); // false although it plays
    EXPECT_TRUE(picture.IsPlaying());
    EXPECT_EQ(picture.CurrentWaitMs(), 50);
    // Frames advance only while events are processed, which RunUntil does. At 50 ms a frame, the
    // limit of 2000 ms leaves room for 40 waits.
    EXPECT_TRUE(RunUntil([&] { return picture.CurrentFrame() == 1; }, 2000));
    EXPECT_TRUE(RunUntil([&] { return picture.CurrentFrame() == 0; }, 2000)); // loops

    // Loading another picture stops the animation first.
    ASSERT_TRUE(picture.LoadFromMemory(png));
    EXPECT_FALSE(picture.IsPlaying());
    // A failed load also drops the picture shown before, so nothing is loaded afterwards.
    EXPECT_FALSE(picture.LoadFromMemory("no picture"));
    EXPECT_FALSE(picture.IsLoaded());
}

TEST(LogoPanel, PlacedByCompanyStyleAndScale) {
    struct Case {
        const char* company;
        int style;
        double scale;
        QRect panel;
        QRect picture;
    } cases[] = {
        {"", 0, 1.0, {-165, 0, 0, 0}, {0, 0, 96, 66}},
        {"Vireo", 0, 1.6, {835, 45, 145, 80}, {0, 10, 96, 66}},
        {"Vireo", 0, 1.25, {835, 20, 145, 78}, {0, 10, 96, 66}},
        {"Vireo", 0, 1.0, {835, 20, 145, 66}, {0, 0, 96, 66}},
        {"Vireo", 1, 1.5, {835, 0, 145, 78}, {0, 10, 96, 66}},
        {"Vireo", 2, 1.1, {835, 0, 145, 70}, {0, 10, 96, 66}},
    };
    for (const Case& c : cases) {
        // With 1000 as the last argument the panel starts at 835, which is 1000 - 165, and its
        // width of 145 ends it at 980. An empty company text puts it at -165 with no size, out of
        // view. In style 0 the top moves from 20 to 45 at scale 1.6, while the rows for styles 1
        // and 2 keep it at 0. The picture sits 10 lower in each Vireo row except the one at scale
        // 1.0.
        const LogoPlacement at = PlaceLogo(c.company, c.style, c.scale, 1000);
        EXPECT_EQ(at.panel, c.panel) << c.company << c.style << c.scale;
        EXPECT_EQ(at.picture, c.picture) << c.company << c.style << c.scale;
    }
}

} // namespace
