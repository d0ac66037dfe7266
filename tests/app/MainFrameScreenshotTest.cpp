// Writes a picture of the main window after start-up into the build folder,
// so a person can look at what the offscreen tests see.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/TextLookup.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

void Shoot(const QByteArray& sysConfig, const QString& fileName, const QByteArray& languageFile = {}) {
    TempProgramFolder home;
    UseTestProgramFolder(home, sysConfig);
    if (!languageFile.isEmpty()) home.Write("english.ini", languageFile);
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    // The offscreen screen is small; show the frame as large as a common
    // maximised desktop window.
    frame->showNormal();
    frame->resize(1920, 1040);
    QApplication::processEvents();
    QImage image = frame->grab().toImage();
    const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/") + fileName;
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    EXPECT_EQ(image.width(), 1920);
    delete frame;
    theApp.ExitInstance(0);
    ClearLanguageFile();
}

TEST(MainFrameScreenshot, ClassicEnglish) {
    Shoot("[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\n", "main-window.png");
}

TEST(MainFrameScreenshot, NewUiChinese) {
    Shoot("[SystemSet]\nLanguage=2\n[Quenda]\nUIStyle=2\n", "main-window-new-ui.png");
}

// Language 0 with the shipped language file: Chinese, no placeholder.
TEST(MainFrameScreenshot, LanguageFileChinese) {
    QFile shipped(QStringLiteral(QUENDA_SOURCE_DIR "/res/english.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    Shoot("[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\n", "main-window-language-0.png", shipped.readAll());
}

} // namespace
