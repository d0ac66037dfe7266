// The WIFI dialog, the channel setup pane and the K375/K931 panes reached
// from the real main frame, offscreen, with no logger connected: nothing is
// sent and the user is told why.
#include "setup/K375CSDlg.h"
#include "setup/K931WIFIDlg.h"
#include "support/LoggerFrameFixture.h"

#include <QPushButton>

namespace {

// Compared whole with the recorded prompts, so a changed word in the program's message fails both
// tests.
const QString kNoLogger = "No logger is connected. Connect the logger first.";

class SetupFrameTest : public LoggerFrameFixture {
  protected:
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        // gInfo is shared state: a length left in it from elsewhere would make NothingSent() false
        // before the test has done anything.
        gInfo.m_txLen = 0;
    }

    // Checks both traces of a request: bytes placed for sending and the timer that waits for the
    // reply.
    bool NothingSent() const { return gInfo.m_txLen == 0 && !frame->LinkTimer(TIMER_REPLY)->isActive(); }

    PromptsRecorder prompts;
};

} // namespace

TEST_F(SetupFrameTest, WifiDialogFromCommandAndPaneSendsNothingWithoutLogger) {
    int runs = 0;
    // Plays the user for one opening of the dialog. A wrong dialog type returns before the count
    // goes up, so it also shows as a wrong number of runs and is not dereferenced.
    auto script = [&](QDialog* d) {
        auto* dlg = qobject_cast<CK931WIFIDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        ++runs;
        // The shared pointer must name this dialog while it is open; after both runs it must be
        // null again.
        EXPECT_EQ(gInfo.m_hWifiDlg.data(), dlg);
        EXPECT_FALSE(dlg->m_btnSet->isEnabled());
        dlg->m_btnRead->click();
        dlg->reject();
        return int(QDialog::Rejected);
    };
    // Set before the dialog opens, so the last check can tell whether clicking Read replaced it.
    gInfo.PROP_PANE_TYPE = LOGGER_GAS;
    prompts.dialogScripts.push_back(script);
    ASSERT_TRUE(frame->RunCommand(ID_WIFI_SETUP));
    frame->PaneManager().ShowPane(IDP_SETUP_K931);
    auto* pane = qobject_cast<CPropertiesPane_K931*>(frame->PaneManager().Window(IDP_SETUP_K931));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->ExtraButton(), nullptr);
    prompts.dialogScripts.push_back(script);
    pane->ExtraButton()->click();
    // One run comes from the command and one from the pane's button; each clicks Read once, hence
    // two equal prompts.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(prompts.Texts(), (std::vector<QString>{kNoLogger, kNoLogger}));
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(gInfo.m_hWifiDlg.isNull());
    // Read never changes the family that routes the replies.
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_GAS);
}

TEST_F(SetupFrameTest, ChannelSetupPaneSendsNothingWithoutLogger) {
    frame->OnChannelsSetup();
    auto* dlg = qobject_cast<CK375_CSDlg*>(frame->PaneManager().Window(IDP_CHANNELS_SETUP));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(gInfo.m_hChannelSetupDlg.data(), dlg);
    // Get and Sys are refused separately, giving one prompt per click.
    dlg->m_btnGet->click();
    dlg->m_btnSys->click();
    EXPECT_EQ(prompts.Texts(), (std::vector<QString>{kNoLogger, kNoLogger}));
    EXPECT_TRUE(NothingSent());
    frame->PaneManager().ShowPane(IDP_SETUP_K375);
    auto* pane = qobject_cast<CPropertiesPane_K375*>(frame->PaneManager().Window(IDP_SETUP_K375));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->ExtraButton(), nullptr); // the fourth place stays empty
}
