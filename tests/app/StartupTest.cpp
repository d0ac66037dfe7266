/*
 * Starts and stops the whole application inside a temporary program folder and checks what it
 * leaves on disk. The tests write SysConfig.ini, call InitInstance, change the global gInfo or
 * trigger a save, then delete the main window before calling ExitInstance. Since theApp and gInfo
 * outlive a single test, each test has to end with that shutdown.
 */
#include "base/GlobalInfo.h"
#include "app/LoggerApp.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

TEST(Startup, FirstStartWritesSettingsAndCreatesLogfiles) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=1\n");
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({}));
    ASSERT_TRUE(theApp.m_pMainWnd);
    EXPECT_EQ(theApp.m_pMainWnd->windowTitle(), "Untitled - Quenda");
    EXPECT_TRUE(QDir(home.Path() + "Logfiles").exists());
    QByteArray b = home.Read("quenda.ini");
    ASSERT_EQ(b.size(), 1024);
    // The file is binary despite its ending. Byte 0 holds the port number: 3 here, 9 after the
    // change further down.
    EXPECT_EQ(b.left(12), QByteArray::fromHex("03004B00000A010100010001"));
    QByteArray folder = home.Path().toUtf8();
    EXPECT_EQ(b.mid(12, folder.size()), folder);
    // The folder is stored with its own length from byte 12 on, so the fields behind it start at
    // 12 plus its UTF-8 size.
    EXPECT_EQ(b.mid(12 + folder.size(), 10), QByteArray::fromHex("0100E803000018FCFFFF"));
    EXPECT_EQ(gInfo.m_bSkipStoredPort, 1);
    EXPECT_EQ(gInfo.m_nSlotCount, 17);

    gInfo.m_comPort = 9;
    delete theApp.m_pMainWnd;
    EXPECT_EQ(theApp.ExitInstance(0), 0);
    EXPECT_EQ(uint8_t(home.Read("quenda.ini")[0]), 9);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(Startup, ChosenDataFolderIsUsedAfterRestart) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=1\n");
    QString data = home.Path() + "data/";
    QDir().mkpath(data);
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({}));
    gInfo.m_strBaseDir = data; // as the options dialog sets it
    delete theApp.m_pMainWnd;
    theApp.ExitInstance(0);

    // Emptied so that the second start has to load the folder again instead of finding it in
    // gInfo.
    gInfo.m_strBaseDir.clear();
    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_EQ(gInfo.m_strBaseDir, data);
    EXPECT_TRUE(QDir(data + "Logfiles").exists());
    delete theApp.m_pMainWnd;
    theApp.ExitInstance(0);
}

TEST(Startup, OverlongDataFolderIsReportedAndFileKept) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=1\n");
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({}));
    QByteArray before = home.Read("quenda.ini");
    // With both slashes the path has 302 characters.
    gInfo.m_strBaseDir = "/" + QString(300, 'd') + "/";
    theApp.SaveSettingsFile();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "File Path too long,save quenda.ini Faild!");
    EXPECT_EQ(home.Read("quenda.ini"), before);
    // A short folder again, because the shutdown saves the settings too.
    gInfo.m_strBaseDir = home.Path();
    delete theApp.m_pMainWnd;
    theApp.ExitInstance(0);
}

TEST(Startup, SaveToCurrentDirWritesSameBytes) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=1\n");
    QDir().mkpath(home.Path() + "cwd");
    // The working directory belongs to the whole process, so it is put back for later tests.
    QString old = QDir::currentPath();
    QDir::setCurrent(home.Path() + "cwd");
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({}));
    theApp.SaveSettingsToCurrentDir();
    EXPECT_EQ(home.Read("cwd/quenda.ini"), home.Read("quenda.ini"));
    QDir::setCurrent(old);
    delete theApp.m_pMainWnd;
    theApp.ExitInstance(0);
}

} // namespace
