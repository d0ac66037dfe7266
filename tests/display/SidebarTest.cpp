// The navigation sidebar of the three left panes in the started program:
// its layout, colours and fonts, what its buttons do, the refusals during
// real-time sampling, the popups it opens and the timer that gives the
// data buttons back. Also writes a picture of the new user interface.

#include "display/Sidebar.h"
#include "app/MainFrame.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "base/GlobalInfo.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"
#include "display/LeftPanesFixture.h"
#include "display/LoggerView.h"
#include "display/ViewMessages.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// One expected button: group and position are the arguments of Button(), and position 0 is the
// first button of its group.
struct Expected {
    int group, position;
    const char* caption;
    QRect rect;
};

// The order of the rows fixes the meaning of each character in the state strings below: 0-2 for
// group 0, 3-5 for group 1, 6-10 for group 2, 11-14 for group 3, then 15 for Options and 16 for
// Record operation. Inserting a row shifts every literal string in the tests.
const Expected kLayout[] = {
    {0, 0, "File operation", {1, 0, 249, 25}},          {0, 1, "      Open file", {1, 25, 249, 28}},
    {0, 2, "      File list", {1, 53, 249, 25}},        {1, 0, "Data center", {1, 78, 249, 25}},
    {1, 1, "      Data list", {1, 103, 249, 25}},       {1, 2, "      Data query", {1, 128, 249, 25}},
    {2, 0, "Data export", {1, 153, 249, 25}},           {2, 1, "      Export Excel", {1, 178, 249, 25}},
    {2, 2, "      Export BMP", {1, 203, 249, 25}},      {2, 3, "      Export PDF", {1, 228, 249, 25}},
    {2, 4, "      Export database", {1, 253, 249, 25}}, {3, 0, "Business operation", {1, 278, 249, 25}},
    {3, 1, "      Curve reset", {1, 303, 249, 25}},     {3, 2, "      Print", {1, 328, 249, 25}},
    {3, 3, "      Print preview", {1, 353, 249, 25}},   {4, 0, "Options", {1, 378, 249, 27}},
    {5, 0, "Record operation", {1, 403, 249, 27}},
};

// One character per control of kLayout: 1 enabled.
QString EnabledStates(const CNavigationSidebar* sidebar) {
    // Button() is used without a null check, so the sidebar must be built and have every button of
    // kLayout.
    QString states;
    for (const Expected& e : kLayout)
        states += sidebar->Button(e.group, e.position)->isEnabled() ? '1' : '0';
    return states;
}

// Collects the view messages that reach the chart view.
class ViewMessageSpy : public QObject {
  public:
    // The filter returns false, so the view still gets each message it records. The type check
    // comes first because the cast to CViewMessageEvent holds only for that event type.
    explicit ViewMessageSpy(QObject* view) { view->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == CViewMessageEvent::EventType())
            messages.push_back(static_cast<CViewMessageEvent*>(event)->message);
        return false;
    }
    std::vector<int> messages;
};

// The states of kLayout with the data buttons on: the export and print
// buttons only for commands with a handler, the database export also only
// while records are shown (its command's rule).
QString DataButtonsOn(CMainFrame* frame) {
    // With all these commands handled and LOGNUM at 3 the parts join to "01101101111011111". With
    // none handled and LOGNUM at 0 they give "01101100000010011": the pane buttons, Curve reset,
    // Options and Record operation stay on.
    auto bit = [frame](int id) { return frame->Commands().Handled(id) ? QString("1") : QString("0"); };
    const QString database = gInfo.LOGNUM > 0 ? bit(ID_WRITE_DATABASE) : QString("0");
    return "0110110" + bit(ID_EXPORT_EXCEL) + bit(ID_EXPORT_BMP) + bit(ID_EXPORT_TEXT) + database + "01" +
           bit(ID_FILE_PRINT) + bit(ID_FILE_PRINT_PREVIEW) + "11";
}

// Handlers for the commands behind the export and print buttons, which
// then come on with the other data buttons.
void HandleExportsAndPrinting(CMainFrame* frame) {
    // A command that already has a handler keeps it; the others get one that does nothing, which
    // is enough for Handled() to be true. The database export is not in the list.
    for (int id : {ID_EXPORT_EXCEL, ID_EXPORT_BMP, ID_EXPORT_TEXT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        if (!frame->Commands().Handled(id)) frame->Commands().SetHandler(id, [] {});
}

// Writes and opens a file of two records one minute apart, with the values 1 and 2, so LOGNUM
// becomes 2. A failed ASSERT here leaves only this helper; the calling test goes on.
void LoadRecords(const StartedApp& app) {
    app.WriteLogfile("S1_20240101_0000.qnda",
                     FixtureDataFile({{0, 1}}, {{"20240101000000", {1.0f}}, {"20240101000100", {2.0f}}}));
    ASSERT_TRUE(app.OpenLogfile("S1_20240101_0000.qnda"));
}

TEST(Sidebar, LayoutAndStatesOnEachPane) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    // The order matches the pane numbers used elsewhere: 0 for the Menu List, 1 for the data list
    // and 2 for the query, as in m_nCurrentPane.
    CNavigationSidebar* sidebars[3] = {app.FileList()->Sidebar(), app.DataList()->Sidebar(),
                                       app.Query()->Sidebar()};
    for (CNavigationSidebar* sidebar : sidebars) {
        ASSERT_TRUE(sidebar->Built());
        for (const Expected& e : kLayout) {
            QPushButton* b = sidebar->Button(e.group, e.position);
            ASSERT_NE(b, nullptr) << e.caption;
            EXPECT_EQ(b->text(), e.caption);
            EXPECT_EQ(b->geometry(), e.rect) << e.caption;
            // Asks whether the button would show if its parent did, so the check also works for a
            // pane that is hidden at the moment.
            EXPECT_TRUE(b->isVisibleTo(b->parentWidget())) << e.caption;
        }
        // Group 0 ends at position 2, and a position past the end must give null rather than a
        // button of the next group.
        EXPECT_EQ(sidebar->Button(0, 3), nullptr);
        EXPECT_EQ(sidebar->Panel()->geometry(), QRect(250, 0, 2750, 430));
        EXPECT_FALSE(sidebar->Panel()->isEnabled());
        EXPECT_EQ(sidebar->Timer().interval(), 500);
        EXPECT_TRUE(sidebar->Timer().isActive());
    }
    // Headings always disabled; the Menu List starts with its data buttons off.
    EXPECT_EQ(EnabledStates(sidebars[0]), "01100000000000011");
    // Worked out from the running frame instead of written as a literal, because the export and
    // print characters depend on which commands have a handler at this point.
    EXPECT_EQ(EnabledStates(sidebars[1]), DataButtonsOn(app.Frame()));
    EXPECT_EQ(EnabledStates(sidebars[2]), DataButtonsOn(app.Frame()));
    // Icons on the headings and the popup buttons only.
    EXPECT_FALSE(sidebars[0]->Button(0, 0)->icon().isNull());
    EXPECT_FALSE(sidebars[0]->Button(5, 0)->icon().isNull());
    EXPECT_TRUE(sidebars[0]->Button(0, 1)->icon().isNull());
    // Fonts: the Menu List by language and scale, the others by language.
    EXPECT_DOUBLE_EQ(sidebars[0]->Font().pointSizeF(), 10.0);
    EXPECT_DOUBLE_EQ(sidebars[1]->Font().pointSizeF(), 11.5);
    EXPECT_EQ(app.FileList()->Tree()->palette().color(QPalette::Base), QColor(240, 243, 251));
}

TEST(Sidebar, ClassicUserInterfaceHasNoneButTheTimerRuns) {
    StartedApp app(0);
    CFileListPane* pane = app.FileList();
    EXPECT_FALSE(pane->Sidebar()->Built());
    EXPECT_TRUE(pane->Sidebar()->Timer().isActive());
    EXPECT_TRUE(pane->findChildren<QPushButton*>().isEmpty());
    // With no sidebar to leave room for, the tree must fill the pane after a resize, from its top
    // left corner.
    pane->resize(300, 600);
    EXPECT_EQ(pane->Tree()->geometry(), QRect(0, 0, 300, 600));
}

TEST(Sidebar, DarkSchemesColourTheFirstTwoHeadingsAndTheTree) {
    StartedApp app(1, 2);
    CNavigationSidebar* sidebar = app.FileList()->Sidebar();
    // The same colour as the tree's base below: hexadecimal 1f, 29 and 38 are 31, 41 and 56.
    EXPECT_TRUE(sidebar->Button(0, 0)->styleSheet().contains("background-color: #1f2938; color: #ffffff"));
    EXPECT_TRUE(sidebar->Button(1, 0)->styleSheet().contains("background-color: #1f2938; color: #ffffff"));
    EXPECT_FALSE(sidebar->Button(2, 0)->styleSheet().contains("background-color"));
    EXPECT_FALSE(sidebar->Button(1, 1)->styleSheet().contains("background-color"));
    EXPECT_EQ(app.FileList()->Tree()->palette().color(QPalette::Base), QColor(31, 41, 56));
    EXPECT_EQ(app.FileList()->Tree()->palette().color(QPalette::Text), QColor(Qt::white));
    // The heading shows the face colour on screen.
    const QImage shot = sidebar->Button(0, 0)->grab().toImage();
    // A style sheet only states a wish, so a painted pixel is read too, five from the right edge
    // and halfway down.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 5, shot.height() / 2)), QColor(31, 41, 56));
}

TEST(Sidebar, QueryAndCurveResetAreRefusedDuringRealTimeSampling) {
    StartedApp app;
    CDataListPane* pane = app.DataList();
    CNavigationSidebar* sidebar = pane->Sidebar();
    gInfo.m_nCurrentPane = 1;
    gInfo.m_bRealtime = 1;
    // No file is open; 5 is just a recognisable count. A curve reset that went through in spite of
    // the sampling could change it, which the check after the clicks would show.
    gInfo.LOGNUM = 5;
    const QString before = EnabledStates(sidebar);
    // click() does nothing on a disabled button, so the two refusals also prove that both buttons
    // were enabled and that the handlers themselves said no.
    sidebar->Button(1, 2)->click();
    sidebar->Button(3, 1)->click();
    const QString refusal = "Real time data is being transmitted, this operation is not allowed!";
    EXPECT_EQ(app.prompts.Texts(), std::vector<QString>({refusal, refusal}));
    EXPECT_EQ(app.prompts.shown[0].icon, Prompts::Icon::None);
    EXPECT_EQ(gInfo.LOGNUM, 5u);
    EXPECT_EQ(gInfo.m_nCurrentPane, 1);
    EXPECT_FALSE(app.Frame()->PaneManager().IsVisible(IDP_QUERY));
    EXPECT_EQ(EnabledStates(sidebar), before);

    // Only the real-time flag changes before the same click is repeated, so the refusal must have
    // come from that flag.
    gInfo.m_bRealtime = 0;
    sidebar->Button(1, 2)->click();
    EXPECT_EQ(gInfo.m_nCurrentPane, 2);
    EXPECT_TRUE(app.Frame()->PaneManager().IsVisible(IDP_QUERY));
}

TEST(Sidebar, PaneButtonsSwitchPanesAndCurveResetRereadsTheFile) {
    StartedApp app;
    LoadRecords(app);
    CNavigationSidebar* sidebar = app.Query()->Sidebar();
    sidebar->Button(1, 1)->click();
    EXPECT_EQ(gInfo.m_nCurrentPane, 1);
    EXPECT_TRUE(app.Frame()->PaneManager().IsVisible(IDP_DATA_LIST));
    EXPECT_EQ(app.Frame()->m_wndDataList->List()->model()->rowCount(), 2);

    // The zoom leaves one of the two records. It is asserted because the count of 2 after the
    // curve reset proves a reread only if the count was different before.
    app.Frame()->ZoomToRecords(1, 2);
    ASSERT_EQ(gInfo.LOGNUM, 1u);
    app.Frame()->m_wndDataList->Sidebar()->Button(3, 1)->click();
    EXPECT_EQ(gInfo.LOGNUM, 2u);

    app.Frame()->m_wndDataList->Sidebar()->Button(0, 2)->click();
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    EXPECT_TRUE(app.Frame()->PaneManager().IsVisible(IDP_MENU_LIST));
    EXPECT_FALSE(app.Frame()->PaneManager().IsVisible(IDP_DATA_LIST));
}

TEST(Sidebar, ExportAndPrintButtonsPostTheViewMessages) {
    StartedApp app;
    // The chart view, where the frame does not have it yet.
    if (!qobject_cast<CLoggerView*>(app.Frame()->centralWidget()))
        app.Frame()->SetCentralView(new CLoggerView);
    // Looked up again because the view may have just been created; the spy has to sit on the
    // widget that is now the central one.
    auto* view = qobject_cast<CLoggerView*>(app.Frame()->centralWidget());
    ASSERT_NE(view, nullptr);
    ViewMessageSpy spy(view);
    HandleExportsAndPrinting(app.Frame());
    CNavigationSidebar* data = app.DataList()->Sidebar();
    // Called after the handlers are set, since the buttons take their state from them and a click
    // on a disabled button would post nothing.
    data->EnableSidebar(true);
    for (auto [g, p] : {std::pair{2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}})
        data->Button(g, p)->click();
    // The messages are posted, not sent, so they reach the spy only once the event loop runs. They
    // arrive in the order of the clicks.
    QApplication::processEvents();
    EXPECT_EQ(spy.messages, std::vector<int>({WM_VIEW_EXPORT_EXCEL, WM_VIEW_EXPORT_BMP, WM_VIEW_EXPORT_PDF,
                                              WM_VIEW_PRINT, WM_VIEW_PRINT_PREVIEW}));

    // While the chart is busy the Menu List posts no BMP export; the data
    // list pane still does.
    spy.messages.clear();
    gInfo.m_bChartBusy = 1;
    CNavigationSidebar* files = app.FileList()->Sidebar();
    // Enabled first so that the click really reaches the Menu List's handler; otherwise a disabled
    // button would explain the missing message just as well. Two clicks must then give a single
    // message.
    files->EnableSidebar(true);
    files->Button(2, 2)->click();
    data->Button(2, 2)->click();
    QApplication::processEvents();
    EXPECT_EQ(spy.messages, std::vector<int>({WM_VIEW_EXPORT_BMP}));
}

// The database export's button follows its command's rule and runs it.
TEST(Sidebar, DatabaseButtonRunsTheExportWhileRecordsAreShown) {
    StartedApp app;
    CNavigationSidebar* data = app.DataList()->Sidebar();
    gInfo.LOGNUM = 0;
    data->EnableSidebar(true);
    EXPECT_FALSE(data->Button(2, 4)->isEnabled());
    LoadRecords(app);
    // Enabling again makes the button take its state from the new record count; the earlier call
    // saw LOGNUM at 0.
    data->EnableSidebar(true);
    ASSERT_TRUE(data->Button(2, 4)->isEnabled());
    // Drops whatever was shown while the file was loaded, so that the comparison below sees only
    // the prompt of this click.
    app.prompts.shown.clear();
    data->Button(2, 4)->click();
    // No connection file in the program folder.
    EXPECT_EQ(app.prompts.Texts(),
              std::vector<QString>({"No odbc was found. Please run MyODBC to configure ODBC first."}));
}

TEST(Sidebar, OptionsPopupDisablesTheDataButtonsUntilTheTimerGivesThemBack) {
    StartedApp app;
    HandleExportsAndPrinting(app.Frame());
    CDataListPane* pane = app.DataList();
    CNavigationSidebar* sidebar = pane->Sidebar();
    sidebar->Button(4, 0)->click();
    // Popups are kept per pane, and index 1 is the one of the data list pane.
    CPopUpMenuDlg1* popup = Popups()->Options(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWidget(), pane);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(EnabledStates(sidebar), "01100000000000011");

    // The pointer leaves the popup: all popups count as closed. Without
    // records the timer gives nothing back.
    popup->OnPointerLeft(popup->mapToGlobal(QPoint(-20, -20)));
    EXPECT_FALSE(popup->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gInfo.m_bOptionsPopupClosed[i], 1);
        EXPECT_EQ(gInfo.m_bRecordPopupClosed[i], 1);
        EXPECT_EQ(gInfo.m_bSidebarRestored[i], 0);
    }
    // Calls the tick by hand instead of waiting for it. LOGNUM is still 0, so the closed popup
    // alone must not bring the buttons back.
    sidebar->OnTimer();
    EXPECT_EQ(EnabledStates(sidebar), "01100000000000011");

    // With records loaded the pane's own timer restores them within 500 ms.
    gInfo.LOGNUM = 3;
    QElapsedTimer clock;
    clock.start();
    // The loop ends as soon as the states match, so the clock shows when the timer acted. The
    // bound of 700 ms is the interval of 500 ms plus 200 ms for a slow machine; 2000 ms only keeps
    // a failing test from hanging.
    while (EnabledStates(sidebar) != "01101101111011111" && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(clock.elapsed(), 700);
    EXPECT_EQ(EnabledStates(sidebar), "01101101111011111");
    EXPECT_EQ(gInfo.m_bSidebarRestored[1], 1);

    // Opening it again shows the same popup object.
    sidebar->Button(4, 0)->click();
    EXPECT_EQ(Popups()->Options(1), popup);
    EXPECT_EQ(gInfo.m_bOptionsPopupClosed[1], 0);
}

TEST(Sidebar, MenuListDataButtonsComeOnOnceRecordsAreLoadedAndTheMouseCrossedTheChart) {
    StartedApp app;
    HandleExportsAndPrinting(app.Frame());
    LoadRecords(app);
    if (!qobject_cast<CLoggerView*>(app.Frame()->centralWidget()))
        app.Frame()->SetCentralView(new CLoggerView);
    CNavigationSidebar* sidebar = app.FileList()->Sidebar();
    // Records are loaded, but this tick must change nothing yet: unlike the data list pane, the
    // Menu List also waits for the mouse to cross the chart.
    sidebar->OnTimer();
    EXPECT_EQ(EnabledStates(sidebar), "01100000000000011");

    sidebar->OnSidebarOptions();
    ASSERT_TRUE(Popups()->Options(0)->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the popup is already hidden on the next line without running
    // the event loop. The tick after it then turns the data buttons on.
    QApplication::sendEvent(app.Frame()->centralWidget(), &move);
    EXPECT_FALSE(Popups()->Options(0)->isVisible());
    sidebar->OnTimer();
    EXPECT_EQ(EnabledStates(sidebar), "01101101111011111");
}

TEST(Sidebar, RecordOperationPopupStates) {
    StartedApp app;
    CNavigationSidebar* sidebar = app.DataList()->Sidebar();
    struct Case {
        const char* name;
        bool connected;
        int family;
        const char* serial;
        int recordCommand;
        const char* states; // start, standby, stop, reset
        int recordCommandAfter;
        // Rows that leave out the last value get 107. The two that give another type repeat an
        // earlier kind of logger and must lose the reset button.
        int deviceType = 107; // the one logger the factory reset speaks to
    };
    // For example, a connected K792 whose last command is 2 gives "1011": all but standby. The
    // same logger as device type 106 gives "1010", because reset goes off too. A serial starting
    // with AK804 overrides the K792 family: at most reset stays on, and the last command falls
    // from 1 to 0.
    const Case cases[] = {
        {"not connected", false, LOGGER_K792, "K792000001", 1, "0000", 1},
        {"K792 after standby", true, LOGGER_K792, "K792000001", 2, "1011", 2},
        {"K792 logging", true, LOGGER_K792_B, "K792000001", 1, "0101", 1},
        {"K792 after reset keeps", true, LOGGER_K792, "K792000001", 4, "0101", 4},
        {"K804 only reset", true, LOGGER_K792, "AK80400001", 1, "0001", 0},
        {"other family keeps", true, LOGGER_GAS, "G000000001", 0, "0001", 0},
        {"no reset for other device types", true, LOGGER_K792, "K792000001", 2, "1010", 2, 106},
        {"K804 of another type: nothing", true, LOGGER_K792, "AK80400001", 1, "0000", 0, 64},
    };
    // All cases share one program and one popup, so each sets every input again, including the
    // record command that the click before may have changed.
    for (const Case& c : cases) {
        app.Frame()->m_bConnected = c.connected;
        gInfo.m_deviceType = uint16_t(c.deviceType);
        gInfo.PROP_PANE_TYPE = c.family;
        // Each serial is exactly ten characters long, so it replaces the whole of the one before.
        std::strncpy(gInfo.m_deviceSN, c.serial, 10);
        gInfo.m_nRecordCommand = c.recordCommand;
        // The popup of the previous case is still open here. The click works all the same because
        // the Record operation button stays enabled, the last 1 in the state string checked below.
        sidebar->Button(5, 0)->click();
        CPopupMenuDlg2* popup = Popups()->Record(1);
        ASSERT_NE(popup, nullptr);
        QString states;
        for (int id : {RECORD_BTN_START, RECORD_BTN_STANDBY, RECORD_BTN_STOP, RECORD_BTN_RESET})
            states += popup->Button(id)->isEnabled() ? '1' : '0';
        EXPECT_EQ(states, c.states) << c.name;
        EXPECT_EQ(gInfo.m_nRecordCommand, c.recordCommandAfter) << c.name;
        EXPECT_TRUE(popup->isVisible());
        // The Options button and the data buttons are off while it is open.
        EXPECT_EQ(EnabledStates(sidebar), "01100000000000001") << c.name;
    }
    app.Frame()->m_bConnected = 0;

    // The Menu List forgets the last command while no logger is connected.
    gInfo.m_nRecordCommand = 3;
    app.FileList()->Sidebar()->Button(5, 0)->click();
    EXPECT_EQ(gInfo.m_nRecordCommand, 0);
}

TEST(Sidebar, BuildOnlyPreparesThePopupsWithoutShowingThem) {
    StartedApp app;
    CNavigationSidebar* sidebar = app.FileList()->Sidebar();
    // The flag is global and is cleared again before the checks, so that popups opened later are
    // shown as usual.
    gInfo.m_bPopupBuildOnly = 1;
    sidebar->OnSidebarRecordOperation();
    sidebar->OnSidebarOptions();
    gInfo.m_bPopupBuildOnly = 0;
    ASSERT_NE(Popups()->Options(0), nullptr);
    ASSERT_NE(Popups()->Record(0), nullptr);
    EXPECT_FALSE(Popups()->Options(0)->isVisible());
    EXPECT_FALSE(Popups()->Record(0)->isVisible());
}

TEST(Sidebar, ScreenshotOfTheNewUserInterface) {
    StartedApp app;
    app.WriteLogfile("T1_20240101_0000.qnda", FixtureDataFile({{0, 1}}, {{"20240101000000", {21.0f}}}));
    app.WriteLogfile("T1_20240102_0000.qnda", FixtureDataFile({{0, 1}}, {{"20240102000000", {21.0f}}}));
    app.WriteLogfile("V7_20240301_0930.qnda", FixtureDataFile({{0, 1}}, {{"20240301093000", {21.0f}}}));
    CMainFrame* frame = app.Frame();
    frame->showNormal();
    frame->resize(1600, 900);
    frame->ShowFileListAfterOperation();
    CFileListPane* pane = app.FileList();
    pane->Tree()->setCurrentItem(
        pane->Tree()->findItems("V7_20240301_0930.qnda", Qt::MatchRecursive).value(0));
    pane->OnFileDblClk();
    // Lets pending layout and paint events run, so that the picture shows the opened file. Only
    // the saving is checked, not what the picture contains.
    QApplication::processEvents();
    const QString dir = QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/");
    EXPECT_TRUE(frame->grab().toImage().save(dir + "left-panes-new-ui.png", "PNG"));
    pane->Sidebar()->Button(4, 0)->click();
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().toImage().save(dir + "left-panes-options-popup.png", "PNG"));
}

} // namespace
