// The real application object started against a temporary program folder:
// what the user sees after start-up, the command bars for every language and
// UI style, the docking panes and closing.

#include "app/MainFrame.h"
#include "app/CommandBarLayout.h"
#include "app/LoggerApp.h"
#include "app/MsgDlg.h"
#include "app/StatusBar.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "setup/CommProgressDlg.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// A started program; closing or ending it runs the real shut-down.
class StartedApp {
  public:
    // The folder and its SysConfig.ini have to be in place before InitInstance runs. The result is
    // kept in started rather than asserted here, because a fatal gtest assertion returns from its
    // function and cannot be used in a constructor; each test checks it instead.
    explicit StartedApp(const QByteArray& sysConfig) {
        UseTestProgramFolder(home, sysConfig);
        // gInfo is global and outlives a single test, so a state left by an earlier one must not
        // reach this start.
        gInfo.m_opState = 0;
        started = theApp.InitInstance({"quenda"});
    }
    // The state goes back to 0 first, because a frame refuses to close while it is 4 and the
    // shut-down would then stop at a message box. The body runs before the members are destroyed,
    // so the folder and the prompt recorder still exist while the program ends.
    ~StartedApp() {
        gInfo.m_opState = 0;
        StopProgram();
    }
    // Asks for the current frame at each call instead of keeping a pointer, so a test gets null,
    // not a dangling pointer, once the frame has been deleted.
    CMainFrame* Frame() const { return MainFrame(); }
    // Lets a closed frame finish its deferred deletion.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are built in this order before the constructor body, so prompts is already recording
    // when InitInstance runs, and home is destroyed last.
    TempProgramFolder home;
    PromptsRecorder prompts;
    bool started = false;
};

const QByteArray kEnglish = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\n";
const QByteArray kChinese = "[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\n";

TEST(MainFrame, StartsMaximisedWithOnlyTheMenuList) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    auto& panes = frame->PaneManager();
    ASSERT_EQ(panes.PaneIds().size(), 19u);
    // Each pane has its dock from start-up on, but the window inside is built only when the pane
    // is first shown. A count of 0 therefore proves that a hidden pane cost nothing.
    for (int id : panes.PaneIds()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(panes.Dock(id)->isVisible(), id == IDP_MENU_LIST);
        // Only the shown pane has its window.
        EXPECT_EQ(panes.WindowCreations(id), id == IDP_MENU_LIST ? 1 : 0);
    }
    EXPECT_EQ(panes.Dock(IDP_MENU_LIST)->windowTitle(), "Menu List");
    EXPECT_EQ(frame->dockWidgetArea(panes.Dock(IDP_MENU_LIST)), Qt::LeftDockWidgetArea);
    // This pane is still hidden, yet its dock already has its area, so a later ShowPane opens it
    // at the bottom.
    EXPECT_EQ(frame->dockWidgetArea(panes.Dock(IDP_SERIAL_TRACE)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    EXPECT_EQ(gInfo.m_nFileOpenState, FILE_STATE_FRAME);
    EXPECT_TRUE(app.prompts.shown.empty());
}

TEST(MainFrame, StatusBarTextsWidthsAndChannelColours) {
    StartedApp app("[SystemSet]\nLanguage=1\n[Quenda]\nCompanyName=Acme Loggers\n");
    ASSERT_TRUE(app.started);
    CFrameStatusBar* bar = app.Frame()->StatusBarPanes();
    ASSERT_EQ(bar->PaneCount(), 20);
    EXPECT_EQ(bar->PaneText(STATUS_PANE_MESSAGE), "Ready");
    EXPECT_EQ(bar->PaneText(STATUS_PANE_LOGO), "Acme Loggers");
    EXPECT_EQ(bar->PaneText(STATUS_PANE_TIME), "");
    EXPECT_EQ(bar->Pane(STATUS_PANE_TIME)->frameShape(), QFrame::NoFrame);
    // One entry for each of the 20 panes. The sixteen equal widths of 87 are as many as the
    // channel panes, which run from STATUS_PANE_CH1 to STATUS_PANE_CH1 + 15.
    const int widths[] = {10, 12, 150, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 87, 138};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bar->PaneWidth(i), widths[i]) << i;
    // PaneWidth gives the bar's own figure; this asks the widget itself, so the layout must really
    // have granted the 87 pixels.
    EXPECT_EQ(bar->Pane(STATUS_PANE_CH1 + 4)->width(), 87);
    EXPECT_EQ(bar->PaneTextColor(STATUS_PANE_CH1), QColor(255, 0, 0));
    EXPECT_EQ(bar->PaneTextColor(STATUS_PANE_CH1 + 1), QColor(0, 0, 255)); // as its curve
    EXPECT_EQ(bar->PaneTextColor(STATUS_PANE_CH1 + 15), QColor(94, 100, 180));
    EXPECT_EQ(bar->Pane(STATUS_PANE_CH1 + 8)->objectName(), "status_1162");
}

TEST(MainFrame, ChineseStatusBarAndBrandText) {
    StartedApp app(kChinese);
    ASSERT_TRUE(app.started);
    CFrameStatusBar* bar = app.Frame()->StatusBarPanes();
    EXPECT_EQ(bar->PaneText(STATUS_PANE_MESSAGE), QString::fromUtf8("准备就绪"));
    // kChinese sets no CompanyName, so the logo pane falls back to the brand text, here the one
    // for language 0.
    EXPECT_EQ(bar->PaneText(STATUS_PANE_LOGO), BrandText(QString(), 0));
    EXPECT_NE(BrandText(QString(), 1), BrandText(QString(), 2));
}

// Flattens a toolbar into the command ids of its buttons, with 0 for a separator, so that order
// and grouping can be compared in one step.
std::vector<int> ToolbarIds(QToolBar* bar) {
    std::vector<int> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

// The first two fields go into SysConfig.ini; the other three are what the started frame must then
// show.
struct BarCase {
    int language;
    int uiStyle;
    int toolbar;
    bool menuBar;
    bool preview;
};

TEST(MainFrame, CommandBarsFollowLanguageAndUiStyle) {
    // Language 2 shares toolbar 296 with language 0 in style 0. The last case has a style outside
    // 0 to 2: it gets toolbar 128 like style 0, but no menu bar, so the menu bar cannot be derived
    // from the toolbar number.
    const BarCase cases[] = {
        {1, 0, 128, true, false}, {1, 1, 298, false, false}, {1, 2, 301, false, true},
        {0, 0, 296, true, false}, {0, 1, 299, false, false}, {0, 2, 300, false, true},
        {2, 0, 296, true, false}, {1, 7, 128, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " style " << c.uiStyle);
        // Lives for one turn of the loop: the program is shut down completely before the next case
        // starts it with another configuration.
        StartedApp app(QString("[SystemSet]\nLanguage=%1\n[Quenda]\nUIStyle=%2\n")
                           .arg(c.language)
                           .arg(c.uiStyle)
                           .toUtf8());
        ASSERT_TRUE(app.started);
        CMainFrame* frame = app.Frame();
        EXPECT_EQ(frame->ToolbarResource(), c.toolbar);
        QToolBar* bar = frame->StandardBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->windowTitle(), "Standard");
        std::vector<int> expected = {57601, 57604, 57607};
        // The extra button belongs to the first group, so it must be added before the loop below
        // appends the separator and the rest.
        if (c.preview) expected.push_back(57609);
        for (int id : {0,     32771, 32772, 32849, 32842, 32843, 32841, 32847, 0, 32807,
                       32782, 32833, 0,     32827, 0,     32819, 32826, 32820, 0, 57664})
            expected.push_back(id);
        EXPECT_EQ(ToolbarIds(bar), expected);
        EXPECT_EQ(frame->findChild<QMenuBar*>() != nullptr && frame->menuWidget() != nullptr, c.menuBar);
        // The size follows the toolbar, not the style: style 7 with toolbar 128 has buttons of 32,
        // while 298 to 301 have 43.
        const int side = c.toolbar == 128 || c.toolbar == 296 ? 32 : 43;
        QWidget* button = bar->widgetForAction(bar->actions().first());
        EXPECT_EQ(button->width(), side);
        // Every button has its own picture.
        for (QAction* a : bar->actions())
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
            }
        // Shortcuts work in every style.
        EXPECT_EQ(frame->Commands().Action(ID_FILE_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
        EXPECT_EQ(frame->Commands().Action(ID_HELP_TOOLBAR)->shortcuts().size(), 2);
    }
}

TEST(MainFrame, MenuCaptionsComeFromTheLanguageFile) {
    StartedApp app(kChinese);
    ASSERT_TRUE(app.started);
    QMenuBar* bar = qobject_cast<QMenuBar*>(app.Frame()->menuWidget());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 6);
    // The key is missing from the language file, so the built-in caption is shown with the
    // placeholder behind it.
    EXPECT_EQ(bar->actions()[0]->text(), QString::fromUtf8("文件(&F)") + " *************");
    // A missing caption was written back for the translator under its id.
    QByteArray lang = app.home.Read("english.ini");
    EXPECT_TRUE(lang.contains("[QuendaMainFrm]"));
    EXPECT_TRUE(lang.contains("57601="));

    // With the caption in the file, the next translation uses it.
    app.home.Write("english.ini", "[QuendaMainFrm]\n57601=Open a file\n59901=Files\n");
    // The file was rewritten without going through IniFile, so its cached content has to be
    // dropped or the translation could still see the old captions.
    IniFile::ClearCache();
    app.Frame()->TranslateMenuBar();
    EXPECT_EQ(app.Frame()->Commands().Action(ID_FILE_OPEN)->text(), "Open a file");
    EXPECT_EQ(bar->actions()[0]->text(), "Files");
}

TEST(MainFrame, PaneShownTwiceCreatesItsWindowOnce) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    auto& panes = frame->PaneManager();
    int built = 0;
    // Must be set before the first ShowPane, which is when the window is built. The counter sees
    // each call of the factory, independently of the pane manager's own WindowCreations.
    panes.SetFactory(IDP_SETUP_K792, [&built](QWidget* parent) {
        ++built;
        return new QLabel("K792", parent);
    });
    frame->ShowPane(IDP_SETUP_K792);
    QWidget* first = panes.Window(IDP_SETUP_K792);
    // Closing only hides the dock. The window stays in it, which is why the second ShowPane must
    // bring back the same pointer.
    frame->ClosePane(IDP_SETUP_K792);
    EXPECT_FALSE(panes.Dock(IDP_SETUP_K792)->isVisible());
    frame->ShowPane(IDP_SETUP_K792);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(panes.WindowCreations(IDP_SETUP_K792), 1);
    EXPECT_EQ(panes.Window(IDP_SETUP_K792), first);
    EXPECT_EQ(panes.Dock(IDP_SETUP_K792)->widget(), first);
    EXPECT_EQ(panes.Dock(IDP_SETUP_K792)->windowTitle(), "Data Logger Setup");
    EXPECT_TRUE(panes.Dock(IDP_SETUP_K792)->isVisible());

    // A pane without a subsystem window shows empty; an unknown id is ignored.
    frame->ShowPane(IDP_SETUP_VR263);
    EXPECT_NE(panes.Window(IDP_SETUP_VR263), nullptr);
    EXPECT_EQ(panes.Dock(IDP_SETUP_VR263)->windowTitle(), "Setup (VR263 V1.0)");
    frame->ShowPane(278);
    EXPECT_EQ(panes.Dock(278), nullptr);
}

TEST(MainFrame, FileListAfterOperationShowsTheTracePaneWhenTracing) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    frame->ShowPane(IDP_DATA_LIST);
    // Starts from values that differ from the expected ones: the data list is open and the current
    // pane is 1, so the 0 checked below must come from the call.
    gInfo.m_nCurrentPane = 1;
    gInfo.LOGNUM = 5;
    frame->m_bTraceOn = 1;
    frame->ShowFileListAfterOperation();
    auto& panes = frame->PaneManager();
    EXPECT_FALSE(panes.IsVisible(IDP_DATA_LIST));
    EXPECT_TRUE(panes.IsVisible(IDP_SERIAL_TRACE));
    EXPECT_TRUE(panes.IsVisible(IDP_MENU_LIST));
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    // LOGNUM was set to 5, and the mark lies one past it.
    EXPECT_EQ(gInfo.m_nLoadedMark, 6u);
    // LOGNUM is global and would otherwise carry over into the next test.
    frame->m_bTraceOn = 0;
    gInfo.LOGNUM = 0;
}

struct CloseCase {
    QByteArray sysConfig;
    QString text;
};

TEST(MainFrame, ClosingDuringRealtimeSamplingIsRefused) {
    const CloseCase cases[] = {
        {kEnglish, "Quenda is reading data in realtiem mode, please stop it, and then exit the program."},
        {kChinese, QString::fromUtf8("记录仪正在实时采集数据，请先停止实时数据采集，然后再退出程序！")},
    };
    for (const auto& c : cases) {
        StartedApp app(c.sysConfig);
        ASSERT_TRUE(app.started);
        CMainFrame* frame = app.Frame();
        QString shown;
        // The script has to be queued before close(), which runs the message box modally. It
        // stands in for the user: it notes the text and accepts.
        app.prompts.dialogScripts.push_back([&shown](QDialog* d) {
            auto* msg = qobject_cast<CMsgDlg*>(d);
            if (msg) shown = msg->ShownText();
            return int(QDialog::Accepted);
        });
        gInfo.m_opState = 4;
        RestartProgram(); // as the UI style switch asks before it closes
        EXPECT_FALSE(frame->close());
        // A refused close must also drop the restart request; if it stayed, a later ordinary exit
        // would start the program again.
        EXPECT_FALSE(theApp.RestartRequested());
        // Had the refused close still scheduled the frame for deletion, it would be deleted here,
        // so the next check would notice.
        StartedApp::FlushDeletes();
        ASSERT_EQ(MainFrame(), frame);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(app.prompts.dialogsRun, std::vector<QString>{"QuendaMsgDlg"});
        EXPECT_EQ(shown, c.text);
        // The layout is saved only by a close that goes through. The check needs settings that do
        // not hold this key when the case starts.
        EXPECT_FALSE(QSettings().contains("NormalLayout/Geometry"));
    }
}

TEST(MainFrame, NormalCloseWritesSettingsFileAndWindowState) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    // Start-up has already written the file, so this copy is the baseline for the comparison after
    // closing.
    const QByteArray atStart = app.home.Read("quenda.ini");
    ASSERT_EQ(atStart.size(), 1024);
    gInfo.m_comPort = 7;
    EXPECT_TRUE(app.Frame()->close());
    // close() only schedules the deletion. The frame is destroyed here, so the file must not be
    // read earlier.
    StartedApp::FlushDeletes();
    EXPECT_EQ(MainFrame(), nullptr);
    // The frame's destruction wrote the settings file.
    QByteArray after = app.home.Read("quenda.ini");
    ASSERT_EQ(after.size(), 1024);
    // The port is the first byte of the file. Only that byte may differ from the baseline, which
    // shows that closing leaves the other 1023 as they were.
    EXPECT_EQ(uint8_t(after[0]), 7);
    EXPECT_EQ(after.mid(1), atStart.mid(1));

    QSettings settings;
    EXPECT_EQ(settings.organizationName(), "Quenda"); // ~/.config/Quenda/
    EXPECT_FALSE(settings.value("CommandBars/State").toByteArray().isEmpty());
    EXPECT_EQ(settings.value("CommandBars/Toolbar").toInt(), 128);
    EXPECT_FALSE(settings.value("NormalLayout/Geometry").toByteArray().isEmpty());
    EXPECT_EQ(settings.value("NormalLayout/VisiblePanes").toList(), QList<QVariant>{IDP_MENU_LIST});
    gInfo.m_comPort = 3;
}

TEST(MainFrame, WindowWithoutMinMaxBoxesWhenConfigured) {
    {
        // The inner blocks end the first program before the second starts, since both use the one
        // global theApp.
        StartedApp app("[SystemSet]\nLanguage=1\n[Quenda]\nMaxMinDisplayTags=0\n");
        ASSERT_TRUE(app.started);
        Qt::WindowFlags f = app.Frame()->windowFlags();
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    }
    {
        StartedApp app("[SystemSet]\nLanguage=1\n[Quenda]\nMaxMinDisplayTags=1\n");
        Qt::WindowFlags f = app.Frame()->windowFlags();
        EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(f & Qt::WindowMaximizeButtonHint);
    }
}

TEST(MainFrame, CaptionDoubleClickChangesNothing) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    // The window system draws the caption, so the event is sent straight to the frame. A true
    // result from sendEvent means the frame took the event, and it must remain maximised.
    QMouseEvent dbl(QEvent::NonClientAreaMouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(app.Frame(), &dbl));
    EXPECT_TRUE(app.Frame()->isMaximized());
}

TEST(MainFrame, ProgressWindowIsHiddenDisabledAndTitled) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    CCommProgressDlg* dlg = app.Frame()->CommProgress();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->isEnabled());
    EXPECT_EQ(dlg->windowTitle(), "COMM!");
}

TEST(MainFrame, CommandPostedFromAnotherThreadRunsOnTheUiThread) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    // A default thread id stands for no thread, so it also serves as the sign that the handler has
    // not run.
    std::thread::id ranOn;
    bool enabled = true;
    frame->Commands().Add(
        ID_LOG_FILELIST, "ID_LOG_FILELIST", [&] { ranOn = std::this_thread::get_id(); },
        [&] { return enabled; }, "ID_LOG_FILELIST");
    // The thread is joined before events are processed, so the command is already queued by then.
    // PostCommand must not wait for the UI thread, or join() would never return.
    std::thread([frame] { frame->PostCommand(ID_LOG_FILELIST); }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Handling the command also records its enabled state under its name; the disabled run below
    // must turn it to false.
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_LOG_FILELIST"));

    // A disabled command does not run, whoever sends it.
    ranOn = {};
    enabled = false;
    frame->PostCommand(ID_LOG_FILELIST);
    QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, std::thread::id());
    EXPECT_FALSE(gInfo.m_cmdEnabledMap.Get("ID_LOG_FILELIST"));
}

TEST(MainFrame, ExitCommandClosesTheFrame) {
    StartedApp app(kEnglish);
    ASSERT_TRUE(app.started);
    EXPECT_TRUE(app.Frame()->RunCommand(ID_APP_EXIT));
    // The command closes the frame, but the object goes only with the deferred deletion. The
    // destructor of app then has to end a program that no longer has a frame.
    StartedApp::FlushDeletes();
    EXPECT_EQ(MainFrame(), nullptr);
}

} // namespace
