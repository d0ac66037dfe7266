// Writes a picture of the main window after start-up into the build folder,
// so a person can look at what the offscreen tests see.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

void Shoot(const QByteArray& sysConfig, const QString& fileName) {
    TempProgramFolder home;
    UseTestProgramFolder(home, sysConfig);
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
}

TEST(MainFrameScreenshot, ClassicEnglish) {
    Shoot("[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\n", "main-window.png");
}

TEST(MainFrameScreenshot, NewUiChinese) {
    Shoot("[SystemSet]\nLanguage=2\n[Quenda]\nUIStyle=2\n", "main-window-new-ui.png");
}

} // namespace
