// The logo and the microphone of the started program, taken from the
// program folder at the first paint although it is not the working folder
// and the data folder is set only after the windows are made; a missing
// picture draws nothing.

#include "app/Log.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/PictureEx.h"
#include "base/GlobalInfo.h"
#include "base/ShippedDefaults.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "voice/SpeechDlg.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kMakerConfig = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\nCompanyName=Vireo\n";

// The part of a first paint of the frame that lies under widget.
QImage PaintedUnder(CMainFrame* frame, const QImage& shot, const QWidget* widget, QSize size) {
    return shot.copy(QRect(widget->mapTo(frame, QPoint(0, 0)), size)).convertToFormat(QImage::Format_RGB32);
}

QImage Picture(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Starts the program in `home` from another working folder.
class StartedElsewhere {
  public:
    explicit StartedElsewhere(const QByteArray& sysConfig) {
        UseTestProgramFolder(home, sysConfig);
        previous = QDir::currentPath();
        QDir::setCurrent(working.path());
    }
    ~StartedElsewhere() {
        StopProgram();
        QDir::setCurrent(previous);
    }
    TempProgramFolder home;
    QTemporaryDir working;
    PromptsRecorder prompts;
    QString previous;
};

TEST(ShippedPictures, TheLogoAndTheMicrophoneShowAtTheFirstPaint) {
    StartedElsewhere run(kMakerConfig);
    // The build ships its pictures as an installation does; a first start
    // copies them into the program folder.
    const QStringList copied = CopyShippedDefaults(QStringLiteral(QUENDA_BINARY_DIR), run.home.Path());
    for (const char* name : {"pic/log.bmp", "pic/mike_normal.bmp", "pic/mike_ing.gif"})
        EXPECT_TRUE(copied.contains(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    const QImage shot = frame->grab().toImage();

    const QImage logo = Picture(run.home.File("pic/log.bmp"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(frame->m_logSplash->PictureFile(), run.home.File("pic/log.bmp"));
    EXPECT_EQ(PaintedUnder(frame, shot, frame->m_logSplash->Picture(), logo.size()), logo);

    const QImage mike = Picture(run.home.File("pic/mike_normal.bmp"));
    ASSERT_FALSE(mike.isNull());
    EXPECT_EQ(frame->m_speechDlg->PictureFile(), run.home.File("pic/mike_normal.bmp"));
    EXPECT_EQ(PaintedUnder(frame, shot, frame->m_speechDlg->Picture(), mike.size()), mike);
    frame->grab().save(QStringLiteral(QUENDA_BINARY_DIR "/shipped-pictures.png"));
}

TEST(ShippedPictures, APictureChangedOnDiskIsReadAgainAndAMissingOneDrawsNothing) {
    StartedElsewhere run(kMakerConfig);
    QDir().mkpath(run.home.File("pic"));
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    CLog* panel = frame->m_logSplash;
    const QImage before = frame->grab().toImage();
    EXPECT_TRUE(panel->PictureFile().isEmpty());
    EXPECT_FALSE(panel->Picture()->IsLoaded());

    // No pale box: what lies under the logo panel and under the voice box
    // (its text box hidden) is painted as without them.
    CSpeechDlg* box = frame->m_speechDlg;
    EXPECT_TRUE(box->PictureFile().isEmpty());
    ASSERT_FALSE(box->AnswerBox()->isVisible());
    for (QWidget* part : {static_cast<QWidget*>(panel), static_cast<QWidget*>(box)}) {
        part->hide();
        const QImage without = frame->grab().toImage();
        part->show();
        const QRect area(part->mapTo(frame, QPoint(0, 0)), part->size());
        EXPECT_EQ(before.copy(area), without.copy(area)) << part->objectName().toStdString();
    }

    // A logo put into the folder later shows at the next paint; a changed
    // one is read again.
    QImage red(96, 66, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(run.home.File("pic/log.bmp")));
    EXPECT_EQ(PaintedUnder(frame, frame->grab().toImage(), panel->Picture(), red.size()), red);
    QImage blue(96, 66, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(run.home.File("pic/log.bmp")));
    // A new time stamp even within the file system's clock resolution.
    QFile file(run.home.File("pic/log.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(PaintedUnder(frame, frame->grab().toImage(), panel->Picture(), blue.size()), blue);
}

} // namespace
