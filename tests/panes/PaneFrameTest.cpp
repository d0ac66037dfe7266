// The VR536 and K617 panes in the real main frame, offscreen, against
// simulated loggers: the pane is filled from the property reply, values
// are typed into the grid's editors, Write sends them, and a new property
// read shows them again; the simulator checks what it received.
#include "panes/PaneTables.h"
#include "setup/CommProgressDlg.h"
#include "support/LoggerFrameFixture.h"

#include <QDockWidget>

namespace {

// What one round trip needs. Each edit holds the row id, the text typed and the text the row shows
// afterwards; success is the message expected after the question.
struct FamilyCase {
    int family;
    int code;
    int pane;
    std::vector<GridEdit> edits;
    QString success;
};

// Run takes one family through the whole cycle; the tests below differ only in the case they hand
// it.
class PaneFrameTest : public PaneFrameFixture {
  protected:
    void Run(const FamilyCase& c) {
        SCOPED_TRACE(testing::Message() << "family " << c.family);
        ConnectQuiet(c.family, c.code);
        CPropertiesPane* pane = FamilyPane(c.family, c.pane);
        ASSERT_NE(pane, nullptr);
        // A copy taken before any edit, so the first fill is compared with what the logger held at
        // connection time.
        const sim::SimProfile before = logger->Profile();
        ExpectFilledFrom(pane, before);
        EXPECT_EQ(Shown(pane, 113), QString::number(before.sampleInterval));

        TypeAll(pane, c.edits);
        // Write hands back the messages in the order they appeared. The whole list is compared, so
        // an extra box fails the test just as a missing one does.
        EXPECT_EQ(Write(pane),
                  (std::vector<QString>{"Synchronize the configuration to the logger?", c.success}));
        // What the logger decoded from the block.
        const sim::SimProfile written = logger->Profile();
        // Exactly one block arrived: a repeated send would count 2 even if the values were right.
        EXPECT_EQ(written.configWrites, 1);
        EXPECT_EQ(written.deviceName, "Edited logger");
        EXPECT_EQ(written.sampleInterval, 5);
        EXPECT_EQ(written.logInterval, 300u);
        // Offsets travel as whole tenths: 0.74 was typed, the row shows 0.7 and the logger stores
        // 7.
        EXPECT_EQ(written.offsets[0], 7);

        // Read again: the logger's answer fills the pane with the same values.
        ReadBack(pane, c.edits);
        Screenshot(pane, c.family);
        Disconnect();
    }

    // The dock is floated to get a picture of a set size whatever the main window's layout, and
    // events are processed so that the new size is laid out before the grab. The picture is not
    // compared with anything; the test only requires that it can be saved.
    void Screenshot(CPropertiesPane* pane, int family) {
        // Any pane other than the K617 one is taken to sit in the VR536 dock, so a further pane in
        // these tests needs its own branch here.
        QDockWidget* dock =
            frame->PaneManager().Dock(pane == Pane(IDP_SETUP_K617) ? IDP_SETUP_K617 : IDP_SETUP_VR536);
        dock->setFloating(true);
        dock->resize(360, 720);
        QApplication::processEvents();
        const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/pane-family-%1.png").arg(family);
        // Saving does not create folders: the screenshot directory has to exist, or this check
        // fails and prints the path.
        EXPECT_TRUE(pane->grab().toImage().save(path, "PNG")) << path.toStdString();
        dock->setFloating(false);
    }
};

const QString kSuccess = "Synchronization set successfully";

// Edits used for every family in this file. The offset in row 151 is typed with two decimals on
// purpose, to show that it is cut back to one.
std::vector<GridEdit> CommonEdits() {
    return {
        {106, "Edited logger", "Edited logger"}, {113, "5", "5"}, {114, "300", "300"}, {151, "0.74", "0.7"}};
}
// Adds two rows for the families that take them, one value negative so that the sign makes the
// trip as well. Run has no check of its own for these; they are covered by ReadBack, which gets
// the full list.
std::vector<GridEdit> WithLimits() {
    std::vector<GridEdit> e = CommonEdits();
    e.push_back({126, "450", "450"});
    e.push_back({130, "-25", "-25"});
    return e;
}

} // namespace

TEST_F(PaneFrameTest, VR536) {
    // The success text of this family ends in an exclamation mark; the other families here show it
    // without one.
    Run({LOGGER_VR536, 5, IDP_SETUP_VR536, WithLimits(), kSuccess + "!"});
}

TEST_F(PaneFrameTest, VR536B) {
    Run({LOGGER_VR536_B, 41, IDP_SETUP_VR536, WithLimits(), kSuccess});
}

TEST_F(PaneFrameTest, VR536C) {
    Run({LOGGER_VR536_C, 40, IDP_SETUP_VR536, WithLimits(), kSuccess});
}

TEST_F(PaneFrameTest, K468VA) {
    // This family shares the VR536 pane but is run without rows 126 and 130.
    Run({LOGGER_K468VA, 51, IDP_SETUP_VR536, CommonEdits(), kSuccess});
}

// The K617 offsets open with the management password.
TEST_F(PaneFrameTest, K617) {
    // The password is first stored and then entered as typed, with the same text. Both have to
    // happen before Run, which edits the offset in row 151.
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    Secrets::SetTypedManagementPassword("open sesame");
    Run({LOGGER_K617, 54, IDP_SETUP_K617, CommonEdits(), kSuccess});
}

// The writer frame without a line (a logger taken as connected): what is
// asked, shown and armed.
TEST_F(PaneFrameTest, WriterAsksChecksAndArmsTheReplyWait) {
    frame->m_bConnected = 1;
    // Lets a send go through with no port open, so the finished frame stays in gInfo, where its
    // length and bytes can be checked.
    frame->m_bSendWithoutPortForTest = true;
    gInfo.PROP_PANE_TYPE = LOGGER_VR536;
    gInfo.m_deviceType = 5;
    gInfo.m_logInterval = 60;
    // A fixed clock keeps the run independent of the real time.
    frame->m_configClock = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)); };
    // One case for each way out of the writer: the question declined, a value refused after the
    // question, and a frame sent. The refused sample interval of 0 lies just below the allowed
    // range of 1 to 240.
    struct Case {
        const char* what;
        int sample;
        bool confirm;
        std::vector<QString> messages;
        bool sent;
    } cases[] = {
        {"cancelled", 10, false, {"Synchronize the configuration to the logger?"}, false},
        {"violation",
         0,
         true,
         {"Synchronize the configuration to the logger?",
          "1. The refresh interval is invalid, and it must be in [1,240]"},
         false},
        {"sent", 10, true, {"Synchronize the configuration to the logger?"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        // The number of dialogs to confirm: 0 declines even the first, SIZE_MAX confirms them all.
        prompts.okDialogs = c.confirm ? SIZE_MAX : 0;
        // Everything the writer may touch is put back first, since the timer, the progress window
        // and gInfo outlive each pass of the loop.
        frame->KillTimer(TIMER_REPLY);
        frame->CommProgress()->hide();
        gInfo.m_txLen = 0;
        frame->m_nRetry = 0;
        // A marker value, so that the check further down can tell a field left alone from one that
        // was rewritten.
        gInfo.m_expectedReply = 0xEE;
        gInfo.m_sampleInterval = uint8_t(c.sample);
        frame->SyncConfig_VR536();
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->isActive(), c.sent);
        // Zero here means that no frame was built at all, not merely that none was answered.
        EXPECT_EQ(gInfo.m_txLen, c.sent ? 86 : 0);
        EXPECT_EQ(frame->CommProgress()->isVisible(), c.sent);
        if (!c.sent) continue;
        // The wait is 2600 ms, and the retry count has gone from the 0 set above to 2.
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->interval(), 2600);
        EXPECT_EQ(frame->m_nRetry, 2);
        EXPECT_EQ(gInfo.m_expectedReply, 0xEE); // left as it was
        EXPECT_EQ(frame->CommProgress()->Text(), "Synchronizing the configuration to the logger...");
        // Byte 14 tells the kinds of frame apart: 'U' for a configuration, 0x5B for the clock in
        // the SyncTimeButton test.
        EXPECT_EQ(gInfo.m_txFrame[14], 'U');
        EXPECT_EQ(gInfo.m_txFrame[16], 0x58);
    }
    // The last case leaves the wait running; it is stopped so that it cannot fire once the test is
    // over.
    frame->KillTimer(TIMER_REPLY);
}

// Read and Write do nothing while real-time sampling runs; a refresh of a
// pane not shown yet does nothing; a refused edit says why and keeps the field.
TEST_F(PaneFrameTest, RefusalsAndContracts) {
    // The pane has never been shown, so this call must neither fail nor create it.
    frame->m_fillProperties(IDP_SETUP_K617, true);
    EXPECT_EQ(Pane(IDP_SETUP_K617), nullptr);
    gInfo.PROP_PANE_TYPE = LOGGER_VR536;
    frame->ShowPane(IDP_SETUP_VR536);
    CPropertiesPane* pane = Pane(IDP_SETUP_VR536);
    ASSERT_NE(pane, nullptr);
    frame->m_fillProperties(IDP_SETUP_VR536, true);
    gInfo.m_bRealtime = 1;
    // Stopped beforehand, so that an active timer after the two clicks could only come from them.
    frame->KillTimer(TIMER_REPLY);
    pane->WriteButton()->click();
    pane->ReadButton()->click();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    gInfo.m_bRealtime = 0;

    // 7 is the value the refused edit has to leave in place. The 300 typed below does not fit the
    // one-byte field, so the row is expected to show 7 again.
    gInfo.m_sampleInterval = 7;
    frame->m_fillProperties(IDP_SETUP_VR536, true);
    TypeIntoGrid(pane->Grid(), 113, "300", "7");
    // The refusal may appear only after some turns of the event loop. The result of the wait is
    // not used, because a timeout shows up as an empty list in the next check.
    RunUntil([&] { return !prompts.shown.empty(); }, 3000);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Sampling Interval(s): the value 300 cannot be sent to the logger.");
    EXPECT_EQ(gInfo.m_sampleInterval, 7);
}

TEST(PaneLayout, ButtonsAndHelpPanel) {
    // A width of 8 leaves no room to spread the buttons. The three positions are summed, so one
    // comparison covers them all.
    const CPropertiesPane::Layout narrow = CPropertiesPane::LayoutFor(8, 300);
    EXPECT_EQ(narrow.menuX + narrow.readX + narrow.writeX, 0);
    const CPropertiesPane::Layout wide = CPropertiesPane::LayoutFor(300, 600);
    // At width 300 three buttons start 99 apart: 33, 132 and 231. With four the step is 66, giving
    // 99, 165 and 231, so the last button stays where it was and the others close up.
    EXPECT_EQ(wide.menuX, 33);
    EXPECT_EQ(wide.readX, 132);
    EXPECT_EQ(wide.writeX, 231);
    // The grid starts at 2, 39 and reaches 2 + 298 = 300, the full width, and 39 + 559 = 598, two
    // short of the height.
    EXPECT_EQ(wide.grid, QRect(2, 39, 298, 559));
    const CPropertiesPane::Layout four = CPropertiesPane::LayoutFor(300, 600, true);
    EXPECT_EQ(four.readX, 99);
    EXPECT_EQ(four.writeX, 165);
    EXPECT_EQ(four.extraX, 231);
    // 120 is a fifth of 600. A fifth of 40 would be 8, so the low panel gets 10 instead.
    EXPECT_EQ(CPropertyGridView::HelpHeight(40), 10);
    EXPECT_EQ(CPropertyGridView::HelpHeight(600), 120);
}

// A four-button pane: its fourth button sends the logger's clock.
TEST_F(PaneFrameTest, SyncTimeButton) {
    // A table with no rows is enough: the last member alone decides that the pane has a fourth
    // button.
    static const PaneTable table{0, {nullptr, "t"}, {}, nullptr, nullptr, PaneButtons::SyncTime};
    CPropertiesPane pane(table);
    ASSERT_NE(pane.ExtraButton(), nullptr);
    EXPECT_EQ(pane.ExtraButton()->toolTip(), "Synchronize PC time to logger.");
    frame->m_bConnected = 1;
    frame->m_bSendWithoutPortForTest = true;
    frame->KillTimer(TIMER_REPLY);
    // This pane is a local object, not one from the pane manager, yet its click reaches the main
    // frame: the frame's timer starts and the frame sent can be read in gInfo.
    pane.ExtraButton()->click();
    EXPECT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(gInfo.m_txFrame[14], 0x5B);
    frame->KillTimer(TIMER_REPLY);
    frame->m_bConnected = 0;
}

// The picture buttons speak: each has a name for screen readers and a
// tooltip, both its text, on every kind of pane.
TEST_F(PaneFrameTest, ToolButtonsHaveNamesAndTooltips) {
    struct Case {
        const PaneTable* table;
        const char* read;
        const char* write;
        const char* extra; // nullptr: no fourth button
    } cases[] = {
        {&kPaneTable_VR536, "Get setup information from logger.",
         "Synchronize setup information and PC time to logger", nullptr},
        {&kPaneTable_VR263, "Read configuration from logger", "Synchronize new configuration to logger.",
         "Synchronize PC time to logger."},
        {&kPaneTable_K931, "Get setup information from logger.",
         "Synchronize setup information and PC time to logger", "Wifi Config information."},
    };
    for (const Case& c : cases) {
        CPropertiesPane pane(*c.table);
        std::vector<std::pair<QToolButton*, QString>> buttons = {
            {pane.ReadButton(), c.read}, {pane.WriteButton(), c.write}, {pane.MenuButton(), "Menu List"}};
        // The fourth button is listed only where the case expects one. The check that follows runs
        // before the loop, so a missing button stops the test before its null pointer is used.
        if (c.extra) buttons.push_back({pane.ExtraButton(), c.extra});
        ASSERT_EQ(pane.ExtraButton() != nullptr, c.extra != nullptr);
        for (const auto& [button, text] : buttons) {
            EXPECT_EQ(button->accessibleName(), text);
            EXPECT_EQ(button->toolTip(), text);
            // Since the text is never drawn, the name and the tooltip are the only places where a
            // user can find it.
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << "the picture alone is drawn";
        }
    }
}
