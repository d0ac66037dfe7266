// The GAS and DMP_V5 panes in the real main frame, offscreen: the grid is
// rebuilt for another device code, and Write asks, lists, stops at the
// order and range boxes or sends and waits.
#include "panes/PropertiesPane_GAS.h"
#include "setup/CommProgressDlg.h"
#include "support/LoggerFrameFixture.h"

#include <cstring>

namespace {

// Works without a simulated logger: the tests fill gInfo by hand, press Write and look at the
// frame left behind. Show prepares the pane, and Passing supplies settings from which each case
// departs in one point.
class PaneFrameGasTest : public LoggerFrameFixture {
  protected:
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        frame->m_configClock = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)); };
    }
    // A case that sends leaves the reply wait running, so it is stopped while the frame still
    // exists.
    void TearDown() override {
        frame->KillTimer(TIMER_REPLY);
        LoggerFrameFixture::TearDown();
    }

    // The family and code are set before the pane is shown, because the rows depend on them. The
    // result is null if the window is missing or of another type, so callers check it first.
    CPropertiesPane* Show(int family, int code, int paneId) {
        gInfo.PROP_PANE_TYPE = family;
        gInfo.m_deviceType = uint16_t(code);
        gInfo.CHNUM = 4;
        frame->ShowPane(paneId);
        auto* pane = qobject_cast<CPropertiesPane*>(frame->PaneManager().Window(paneId));
        if (pane) frame->m_fillProperties(paneId, true);
        return pane;
    }

    // Settings that pass every check of both writers.
    static void Passing(int code) {
        gInfo.m_deviceType = uint16_t(code);
        std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
        std::strcpy(gInfo.m_deviceName, "Kiln");
        // Copies just the ten characters, with no ending zero.
        std::memcpy(gInfo.m_deviceSN, "AB12345678", 10);
        gInfo.m_sampleInterval = 20;
        gInfo.m_logInterval = 600;
        gInfo.m_delayTime = 50000; // left by another logger: never checked here
        for (int ch = 0; ch < 4; ++ch) {
            // Sets the integer and the float limit to the same number in one step, so neither form
            // can disagree with the other. With 30 above -10 the order check passes on all four
            // channels.
            gInfo.m_chHighF[ch] = float(gInfo.m_chHigh[ch] = 30);
            gInfo.m_chLowF[ch] = float(gInfo.m_chLow[ch] = -10);
            gInfo.m_chOffset[ch] = 0;
            gInfo.m_chOffsetScale[ch] = 0;
        }
    }

    MessagePrompts prompts;
};

const QString kQuestion = "\r\nAre you sure to synchronize the configuration to the logger?";

} // namespace

TEST_F(PaneFrameGasTest, GridFollowsTheDeviceCode) {
    // Comes before Show, which fills the grid from these settings; the name "Kiln" is looked for
    // again after every rebuild.
    Passing(98);
    CPropertiesPane* pane = Show(LOGGER_GAS, 98, IDP_SETUP_GAS);
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(qobject_cast<CPropertiesPane_GAS*>(pane), nullptr);
    CPropertyGridView* grid = pane->Grid();
    EXPECT_EQ(grid->Row(274), nullptr);
    EXPECT_EQ(grid->Tree()->topLevelItemCount(), 4);

    // Each step names a row that must be there and one that must be gone. Code 133 has row 274 but
    // not 269, and code 102 the reverse, so rows are really removed and not just added.
    struct Step {
        int code;
        int present, absent;
        int categories;
    } steps[] = {{133, 274, 269, 6}, {102, 269, 274, 7}, {64, 147, 149, 5}, {56, 151, 126, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        gInfo.m_deviceType = uint16_t(s.code);
        // The refill alone rebuilds the grid of the pane already open. Rows are looked up afresh
        // afterwards, since earlier item pointers do not outlast a rebuild.
        frame->m_fillProperties(IDP_SETUP_GAS, true);
        EXPECT_NE(grid->Row(s.present), nullptr);
        EXPECT_EQ(grid->Row(s.absent), nullptr);
        EXPECT_EQ(grid->Tree()->topLevelItemCount(), s.categories);
        EXPECT_EQ(grid->Row(106)->text(1), "Kiln");
    }

    CPropertiesPane* dmp = Show(LOGGER_DMP_V5, 98, IDP_SETUP_DMP_V5);
    ASSERT_NE(qobject_cast<CPropertiesPane_DMP_V5*>(dmp), nullptr);
    EXPECT_EQ(dmp->Grid()->Row(113)->text(0), "Uploading Interval(s)");
    EXPECT_EQ(dmp->Grid()->Row(126), nullptr);
}

TEST_F(PaneFrameGasTest, WriteAsksListsStopsOrSends) {
    // A logger taken as connected, without a line: what is sent is kept.
    frame->m_bConnected = 1;
    frame->m_bSendWithoutPortForTest = true;
    struct Case {
        const char* what;
        int family, code;
        // A plain function pointer, so these lambdas can capture nothing; they work on the global
        // settings.
        void (*change)();
        bool confirm;
        std::vector<QString> messages; // the question and the list
        QString box;                   // a plain message box
        int sent;                      // frame length, 0 for none
    } cases[] = {
        {"cancelled", 19, 98, [] {}, false, {kQuestion}, {}, 0},
        {"sampling 5 listed",
         19,
         98,
         [] { gInfo.m_sampleInterval = 5; },
         true,
         {kQuestion,
          "Configuration is invalid.\r\n1.The sampling interval cannot be less than 10, please reset it!"},
         {},
         0},
        {"order box",
         19,
         98,
         [] { gInfo.m_chLowF[0] = 30; },
         true,
         {kQuestion},
         "The upper limit must be greater than the lower limit. Please check the configuration and reset it!",
         0},
        {"GAS sent", 19, 98, [] {}, true, {kQuestion}, {}, 86},
        {"GAS 133 sent", 19, 133, [] {}, true, {kQuestion}, {}, 89},
        {"range box",
         24,
         98,
         [] { gInfo.m_chOffset[2] = 10.01; },
         true,
         {kQuestion},
         "The deviation ranges from -10 to 10. Set the value again!",
         0},
        {"DMP_V5 sent", 24, 98, [] { gInfo.m_sampleInterval = 5; }, true, {kQuestion}, {}, 86},
    };
    // The cases sit right at the limits. A lower limit of 30 equals the upper one and is refused,
    // so equality is not enough; 10.01 is just past the deviation range. A sampling interval of 5
    // is refused by the GAS writer but sent by the DMP_V5 one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPropertiesPane* pane =
            Show(c.family, c.code, c.family == LOGGER_DMP_V5 ? IDP_SETUP_DMP_V5 : IDP_SETUP_GAS);
        ASSERT_NE(pane, nullptr);
        // The order matters: Passing resets all the settings, so it has to run before the change,
        // which then leaves a single departure.
        Passing(c.code);
        c.change();
        prompts.messages.clear();
        prompts.shown.clear();
        prompts.okDialogs = c.confirm ? SIZE_MAX : 0;
        frame->KillTimer(TIMER_REPLY);
        frame->CommProgress()->hide();
        gInfo.m_txLen = 0;
        gInfo.m_expectedReply = 0xEE;
        pane->WriteButton()->click();
        EXPECT_EQ(prompts.messages, c.messages);
        // Fatal on a mismatch, because the first box is read right after it.
        ASSERT_EQ(prompts.shown.size(), c.box.isEmpty() ? 0u : 1u);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(prompts.shown[0].text, c.box);
        }
        // Device code 133 sends a block three bytes longer than code 98: 89 against 86.
        EXPECT_EQ(gInfo.m_txLen, c.sent);
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->isActive(), c.sent != 0);
        if (!c.sent) continue;
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->interval(), 2600);
        EXPECT_EQ(frame->m_nRetry, 2);
        // The marker 0xEE has been replaced by 0 here, whereas SyncConfig_VR536 leaves the field
        // as it was.
        EXPECT_EQ(gInfo.m_expectedReply, 0);
        EXPECT_EQ(frame->CommProgress()->Text(), "Synchronizing the configuration to the logger...");
        EXPECT_EQ(gInfo.m_txFrame[14], 'U');
        // Byte 47 of the frame carries the device code, so each sent case proves that its own code
        // went out.
        EXPECT_EQ(gInfo.m_txFrame[47], c.code);
    }
}

// Write does nothing while real-time sampling runs.
TEST_F(PaneFrameGasTest, NoWriteDuringRealtime) {
    CPropertiesPane* pane = Show(LOGGER_GAS, 98, IDP_SETUP_GAS);
    ASSERT_NE(pane, nullptr);
    // With settings that pass the checks, the silence after the click cannot be put down to a
    // refused value.
    Passing(98);
    gInfo.m_bRealtime = 1;
    pane->WriteButton()->click();
    // Cleared straight after the click, since gInfo is global and a flag left set would affect
    // whatever runs next.
    gInfo.m_bRealtime = 0;
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
}
