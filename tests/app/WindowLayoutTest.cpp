// The toolbar and the docking panes come back where the user left them at
// the last close, while start-up still shows the Menu List pane alone.

#include "app/DockPanes.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/ResourceIds.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDockWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(WindowLayout, TheLayoutSavedAtCloseIsRestoredAtTheNextStart) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    UseTestProgramFolder(home);
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->PaneManager().Dock(IDP_MENU_LIST));
    frame->addToolBar(Qt::LeftToolBarArea, frame->StandardBar());
    frame->OnSerialTrace(); // a second pane on show at close
    ASSERT_TRUE(frame->OnClose());
    StopProgram();

    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    frame = MainFrame();
    EXPECT_EQ(frame->dockWidgetArea(frame->PaneManager().Dock(IDP_MENU_LIST)), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->toolBarArea(frame->StandardBar()), Qt::LeftToolBarArea);
    for (int id : frame->PaneManager().PaneIds())
        EXPECT_EQ(frame->PaneManager().IsVisible(id), id == IDP_MENU_LIST) << id;
    StopProgram();
}

} // namespace
