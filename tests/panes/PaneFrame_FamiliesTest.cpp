// The K247, K468T8, VR263 and VR6291 panes in the real main frame,
// offscreen, against simulated loggers: filled from the property reply,
// edited in the grid, written, and read back the same; and the K247
// channel adjustment sent behind its password.
#include "setup/K247adjustDlg.h"
#include "support/LoggerFrameFixture.h"
#include "support/WireFrame.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The two lengths set the size of the simulated logger's replies. The messages are split into the
// question and what follows it; Run joins them again into one expected list.
struct FamilyCase {
    const char* what;
    int family, code, identifyLength, propertyLength;
    int pane;
    std::vector<GridEdit> edits;
    QString question;
    // What the program says once the logger answered.
    std::vector<QString> said;
    // What the logger keeps once the write was taken.
    std::function<void(const sim::SimProfile&)> check;
};

// The first message dialog of a write (its question) is confirmed, the
// later ones (delete the old logs?) declined.
class FamilyPaneFrameTest : public PaneFrameFixture {
  protected:
    // The base class goes first, and the allowance of one confirmed dialog is set on top of it.
    void SetUp() override {
        PaneFrameFixture::SetUp();
        prompts.okDialogs = 1;
    }

    // Kept apart from Run for tests that need a connected logger but not the whole round trip;
    // only the family, code and length fields of the case are used here.
    void Connect(const FamilyCase& c) {
        sim::SimProfile p = LoggerProfile(c.family, c.code, c.identifyLength);
        // Has to be set before connecting, because the properties are read as part of the
        // connection and the pane is filled from that reply.
        p.propertyLength = c.propertyLength;
        ConnectQuiet(p);
    }

    void Run(const FamilyCase& c) {
        SCOPED_TRACE(c.what);
        Connect(c);
        CPropertiesPane* pane = FamilyPane(c.family, c.pane);
        ASSERT_NE(pane, nullptr);
        ExpectFilledFrom(pane, logger->Profile());

        TypeAll(pane, c.edits);
        std::vector<QString> said = {c.question};
        said.insert(said.end(), c.said.begin(), c.said.end());
        // Write confirms the question and declines any later dialog, so where the deletion of old
        // logs is offered the logs stay.
        EXPECT_EQ(Write(pane), said);
        const sim::SimProfile written = logger->Profile();
        EXPECT_EQ(written.configWrites, 1);
        EXPECT_EQ(written.deviceName, "Edited logger");
        // The checks particular to a family look at the profile taken right after the write,
        // before the read back causes more traffic.
        c.check(written);

        // Read again: the logger's answer fills the pane with the same values.
        ReadBack(pane, c.edits);
        // The code is part of the name because one family can be run with several: the three
        // K468T8 runs would otherwise overwrite each other's picture.
        const QString path =
            QStringLiteral(QUENDA_SCREENSHOT_DIR "/pane-family-%1-code-%2.png").arg(c.family).arg(c.code);
        EXPECT_TRUE(pane->grab().toImage().save(path, "PNG")) << path.toStdString();
        Disconnect();
    }
};

// The leading line break belongs to the text and is compared too. The VR6291 and K468T8 writers
// ask without it.
const QString kSyncQuestion = "\r\nAre you sure to synchronize the configuration to the logger?";
const QString kDeleteAsk = "Succeeded to setup the logger. Would you like to delete all the old logs?";

} // namespace

// Covers rounding of a negative half: -1.25 is typed, the row shows -1.3 and the logger keeps -13,
// so the half goes away from zero.
TEST_F(FamilyPaneFrameTest, K247SubCode10) {
    Run({"sub-code 10",
         LOGGER_K247,
         2,
         47,
         72,
         IDP_SETUP_K247,
         {{106, "Edited logger", "Edited logger"},
          {113, "5", "5"},
          {114, "300", "300"},
          {151, "-1.25", "-1.3"},
          {165, "F", "F"}},
         kSyncQuestion,
         {kDeleteAsk},
         [](const sim::SimProfile& p) {
             EXPECT_EQ(p.sampleInterval, 5);
             EXPECT_EQ(p.logInterval, 300u);
             EXPECT_EQ(p.offsets[0], -13);
             // Row 165 was set to "F", and Fahrenheit is stored as 0.
             EXPECT_EQ(p.tempUnit, 0);
         }});
}

TEST_F(FamilyPaneFrameTest, K247SubCode40KeepsTheStartSetting) {
    Run({"sub-code 40",
         LOGGER_K247,
         13,
         47,
         101,
         IDP_SETUP_K247,
         {{106, "Edited logger", "Edited logger"},
          {113, "10", "10"},
          {114, "20", "20"},
          {151, "-0.5", "-0.5"}},
         kSyncQuestion,
         {kDeleteAsk},
         [](const sim::SimProfile& p) {
             EXPECT_EQ(p.sampleInterval, 10);
             EXPECT_EQ(p.logInterval, 20u);
             EXPECT_EQ(p.offsets[0], -5);
             // No edit touches the start setting, so the write has to carry the five bytes back
             // unchanged instead of leaving them out or filling in others.
             EXPECT_EQ(p.areas.at("start"), (sim::Bytes{0, 0, 0, 0, 0})); // as the reply gave it
         }});
}

TEST_F(FamilyPaneFrameTest, K247BDefaultWriter) {
    // A third reply length, 74, for the K247 pane. The sampling row is left unedited, so only the
    // log interval and the offset are checked.
    Run({"family 6",
         LOGGER_K247_B,
         25,
         47,
         74,
         IDP_SETUP_K247,
         {{106, "Edited logger", "Edited logger"}, {114, "120", "120"}, {151, "2.5", "2.5"}},
         kSyncQuestion,
         {kDeleteAsk},
         [](const sim::SimProfile& p) {
             EXPECT_EQ(p.logInterval, 120u);
             EXPECT_EQ(p.offsets[0], 25);
         }});
}

TEST_F(FamilyPaneFrameTest, VR263) {
    // The offset row shows whole numbers with a leading space here: "-1" typed comes back as "
    // -1", while the logger stores -10.
    Run({"VR263",
         LOGGER_VR263,
         22,
         22,
         71,
         IDP_SETUP_VR263,
         {{106, "Edited logger", "Edited logger"}, {114, "300", "300"}, {151, "-1", " -1"}},
         kSyncQuestion,
         {kDeleteAsk},
         [](const sim::SimProfile& p) {
             EXPECT_EQ(p.logInterval, 300u);
             EXPECT_EQ(p.offsets[0], -10);
         }});
}

// The VR263 writer checks nothing and sends Celsius: a 1 s interval
// reaches the logger, and the unit kept is Celsius once the block is sent,
// whatever it was.
TEST_F(FamilyPaneFrameTest, VR263SendsAOneSecondIntervalAndKeepsCelsius) {
    // Only the connection fields are filled. The check is an empty function, and calling one
    // throws, so this case must not be handed to Run.
    Connect({"VR263", LOGGER_VR263, 22, 22, 71, IDP_SETUP_VR263, {}, {}, {}, {}});
    CPropertiesPane* pane = FamilyPane(LOGGER_VR263, IDP_SETUP_VR263);
    ASSERT_NE(pane, nullptr);
    // Set to Fahrenheit behind the grid's back, so that the 1 found after the write can only have
    // come from the writer.
    gInfo.m_tempUnit = 0;
    // One second is below the minimum of 2 that the K247 writer enforces in the refused writes
    // further down.
    TypeAll(pane, {{114, "1", "1"}});
    EXPECT_EQ(Write(pane), (std::vector<QString>{kSyncQuestion, kDeleteAsk}));
    EXPECT_EQ(logger->Profile().logInterval, 1u);
    EXPECT_EQ(gInfo.m_tempUnit, 1);
    Disconnect();
}

TEST_F(FamilyPaneFrameTest, VR6291SendsTheStartEdits) {
    Run({"VR6291",
         LOGGER_VR6291,
         23,
         22,
         79,
         IDP_SETUP_VR6291,
         {{106, "Edited logger", "Edited logger"},
          {113, "5", "5"},
          {114, "300", "300"},
          {118, "Delay to Start", "Delay to Start"},
          {120, "90", "90"},
          {165, "F", "F"},
          {174, "20", "20"},
          {151, "-1.5", "-1.5"}},
         "Are you sure to set new configuration to the logger?",
         // The logger's clock is set right after the write.
         {"Success to setup time!"},
         [](const sim::SimProfile& p) {
             EXPECT_EQ(p.sampleInterval, 5);
             EXPECT_EQ(p.offsets[0], -15);
             EXPECT_EQ(p.tempUnit, 0);
             EXPECT_EQ(p.areas.at("fire"), (sim::Bytes{20}));
             // Choosing "Delay to Start" gives the leading 1, and the 90 typed in row 120 follows
             // with its low byte first.
             EXPECT_EQ(p.areas.at("start"), (sim::Bytes{1, 90, 0, 0, 0}));
         }});
}

// The offsets open with the management password.
TEST_F(FamilyPaneFrameTest, K468T8Codes) {
    // One password entry serves all three runs of this test.
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    Secrets::SetTypedManagementPassword("open sesame");
    // The two offsets sit at opposite ends of the channel list: row 151 lands in offsets[0] and
    // row 172 in offsets[7], where -12.3 becomes -123. The channel name loses its spaces on the
    // way, so "Cold Room 1" is shown as "ColdRoom1".
    const std::vector<GridEdit> edits = {{106, "Edited logger", "Edited logger"},
                                         {113, "5", "5"},
                                         {114, "300", "300"},
                                         {151, "0.74", "0.7"},
                                         {172, "-12.3", "-12.3"},
                                         {176, "Cold Room 1", "ColdRoom1"}};
    const auto check = [](const sim::SimProfile& p) {
        EXPECT_EQ(p.sampleInterval, 5);
        EXPECT_EQ(p.logInterval, 300u);
        EXPECT_EQ(p.offsets[0], 7);
        EXPECT_EQ(p.offsets[7], -123);
    };
    const QString question = "Synchronize the configuration to the logger?";
    const std::vector<QString> said = {"Synchronization set successfully"};
    // Only the code 81 run also edits the unit.
    std::vector<GridEdit> with81 = edits;
    with81.push_back({165, "F", "F"});
    Run({"code 81", LOGGER_K468T8, 81, 22, 218, IDP_SETUP_K468T8, with81, question, said,
         [&](const sim::SimProfile& p) {
             check(p);
             EXPECT_EQ(p.tempUnit, 0);
             const sim::Bytes& names = p.areas.at("names");
             // Ten bytes are compared: the nine letters and the zero that ends them. The explicit
             // length is needed because a string built from the literal alone would stop before
             // that zero.
             EXPECT_EQ(std::string(names.begin(), names.begin() + 10), std::string("ColdRoom1\0", 10));
         }});
    Run({"code 80", LOGGER_K468T8, 80, 22, 217, IDP_SETUP_K468T8, edits, question, said, check});
    // Drops the channel name, which works only while row 176 remains the last entry of the list
    // above.
    std::vector<GridEdit> plain(edits.begin(), edits.end() - 1);
    Run({"code 50", LOGGER_K468T8, 50, 22, 121, IDP_SETUP_K468T8, plain, question, said, check});
}

// The adjustment: a wrong password sends nothing; the right one sends the
// twelve values, negative ones signed, and a new read shows them again.
TEST_F(FamilyPaneFrameTest, K247AdjustmentRoundTrip) {
    // The dialog compares what is typed with this entry, so it has to be stored before the command
    // runs.
    ASSERT_TRUE(Secrets::Store(Secrets::kAdjustment, "Tune-It"));
    Connect({"sub-code 40", LOGGER_K247, 13, 47, 101, IDP_SETUP_K247, {}, {}, {}, {}});
    ASSERT_EQ(gInfo.m_nK247SubType, 40);
    EXPECT_EQ(gInfo.m_k247Adjust[0], 1000); // as the logger keeps it
    // The two lists match by position. 1.25 becomes 13, -0.04 rounds to 0, and 3276.7 and -3276.8
    // are the largest and smallest values that fit a signed 16-bit number of tenths.
    const QStringList typed = {"1.25", "-3.3", "0",    "-0.04", "3276.7", "-3276.8",
                               "10",   "0.1",  "-0.1", "2",     "3",      "4"};
    const std::vector<int32_t> tenths = {13, -33, 0, 0, 32767, -32768, 100, 1, -1, 20, 30, 40};
    // Forgets the requests made while connecting, so the counts below include only what the dialog
    // sends.
    logger->ClearRequests();
    // Plays the user once the command opens the dialog, so it must be queued before RunCommand.
    // Its return value stands for the dialog's result.
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CK247adjustDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        // A fatal check cannot be used in a function that returns a value, so the null case is
        // reported above and left by hand here.
        if (!dlg) return int(QDialog::Rejected);
        // The dialog divides the kept tenths by ten: 1000 is shown as 100.
        EXPECT_EQ(dlg->m_editAdjust[0]->text(), "100");
        EXPECT_EQ(dlg->m_editAdjust[11]->text(), "101.1");
        for (int i = 0; i < 12; ++i)
            dlg->m_editAdjust[size_t(i)]->setText(typed[i]);
        // Differs from the stored password only in its capitals, which shows that the comparison
        // is case-sensitive.
        dlg->m_editPassword->setText("tune-it");
        dlg->m_btnAdjust->click();
        EXPECT_EQ(logger->Requests().size(), 0u);
        dlg->m_editPassword->setText("Tune-It");
        dlg->m_btnAdjust->click();
        // The dialog is held open until the request has been made and the link is idle again, so
        // the answer and its message arrive while the dialog still exists.
        EXPECT_TRUE(RunUntil([&] { return Idle() && logger->Requests().size() == 1; }, 5000));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->RunCommand(ID_K247_ADJUST));
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_EQ(prompts.Texts()[0], "password error.");
    EXPECT_EQ(prompts.Texts()[1], "Succeeded adjust k247");
    std::vector<uint8_t> params = {0x01};
    // After the leading byte each value takes two bytes, low byte first, negatives in two's
    // complement: -33 goes out as DF FF. Twelve values make 25 parameter bytes.
    for (int32_t v : tenths) {
        params.push_back(uint8_t(v & 0xFF));
        params.push_back(uint8_t((v >> 8) & 0xFF));
    }
    ASSERT_EQ(logger->Requests().size(), 1u);
    // The complete frame is compared, built here with the serial number the logger reports, so a
    // mistake in the header or the length shows up as well.
    EXPECT_EQ(logger->Requests()[0].bytes, wire::Frame(0x12, logger->Profile().serial, params));

    // Reads the properties again, so the values below are the logger's answer and not what the
    // dialog left in gInfo.
    frame->OnCommProperty();
    Quiet();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(gInfo.m_k247Adjust[i], tenths[size_t(i)]) << i;
}

// Refused writes through the frame: the question, then the violation in
// the writer's own shape; nothing is sent and no wait is armed.
TEST_F(FamilyPaneFrameTest, RefusedWritesSayWhyAndSendNothing) {
    // The writers are called directly on the frame, with neither a pane nor a logger, since they
    // stop before anything is sent.
    struct Case {
        const char* what;
        int family;
        std::function<void(CMainFrame*)> write;
        std::vector<QString> messages;
    } cases[] = {
        {"VR6291 sampling",
         LOGGER_VR6291,
         [](CMainFrame* f) { f->SetNewConfig_VR6291(); },
         {"Are you sure to set new configuration to the logger?",
          "Configuration is invalid.1.  Sampling interval is invalid, and it must be between 1 and 240."}},
        {"K247 list",
         LOGGER_K247,
         [](CMainFrame* f) { f->SyncConfig_K247_10(); },
         {kSyncQuestion,
          "Configuration is invalid.\r\n1. The sampling interval is invalid, and it must be in "
          "[1,240].\r\n2. Log interval must be between 2 and 86400."}},
        {"K468T8 code 81 name",
         LOGGER_K468T8,
         [](CMainFrame* f) { f->SyncConfig_K468T8_Dev81(); },
         {"Synchronize the configuration to the logger?",
          "Configuration is invalid.1.The refresh interval is "
          "invalid, and it must be in [1,240]."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gInfo.PROP_PANE_TYPE = c.family;
        // Both intervals are out of range in every case. The K247 writer lists the two faults with
        // numbers; the other two writers report only the first.
        gInfo.m_sampleInterval = 0;
        gInfo.m_logInterval = 1;
        gInfo.m_txLen = 0;
        prompts.Clear();
        c.write(frame);
        // The question was confirmed; the violation only informs.
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(gInfo.m_txLen, 0);
        EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    }
}
