// The two popup menus of the new user interface in the started program:
// which Options buttons can be pressed, the commands the buttons run, the
// user interface style and language switches, and the Record Operation
// buttons.

#include "app/PopupMenus.h"
#include "base/GlobalInfo.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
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
    return g_pOptionsPopup[pane];
}

QString OptionStates(const CPopUpMenuDlg1* popup) {
    QString s;
    for (int id = POPUP_BTN_K468VA; id <= POPUP_BTN_IMPORT; ++id)
        s += popup->Button(id)->isEnabled() ? '1' : '0';
    return s;
}

TEST(PopupMenus, OptionsButtonsEnabledByLoggerAndData) {
    StartedApp app;
    CMainFrame* frame = app.Frame();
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
    for (int i = 0; i < 3; ++i)
        OpenOptions(sidebars[i], i);
    std::vector<int> ran;
    bool anyShown = false;
    for (int id : {ID_SERIAL_TRACE, ID_OPTIONS, ID_LOG_COMCONFIG}) {
        frame->Commands().SetHandler(id, [&, id] {
            ran.push_back(id);
            for (auto& p : g_pOptionsPopup)
                anyShown = anyShown || p->isVisible();
        });
    }
    for (int control : {POPUP_BTN_SERIAL, POPUP_TITLE, POPUP_BTN_COM}) {
        for (auto& p : g_pOptionsPopup)
            p->show();
        g_pOptionsPopup[1]->Button(control)->click();
    }
    EXPECT_EQ(ran, std::vector<int>({ID_SERIAL_TRACE, ID_OPTIONS, ID_LOG_COMCONFIG}));
    EXPECT_FALSE(anyShown);

    // A right button release in a popup hides the popups of its kind.
    for (auto& p : g_pOptionsPopup)
        p->show();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g_pOptionsPopup[2], &release);
    for (auto& p : g_pOptionsPopup)
        EXPECT_FALSE(p->isVisible());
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
    app.FileList()->Sidebar()->OnSidebarRecordOperation();
    CPopupMenuDlg2* popup = g_pRecordPopup[0];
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
