// The two popup menus of the new user interface in the started program:
// which Options buttons can be pressed, the commands the buttons run, the
// user interface style and language switches, and the Record Operation
// buttons.

#include "app/PopupMenus.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"
#include "display/LeftPanesFixture.h"
#include "display/Sidebar.h"
#include "link/FrameCodec.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

CPopUpMenuDlg1* OpenOptions(CNavigationSidebar* sidebar, int pane) {
    sidebar->OnSidebarOptions();
    return Popups()->Options(pane);
}

QString OptionStates(const CPopUpMenuDlg1* popup) {
    QString s;
    for (int id = POPUP_BTN_K468VA; id <= POPUP_BTN_IMPORT; ++id)
        s += popup->Button(id)->isEnabled() ? '1' : '0';
    return s;
}

// The commands the Options buttons run and the frame commands whose
// effects the sidebar's export and print buttons post.
const std::pair<int, int> kOptionCommands[] = {
    {POPUP_TITLE, ID_OPTIONS},           {POPUP_BTN_K468VA, ID_CMD_K468VA},
    {POPUP_BTN_CO2, ID_CO2DATA},         {POPUP_BTN_GPRS, ID_GPRS_SETUP},
    {POPUP_BTN_GSM, ID_GSM_ALARMSETUP},  {POPUP_BTN_CF, ID_OTHERS_CF},
    {POPUP_BTN_COM, ID_LOG_COMCONFIG},   {POPUP_BTN_IMPORT, ID_EXCEL_LEAD},
    {POPUP_BTN_SERIAL, ID_SERIAL_TRACE},
};
struct SidebarCommand {
    int group, position, command;
};
const SidebarCommand kSidebarCommands[] = {
    {2, 1, ID_EXPORT_EXCEL}, {2, 2, ID_EXPORT_BMP},         {2, 3, ID_EXPORT_TEXT},
    {3, 2, ID_FILE_PRINT},   {3, 3, ID_FILE_PRINT_PREVIEW},
};

// Gives every command of the popups and the sidebar a handler, so the
// buttons follow their own rules.
void HandleEveryButtonCommand(CMainFrame* frame) {
    for (auto [control, command] : kOptionCommands)
        if (!frame->Commands().Handled(command)) frame->Commands().SetHandler(command, [] {});
    for (const SidebarCommand& c : kSidebarCommands)
        if (!frame->Commands().Handled(c.command)) frame->Commands().SetHandler(c.command, [] {});
}

TEST(PopupMenus, EveryWayToACommandWithoutAHandlerIsDisabled) {
    StartedApp app;
    CMainFrame* frame = app.Frame();
    CNavigationSidebar* sidebars[3] = {app.FileList()->Sidebar(), app.DataList()->Sidebar(),
                                       app.Query()->Sidebar()};
    // Conditions under which the popup's own rule offers each of its
    // buttons at least once, with records loaded for the sidebar.
    struct Case {
        bool connected;
        int family;
        int deviceType;
        const char* rule; // 1000 K468VA, 1001 K804, 1002 GPRS, 1003 GSM, 1004 C/F, 1005 import
    };
    const Case cases[] = {{true, LOGGER_K792, 0, "001101"},
                          {true, LOGGER_VR536, 64, "010101"},
                          {true, LOGGER_K468VA, 0, "100101"},
                          {false, LOGGER_K931, 0, "000010"}};
    auto check = [&](bool handled) {
        for (const Case& c : cases) {
            frame->m_bConnected = c.connected;
            gInfo.PROP_PANE_TYPE = c.family;
            gInfo.m_deviceType = uint16_t(c.deviceType);
            gInfo.m_opState = 2;
            gInfo.m_bRealtime = 0;
            gInfo.LOGNUM = 0;
            gInfo.m_nCurrentPane = 0;
            frame->Commands().Refresh();
            // Only the Menu List's popup is refreshed at every opening.
            for (int pane = 0; pane < (handled ? 1 : 3); ++pane) {
                CPopUpMenuDlg1* popup = OpenOptions(sidebars[pane], pane);
                for (auto [control, command] : kOptionCommands) {
                    const bool ruled = control < POPUP_BTN_K468VA || control > POPUP_BTN_IMPORT ||
                                       c.rule[control - POPUP_BTN_K468VA] == '1';
                    const bool has = frame->Commands().Handled(command);
                    // The other panes' popups keep the states they were built
                    // with; whatever they show, a command without a handler
                    // is never offered.
                    if (pane == 0 || !has)
                        EXPECT_EQ(popup->Button(control)->isEnabled(), has && ruled)
                            << c.family << " pane " << pane << " control " << control;
                    if (!has) {
                        EXPECT_FALSE(frame->Commands().Action(command)->isEnabled()) << command;
                    }
                }
            }
        }
        gInfo.LOGNUM = 3;
        for (CNavigationSidebar* sidebar : sidebars) {
            sidebar->EnableSidebar(true);
            for (const SidebarCommand& c : kSidebarCommands) {
                const bool has = frame->Commands().Handled(c.command);
                EXPECT_EQ(sidebar->Button(c.group, c.position)->isEnabled(), has) << c.command;
                if (!has) {
                    EXPECT_FALSE(frame->Commands().Action(c.command)->isEnabled()) << c.command;
                }
            }
            EXPECT_TRUE(sidebar->Button(3, 1)->isEnabled()); // curve reset has its own effect
        }
    };
    // Whichever commands have no handler yet, then all of them handled.
    check(false);
    HandleEveryButtonCommand(frame);
    check(true);
}

TEST(PopupMenus, OptionsButtonsEnabledByLoggerAndData) {
    StartedApp app;
    CMainFrame* frame = app.Frame();
    HandleEveryButtonCommand(frame);
    CPopUpMenuDlg1* popup = OpenOptions(app.FileList()->Sidebar(), 0);
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* name;
        bool connected;
        int family;
        int deviceType;
        int opState;
        bool realtime;
        uint32_t records;
        int fileLoaded;
        uint8_t secondKind; // kind of channel 2 (channel 1 is degrees C)
        const char* states; // 1000 K468VA, 1001 K804, 1002 GPRS, 1003 GSM, 1004 C/F, 1005 import
    };
    const Case cases[] = {
        {"nothing", false, 0, 0, 0, false, 0, 0, 0, "000000"},
        {"degree C file", false, 0, 0, 0, false, 5, 1, 0, "000010"},
        {"converted copy", false, 0, 0, 0, false, 5, 0, 0, "000000"},
        {"humidity in the file", false, 0, 0, 0, false, 5, 1, 1, "000000"},
        {"family 20 without data", false, LOGGER_K931, 0, 0, false, 0, 0, 0, "000010"},
        {"family 7", true, LOGGER_K792, 0, 2, false, 0, 0, 0, "001101"},
        {"family 19", true, LOGGER_GAS, 0, 2, false, 0, 0, 0, "001101"},
        {"device type 64", true, LOGGER_VR536, 64, 2, false, 0, 0, 0, "010101"},
        {"K468 VA standby", true, LOGGER_K468VA, 0, 2, false, 0, 0, 0, "100101"},
        {"K468 VA real-time", true, LOGGER_K468VA, 0, 4, true, 0, 0, 0, "000101"},
        {"K468 VA busy", true, LOGGER_K468VA, 0, 4, false, 0, 0, 0, "000101"},
        {"connected with a degree C file", true, LOGGER_VR536, 0, 2, false, 5, 1, 0, "000111"},
    };
    gInfo.m_nCurrentPane = 0;
    for (const Case& c : cases) {
        frame->m_bConnected = c.connected;
        gInfo.PROP_PANE_TYPE = c.family;
        gInfo.m_deviceType = uint16_t(c.deviceType);
        gInfo.m_opState = uint8_t(c.opState);
        gInfo.m_bRealtime = c.realtime;
        gInfo.LOGNUM = c.records;
        gInfo.m_bFileLoaded = c.fileLoaded;
        gInfo.CHNUM = 2;
        gInfo.CHTYPES[0] = 0;
        gInfo.CHTYPES[1] = c.secondKind;
        OpenOptions(app.FileList()->Sidebar(), 0);
        EXPECT_EQ(OptionStates(popup), c.states) << c.name;
        // The Menu List's popup keeps its states for the voice commands.
        for (int id = POPUP_BTN_K468VA; id <= POPUP_BTN_IMPORT; ++id)
            EXPECT_EQ(gInfo.m_popupBtnMap.Get(OptionsMapKey(id)), c.states[id - 1000] == '1') << c.name << id;
        EXPECT_TRUE(popup->Button(POPUP_BTN_SERIAL)->isEnabled());
        EXPECT_TRUE(popup->Button(POPUP_BTN_COM)->isEnabled());
    }
    frame->m_bConnected = 0;
    EXPECT_FALSE(popup->Button(POPUP_BTN_LANGUAGE)->isVisibleTo(popup));
    EXPECT_EQ(popup->Button(POPUP_TITLE)->text(), "[      Options      ]");
    EXPECT_EQ(popup->Button(POPUP_BTN_UI_STYLE)->text(), "Switch to Classic UI");
    EXPECT_EQ(popup->geometry(), QRect(1, 80, 250, 280));
    EXPECT_EQ(popup->Button(POPUP_BTN_COM)->geometry(), QRect(10, 160, 230, 22));

    // Another pane's popup leaves the map alone.
    gInfo.m_popupBtnMap.Clear();
    gInfo.m_nCurrentPane = 1;
    OpenOptions(app.DataList()->Sidebar(), 1);
    EXPECT_TRUE(gInfo.m_popupBtnMap.Snapshot().empty());
}

TEST(PopupMenus, AButtonHidesTheOptionsPopupsOfAllPanesBeforeItsCommandRuns) {
    StartedApp app;
    CMainFrame* frame = app.Frame();
    CNavigationSidebar* sidebars[3] = {app.FileList()->Sidebar(), app.DataList()->Sidebar(),
                                       app.Query()->Sidebar()};
    std::vector<int> ran;
    bool anyShown = false;
    // Handled before the popups are made: a button of a command without a
    // handler is disabled.
    for (int id : {ID_SERIAL_TRACE, ID_OPTIONS, ID_LOG_COMCONFIG}) {
        frame->Commands().SetHandler(id, [&, id] {
            ran.push_back(id);
            for (int pane = 0; pane < 3; ++pane)
                anyShown = anyShown || Popups()->Options(pane)->isVisible();
        });
    }
    for (int i = 0; i < 3; ++i)
        OpenOptions(sidebars[i], i);
    for (int control : {POPUP_BTN_SERIAL, POPUP_TITLE, POPUP_BTN_COM}) {
        for (int pane = 0; pane < 3; ++pane)
            Popups()->Options(pane)->show();
        Popups()->Options(1)->Button(control)->click();
    }
    EXPECT_EQ(ran, std::vector<int>({ID_SERIAL_TRACE, ID_OPTIONS, ID_LOG_COMCONFIG}));
    EXPECT_FALSE(anyShown);

    // A right button release in a popup hides the popups of its kind.
    for (int pane = 0; pane < 3; ++pane)
        Popups()->Options(pane)->show();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Popups()->Options(2), &release);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_FALSE(Popups()->Options(pane)->isVisible());
}

TEST(PopupMenus, UserInterfaceSwitchAsksTwiceAndRestartsOnlyWhenAsked) {
    StartedApp app;
    CPopUpMenuDlg1* popup = OpenOptions(app.FileList()->Sidebar(), 0);
    QPushButton* button = popup->Button(POPUP_BTN_UI_STYLE);

    // No to the first question changes nothing.
    button->click();
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text, "Are you sure you want to perform UI switching?");
    EXPECT_EQ(app.prompts.shown[0].title, "Tips");
    EXPECT_EQ(ReadSysConfig("Quenda", "UIStyle"), "1");
    EXPECT_EQ(button->text(), "Switch to Classic UI");

    // Yes, then no: the setting is written, no restart.
    app.prompts.shown.clear();
    app.prompts.answers = {QMessageBox::Yes, QMessageBox::No};
    button->click();
    ASSERT_EQ(app.prompts.shown.size(), 2u);
    EXPECT_EQ(app.prompts.shown[1].text,
              "Restart the software and switch to the classic UI. Do you want to restart now ? ");
    EXPECT_EQ(ReadSysConfig("Quenda", "UIStyle"), "0");
    EXPECT_EQ(button->text(), "Switch to new UI");
    EXPECT_FALSE(theApp.RestartRequested());

    // Yes, yes: the program closes and starts again.
    app.prompts.answers = {QMessageBox::Yes, QMessageBox::Yes};
    button->click();
    EXPECT_TRUE(theApp.RestartRequested());
    QApplication::processEvents();
    EXPECT_FALSE(app.Frame()->isVisible());
}

TEST(PopupMenus, LanguageSwitchWritesTheOtherLanguage) {
    StartedApp app;
    CPopUpMenuDlg1* popup = OpenOptions(app.FileList()->Sidebar(), 0);
    ASSERT_EQ(gInfo.m_strLanguageText, "1");
    EXPECT_EQ(popup->Button(POPUP_BTN_LANGUAGE)->text(), "Switch to Chinese");
    app.prompts.answers = {QMessageBox::Yes, QMessageBox::No};
    popup->OnButton(POPUP_BTN_LANGUAGE);
    EXPECT_EQ(app.prompts.Texts(),
              std::vector<QString>({"Are you sure you want to switch languages?",
                                    "Restart the software and switch to the Chinese version. Do you want to "
                                    "restart now? "}));
    EXPECT_EQ(ReadSysConfig("SystemSet", "Language"), "0");
    EXPECT_EQ(popup->Button(POPUP_BTN_LANGUAGE)->text(), "Switch to Chinese");
    EXPECT_FALSE(theApp.RestartRequested());
}

TEST(PopupMenus, RecordOperationButtons) {
    StartedApp app;
    CMainFrame* frame = app.Frame();
    // A logger taken as connected, without a line.
    frame->m_bConnected = 1;
    frame->m_bSendWithoutPortForTest = true;
    app.FileList()->Sidebar()->OnSidebarRecordOperation();
    CPopupMenuDlg2* popup = Popups()->Record(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Button(POPUP_TITLE)->text(), "[   Record Operation   ]");
    EXPECT_EQ(popup->Button(RECORD_BTN_STOP)->text(), "stop");

    popup->OnButton(RECORD_BTN_START);
    EXPECT_EQ(gInfo.m_nRecordCommand, 1);
    EXPECT_EQ(gInfo.m_workMode, 1);
    EXPECT_FALSE(popup->isVisible());
    popup->OnButton(RECORD_BTN_STOP);
    EXPECT_EQ(gInfo.m_nRecordCommand, 3);
    EXPECT_EQ(gInfo.m_workMode, 3);

    // Standby during real-time sampling ends it and keeps the samples.
    std::strcpy(gInfo.m_deviceSN, "RT00000001");
    gInfo.CHNUM = 1;
    gInfo.CHTYPES[0] = 0;
    gInfo.CHDECIMAL[0] = 1;
    gInfo.LOGNUM = 2;
    std::memcpy(gInfo.LOGTIME[0], "20240101100000", 14);
    std::memcpy(gInfo.LOGTIME[1], "20240101100100", 14);
    gInfo.m_bRealtime = 1;
    gInfo.m_opState = 4;
    frame->SetTimer(TIMER_REALTIME, 1000);
    popup->OnButton(RECORD_BTN_STANDBY);
    EXPECT_EQ(gInfo.m_nRecordCommand, 2);
    EXPECT_EQ(gInfo.m_workMode, 2);
    EXPECT_EQ(gInfo.m_bRealtime, 0);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REALTIME)->isActive());
    EXPECT_EQ(QDir(app.LogfilesPath("")).entryList({"RT00000001_*.qnda"}).size(), 1);

    // Factory reset runs the frame's reset, which asks a device type 107 logger.
    gInfo.m_deviceType = 107;
    popup->OnButton(RECORD_BTN_RESET);
    EXPECT_EQ(gInfo.m_nRecordCommand, 4);
    EXPECT_EQ(app.prompts.Texts().back(), "Do you want to restore factory setting?");
}

} // namespace
