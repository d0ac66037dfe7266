// The VR536 and K617 panes in the real main frame, offscreen, against
// simulated loggers: the pane is filled from the property reply, values
// are typed into the grid's editors, Write sends them, and a new property
// read shows them again; the simulator checks what it received.
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertyGridView.h"
#include "setup/CommProgressDlg.h"
#include "support/EventLoopWait.h"
#include "support/GridTyping.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include "LoggerSimulator.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Message dialogs are recorded and confirmed.
class PanePrompts : public PromptsRecorder {
  public:
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            messages.push_back(msg->m_strMsg);
            return QDialog::Accepted;
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    std::vector<QString> messages;
};

struct Edit {
    int id;
    QString typed;
    QString shown; // what the grid shows after the read-back
};

struct FamilyCase {
    int family;
    int code;
    int pane;
    std::vector<Edit> edits;
    QString success;
};

class PaneFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseTestProgramFolder(home);
        qputenv("QUENDA_EXTRA_PORTS", "");
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        UseOnlyTestPorts(frame);
        frame->resize(1280, 800);
        gInfo.m_bRealtime = 0;
        gInfo.m_bUsbDiskPresent = 0;
        gInfo.m_bShowDeleteDialog = 0;
    }
    void TearDown() override {
        Secrets::SetTypedManagementPassword(QString());
        StopProgram();
        logger.reset();
        qunsetenv("QUENDA_EXTRA_PORTS");
    }

    bool Idle() const {
        for (int id : {TIMER_REPLY, TIMER_DOWNLOAD})
            if (frame->LinkTimer(id)->isActive()) return false;
        return true;
    }

    // Connects and lets the conversation that follows end.
    void Connect(int family, int code) {
        sim::SimProfile p = sim::DefaultProfile(family);
        p.family = family;
        p.deviceCode = code;
        p.identifyLength = 22;
        logger = std::make_unique<sim::LoggerSimulator>(p);
        ASSERT_TRUE(logger->Start());
        qputenv("QUENDA_EXTRA_PORTS", logger->SlavePath().c_str());
        frame->m_linkTimeScale = 0.1; // requests left unanswered give up soon
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(RunUntil([&] { return frame->m_bConnected && logger->Requests().size() >= 2; }, 5000));
        Quiet();
        frame->m_linkTimeScale = 1.0;
    }

    // No wait pending and no request for a while: answers to resent
    // requests have arrived too.
    void Quiet() {
        size_t seen = 0;
        QElapsedTimer quiet;
        quiet.start();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (logger->Requests().size() != seen || !Idle()) {
                    seen = logger->Requests().size();
                    quiet.restart();
                }
                return quiet.elapsed() > 500;
            },
            10000));
    }

    CPropertiesPane* Pane(int id) { return qobject_cast<CPropertiesPane*>(frame->PaneManager().Window(id)); }

    // Opens the item's editor in the grid, types the text and presses Enter.
    // Returns once the grid shows the value the pane took (shown).
    void Type(CPropertiesPane* pane, int id, const QString& text, const QString& shown) {
        TypeIntoGrid(pane->Grid(), id, text, shown);
    }

    QString Shown(CPropertiesPane* pane, int id) { return pane->Grid()->Row(id)->text(1); }

    void Run(const FamilyCase& c) {
        SCOPED_TRACE(testing::Message() << "family " << c.family);
        Connect(c.family, c.code);
        if (gInfo.PROP_PANE_TYPE != c.family) {
            // No device code names this family: its pane is shown by hand.
            gInfo.PROP_PANE_TYPE = c.family;
            frame->OnCommProperty();
            Quiet();
        }
        CPropertiesPane* pane = Pane(c.pane);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(frame->PaneManager().IsVisible(c.pane));
        // Filled from the property reply.
        const sim::SimProfile before = logger->Profile();
        EXPECT_EQ(Shown(pane, 106), QString::fromStdString(before.deviceName));
        EXPECT_EQ(Shown(pane, 113), QString::number(before.sampleInterval));
        EXPECT_EQ(Shown(pane, 114), QString::number(before.logInterval));
        EXPECT_EQ(Shown(pane, 109), QString::fromStdString(before.serial));

        for (const Edit& e : c.edits)
            Type(pane, e.id, e.typed, e.shown);
        EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text.toStdString();
        prompts.messages.clear();
        pane->WriteButton()->click();
        ASSERT_TRUE(RunUntil([&] { return prompts.messages.size() >= 2; }, 5000));
        EXPECT_EQ(prompts.messages[0], "Synchronize the configuration to the logger?");
        EXPECT_EQ(prompts.messages[1], c.success);
        // What the logger decoded from the block.
        const sim::SimProfile written = logger->Profile();
        EXPECT_EQ(written.configWrites, 1);
        EXPECT_EQ(written.deviceName, "Edited logger");
        EXPECT_EQ(written.sampleInterval, 5);
        EXPECT_EQ(written.logInterval, 300u);
        EXPECT_EQ(written.offsets[0], 7);

        // Read again: the logger's answer fills the pane with the same values.
        for (const Edit& e : c.edits)
            pane->Grid()->Row(e.id)->setText(1, QString());
        pane->ReadButton()->click();
        ASSERT_TRUE(RunUntil([&] { return Idle() && !Shown(pane, 106).isEmpty(); }, 5000));
        for (const Edit& e : c.edits)
            EXPECT_EQ(Shown(pane, e.id), e.shown) << e.id;
        Screenshot(pane, c.family);
        frame->RunCommand(ID_LOG_DISCONNECT);
        logger.reset();
    }

    void Screenshot(CPropertiesPane* pane, int family) {
        QDockWidget* dock =
            frame->PaneManager().Dock(pane == Pane(IDP_SETUP_K617) ? IDP_SETUP_K617 : IDP_SETUP_VR536);
        dock->setFloating(true);
        dock->resize(360, 720);
        QApplication::processEvents();
        const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/pane-family-%1.png").arg(family);
        EXPECT_TRUE(pane->grab().toImage().save(path, "PNG")) << path.toStdString();
        dock->setFloating(false);
    }

    TempProgramFolder home;
    PanePrompts prompts;
    std::unique_ptr<sim::LoggerSimulator> logger;
    CMainFrame* frame = nullptr;
};

const QString kSuccess = "Synchronization set successfully";

std::vector<Edit> CommonEdits() {
    return {
        {106, "Edited logger", "Edited logger"}, {113, "5", "5"}, {114, "300", "300"}, {151, "0.74", "0.7"}};
}
std::vector<Edit> WithLimits() {
    std::vector<Edit> e = CommonEdits();
    e.push_back({126, "450", "450"});
    e.push_back({130, "-25", "-25"});
    return e;
}

} // namespace

TEST_F(PaneFrameTest, VR536) {
    Run({LOGGER_VR536, 5, IDP_SETUP_VR536, WithLimits(), kSuccess + "!"});
}

TEST_F(PaneFrameTest, VR536B) {
    Run({LOGGER_VR536_B, 41, IDP_SETUP_VR536, WithLimits(), kSuccess});
}

TEST_F(PaneFrameTest, VR536C) {
    Run({LOGGER_VR536_C, 40, IDP_SETUP_VR536, WithLimits(), kSuccess});
}

TEST_F(PaneFrameTest, K468VA) {
    Run({LOGGER_K468VA, 51, IDP_SETUP_VR536, CommonEdits(), kSuccess});
}

// The K617 offsets open with the management password.
TEST_F(PaneFrameTest, K617) {
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    Secrets::SetTypedManagementPassword("open sesame");
    Run({LOGGER_K617, 54, IDP_SETUP_K617, CommonEdits(), kSuccess});
}

// The writer frame without a logger: what is asked, shown and armed.
TEST_F(PaneFrameTest, WriterAsksChecksAndArmsTheReplyWait) {
    gInfo.PROP_PANE_TYPE = LOGGER_VR536;
    gInfo.m_deviceType = 5;
    gInfo.m_logInterval = 60;
    frame->m_configClock = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)); };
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
        struct Answering : PanePrompts {
            bool confirm = true;
            int RunDialog(QDialog* d) override {
                const int r = PanePrompts::RunDialog(d);
                return messages.size() == 1 && !confirm ? QDialog::Rejected : r;
            }
        } answering;
        answering.confirm = c.confirm;
        frame->KillTimer(TIMER_REPLY);
        frame->CommProgress()->hide();
        gInfo.m_txLen = 0;
        frame->m_nRetry = 0;
        gInfo.m_expectedReply = 0xEE;
        gInfo.m_sampleInterval = uint8_t(c.sample);
        frame->SyncConfig_VR536();
        EXPECT_EQ(answering.messages, c.messages);
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->isActive(), c.sent);
        EXPECT_EQ(gInfo.m_txLen, c.sent ? 86 : 0);
        EXPECT_EQ(frame->CommProgress()->isVisible(), c.sent);
        if (!c.sent) continue;
        EXPECT_EQ(frame->LinkTimer(TIMER_REPLY)->interval(), 2600);
        EXPECT_EQ(frame->m_nRetry, 2);
        EXPECT_EQ(gInfo.m_expectedReply, 0xEE); // left as it was
        EXPECT_EQ(frame->CommProgress()->Text(), "Synchronizing the configuration to the logger...");
        EXPECT_EQ(gInfo.m_txFrame[14], 'U');
        EXPECT_EQ(gInfo.m_txFrame[16], 0x58);
    }
    frame->KillTimer(TIMER_REPLY);
}

// Read and Write do nothing while real-time sampling runs; a refresh of a
// pane not shown yet does nothing; a refused edit says why and keeps the field.
TEST_F(PaneFrameTest, RefusalsAndContracts) {
    frame->m_fillProperties(IDP_SETUP_K617, true);
    EXPECT_EQ(Pane(IDP_SETUP_K617), nullptr);
    gInfo.PROP_PANE_TYPE = LOGGER_VR536;
    frame->ShowPane(IDP_SETUP_VR536);
    CPropertiesPane* pane = Pane(IDP_SETUP_VR536);
    ASSERT_NE(pane, nullptr);
    frame->m_fillProperties(IDP_SETUP_VR536, true);
    gInfo.m_bRealtime = 1;
    frame->KillTimer(TIMER_REPLY);
    pane->WriteButton()->click();
    pane->ReadButton()->click();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    gInfo.m_bRealtime = 0;

    gInfo.m_sampleInterval = 7;
    frame->m_fillProperties(IDP_SETUP_VR536, true);
    Type(pane, 113, "300", "7");
    RunUntil([&] { return !prompts.shown.empty(); }, 3000);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Sampling Interval(s): the value 300 cannot be sent to the logger.");
    EXPECT_EQ(gInfo.m_sampleInterval, 7);
}

TEST(PaneLayout, ButtonsAndHelpPanel) {
    const CPropertiesPane::Layout narrow = CPropertiesPane::LayoutFor(8, 300);
    EXPECT_EQ(narrow.menuX + narrow.readX + narrow.writeX, 0);
    const CPropertiesPane::Layout wide = CPropertiesPane::LayoutFor(300, 600);
    EXPECT_EQ(wide.menuX, 33);
    EXPECT_EQ(wide.readX, 132);
    EXPECT_EQ(wide.writeX, 231);
    EXPECT_EQ(wide.grid, QRect(2, 39, 298, 559));
    const CPropertiesPane::Layout four = CPropertiesPane::LayoutFor(300, 600, true);
    EXPECT_EQ(four.readX, 99);
    EXPECT_EQ(four.writeX, 165);
    EXPECT_EQ(four.extraX, 231);
    EXPECT_EQ(CPropertyGridView::HelpHeight(40), 10);
    EXPECT_EQ(CPropertyGridView::HelpHeight(600), 120);
}

// A four-button pane: its fourth button sends the logger's clock.
TEST_F(PaneFrameTest, SyncTimeButton) {
    static const PaneTable table{0, {nullptr, "t"}, {}, nullptr, nullptr, PaneButtons::SyncTime};
    CPropertiesPane pane(table);
    ASSERT_NE(pane.ExtraButton(), nullptr);
    EXPECT_EQ(pane.ExtraButton()->toolTip(), "Synchronize PC time to logger.");
    frame->m_bConnected = 1;
    frame->KillTimer(TIMER_REPLY);
    pane.ExtraButton()->click();
    EXPECT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(gInfo.m_txFrame[14], 0x5B);
    frame->KillTimer(TIMER_REPLY);
    frame->m_bConnected = 0;
}
