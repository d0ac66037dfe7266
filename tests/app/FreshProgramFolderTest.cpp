// A first start in a program folder of its own ($QUENDA_HOME) of the
// program as built: the folder gets the defaults built beside the
// executable (SysConfig.ini, english.ini, the voice command table, the
// pictures), so an empty folder starts in English; a SysConfig.ini the
// folder already holds is kept and its language holds.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/ShippedDefaults.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDockWidget>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FirstStart {
    const char* name;
    QByteArray ownSysConfig; // empty: the folder is empty
    int language;
    const char* ready;
    const char* menuList;
};

class FreshProgramFolder : public ::testing::TestWithParam<FirstStart> {};

TEST_P(FreshProgramFolder, GetsTheBuiltDefaultsAndShowsItsLanguage) {
    const FirstStart& c = GetParam();
    const QString built = QStringLiteral(QUENDA_BINARY_DIR "/");
    SetShippedDefaultsFolder(built);
    TempProgramFolder home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.Path() + "settings");
    if (!c.ownSysConfig.isEmpty()) home.Write("SysConfig.ini", c.ownSysConfig);
    PromptsRecorder prompts;
    gInfo.m_opState = 0;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(gInfo.m_nLanguage, c.language);
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(STATUS_PANE_MESSAGE), QString::fromUtf8(c.ready));
    EXPECT_EQ(frame->PaneManager().Dock(IDP_MENU_LIST)->windowTitle(), QString::fromUtf8(c.menuList));
    if (c.ownSysConfig.isEmpty())
        EXPECT_EQ(home.Read("SysConfig.ini"), ReadAll(built + "SysConfig.ini"));
    else
        EXPECT_TRUE(home.Read("SysConfig.ini").startsWith(c.ownSysConfig)) << "the folder's own file is kept";
    for (const char* name : {"VoiceConfig.csv", "pic/log.bmp", "pic/mike_normal.bmp"})
        EXPECT_EQ(home.Read(name), ReadAll(built + name)) << name;
    EXPECT_FALSE(home.Read("english.ini").isEmpty());
    EXPECT_TRUE(prompts.shown.empty());

    StopProgram();
    SetShippedDefaultsFolder(QString());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FreshProgramFolder,
    ::testing::Values(FirstStart{"Empty", QByteArray(), 1, "Ready", "Menu List"},
                      FirstStart{"OwnChineseSettings", "[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\n", 0,
                                 "准备就绪", "菜单列表"}),
    [](const ::testing::TestParamInfo<FirstStart>& info) { return std::string(info.param.name); });

} // namespace
