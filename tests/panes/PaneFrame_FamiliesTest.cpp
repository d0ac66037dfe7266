// The K247, K468T8, VR263 and VR6291 panes in the real main frame,
// offscreen, against simulated loggers: filled from the property reply,
// edited in the grid, written, and read back the same; and the K247
// channel adjustment sent behind its password.
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertyGridView.h"
#include "setup/K247adjustDlg.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "support/WireFrame.h"

#include "LoggerSimulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Message dialogs are recorded; the first of a write (its question) is
// confirmed, the later ones (delete the old logs?) declined.
class FamilyPrompts : public PromptsRecorder {
  public:
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            messages.push_back(msg->m_strMsg);
            return messages.size() == 1 ? QDialog::Accepted : QDialog::Rejected;
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    std::vector<QString> messages;
};

struct Edit {
    int id;
    QString typed;
    QString shown;
};

struct FamilyCase {
    const char* what;
    int family, code, identifyLength, propertyLength;
    int pane;
    std::vector<Edit> edits;
    QString question;
    // What the program says once the logger answered.
    std::vector<QString> said;
    // What the logger keeps once the write was taken.
    std::function<void(const sim::SimProfile&)> check;
};

class FamilyPaneFrameTest : public ::testing::Test {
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
        gInfo.m_bShowDeleteDialog = 0;
    }
    void TearDown() override {
        Secrets::SetTypedManagementPassword(QString());
        StopProgram();
        logger.reset();
        qunsetenv("QUENDA_EXTRA_PORTS");
    }

    bool Idle() const { return !frame->LinkTimer(TIMER_REPLY)->isActive(); }

    void Connect(const FamilyCase& c) {
        sim::SimProfile p = sim::DefaultProfile(c.family);
        p.deviceCode = c.code;
        p.identifyLength = c.identifyLength;
        p.propertyLength = c.propertyLength;
        logger = std::make_unique<sim::LoggerSimulator>(p);
        ASSERT_TRUE(logger->Start());
        qputenv("QUENDA_EXTRA_PORTS", logger->SlavePath().c_str());
        frame->m_linkTimeScale = 0.1;
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(RunUntil([&] { return frame->m_bConnected && logger->Requests().size() >= 2; }, 5000));
        Quiet();
        frame->m_linkTimeScale = 1.0;
    }

    // Nothing pending and no request for half a second.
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
    QString Shown(CPropertiesPane* pane, int id) { return pane->Grid()->Row(id)->text(1); }

    // Text items are typed into the grid's editor; list items picked.
    void Type(CPropertiesPane* pane, const Edit& e) {
        QTreeWidget* tree = pane->Grid()->Tree();
        QTreeWidgetItem* row = pane->Grid()->Row(e.id);
        ASSERT_NE(row, nullptr) << e.id;
        ASSERT_FALSE(row->isHidden()) << e.id;
        ASSERT_TRUE(row->flags() & Qt::ItemIsEditable) << e.id;
        if (pane->Model().Find(e.id)->spec->kind == PropertyKind::List) {
            pane->OnGridNotify(e.id, e.typed);
        } else {
            tree->setCurrentItem(row, 1);
            tree->editItem(row, 1);
            auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
            ASSERT_NE(editor, nullptr) << "no editor for " << e.id;
            editor->selectAll();
            editor->insert(e.typed);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
        }
        EXPECT_TRUE(RunUntil(
            [&] { return !tree->indexWidget(tree->currentIndex()) && row->text(1) == e.shown; }, 3000))
            << e.id << " shows " << row->text(1).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Run(const FamilyCase& c) {
        SCOPED_TRACE(c.what);
        Connect(c);
        if (gInfo.PROP_PANE_TYPE != c.family) {
            // No device code names this family: its pane is shown by hand.
            gInfo.PROP_PANE_TYPE = c.family;
            frame->OnCommProperty();
            Quiet();
        }
        CPropertiesPane* pane = Pane(c.pane);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(frame->PaneManager().IsVisible(c.pane));
        const sim::SimProfile before = logger->Profile();
        EXPECT_EQ(Shown(pane, 106), QString::fromStdString(before.deviceName));
        EXPECT_EQ(Shown(pane, 114), QString::number(before.logInterval));
        EXPECT_EQ(Shown(pane, 109), QString::fromStdString(before.serial));

        for (const Edit& e : c.edits)
            Type(pane, e);
        EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text.toStdString();
        prompts.messages.clear();
        pane->WriteButton()->click();
        ASSERT_TRUE(RunUntil([&] { return logger->Profile().configWrites == 1; }, 5000));
        Quiet();
        ASSERT_GE(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], c.question);
        std::vector<QString> said(prompts.messages.begin() + 1, prompts.messages.end());
        for (const QString& text : prompts.Texts())
            said.push_back(text);
        EXPECT_EQ(said, c.said);
        const sim::SimProfile written = logger->Profile();
        EXPECT_EQ(written.deviceName, "Edited logger");
        c.check(written);

        // Read again: the logger's answer fills the pane with the same values.
        for (const Edit& e : c.edits)
            pane->Grid()->Row(e.id)->setText(1, QString());
        pane->ReadButton()->click();
        ASSERT_TRUE(RunUntil([&] { return Idle() && !Shown(pane, 106).isEmpty(); }, 5000));
        Quiet();
        for (const Edit& e : c.edits)
            EXPECT_EQ(Shown(pane, e.id), e.shown) << e.id;
        const QString path =
            QStringLiteral(QUENDA_SCREENSHOT_DIR "/pane-family-%1-code-%2.png").arg(c.family).arg(c.code);
        EXPECT_TRUE(pane->grab().toImage().save(path, "PNG")) << path.toStdString();
        frame->RunCommand(ID_LOG_DISCONNECT);
    }

    TempProgramFolder home;
    FamilyPrompts prompts;
    std::unique_ptr<sim::LoggerSimulator> logger;
    CMainFrame* frame = nullptr;
};

const QString kSyncQuestion = "\r\nAre you sure to synchronize the configuration to the logger?";
const QString kDeleteAsk = "Succeeded to setup the logger. Would you like to delete all the old logs?";

} // namespace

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
             EXPECT_EQ(p.areas.at("start"), (sim::Bytes{0, 0, 0, 0, 0})); // as the reply gave it
         }});
}

TEST_F(FamilyPaneFrameTest, K247BDefaultWriter) {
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
             EXPECT_EQ(p.areas.at("start"), (sim::Bytes{1, 90, 0, 0, 0}));
         }});
}

// The offsets open with the management password.
TEST_F(FamilyPaneFrameTest, K468T8Codes) {
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    Secrets::SetTypedManagementPassword("open sesame");
    const std::vector<Edit> edits = {{106, "Edited logger", "Edited logger"},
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
    std::vector<Edit> with81 = edits;
    with81.push_back({165, "F", "F"});
    Run({"code 81", LOGGER_K468T8, 81, 22, 218, IDP_SETUP_K468T8, with81, question, said,
         [&](const sim::SimProfile& p) {
             check(p);
             EXPECT_EQ(p.tempUnit, 0);
             const sim::Bytes& names = p.areas.at("names");
             EXPECT_EQ(std::string(names.begin(), names.begin() + 10), std::string("ColdRoom1\0", 10));
         }});
    prompts.messages.clear();
    Run({"code 80", LOGGER_K468T8, 80, 22, 217, IDP_SETUP_K468T8, edits, question, said, check});
    std::vector<Edit> plain(edits.begin(), edits.end() - 1);
    Run({"code 50", LOGGER_K468T8, 50, 22, 121, IDP_SETUP_K468T8, plain, question, said, check});
}

// The adjustment: a wrong password sends nothing; the right one sends the
// twelve values, negative ones signed, and a new read shows them again.
TEST_F(FamilyPaneFrameTest, K247AdjustmentRoundTrip) {
    ASSERT_TRUE(Secrets::Store(Secrets::kAdjustment, "Tune-It"));
    Connect({"sub-code 40", LOGGER_K247, 13, 47, 101, IDP_SETUP_K247, {}, {}, {}, {}});
    ASSERT_EQ(gInfo.m_nK247SubType, 40);
    EXPECT_EQ(gInfo.m_k247Adjust[0], 1000); // as the logger keeps it
    const QStringList typed = {"1.25", "-3.3", "0",    "-0.04", "3276.7", "-3276.8",
                               "10",   "0.1",  "-0.1", "2",     "3",      "4"};
    const std::vector<int32_t> tenths = {13, -33, 0, 0, 32767, -32768, 100, 1, -1, 20, 30, 40};
    logger->ClearRequests();
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CK247adjustDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        EXPECT_EQ(dlg->m_editAdjust[0]->text(), "100");
        EXPECT_EQ(dlg->m_editAdjust[11]->text(), "101.1");
        for (int i = 0; i < 12; ++i)
            dlg->m_editAdjust[size_t(i)]->setText(typed[i]);
        dlg->m_editPassword->setText("tune-it");
        dlg->m_btnAdjust->click();
        EXPECT_EQ(logger->Requests().size(), 0u);
        dlg->m_editPassword->setText("Tune-It");
        dlg->m_btnAdjust->click();
        EXPECT_TRUE(RunUntil([&] { return Idle() && logger->Requests().size() == 1; }, 5000));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->RunCommand(ID_K247_ADJUST));
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_EQ(prompts.Texts()[0], "password error.");
    EXPECT_EQ(prompts.Texts()[1], "Succeeded adjust k247");
    std::vector<uint8_t> params = {0x01};
    for (int32_t v : tenths) {
        params.push_back(uint8_t(v & 0xFF));
        params.push_back(uint8_t((v >> 8) & 0xFF));
    }
    ASSERT_EQ(logger->Requests().size(), 1u);
    EXPECT_EQ(logger->Requests()[0].bytes, wire::Frame(0x12, logger->Profile().serial, params));

    frame->OnCommProperty();
    Quiet();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(gInfo.m_k247Adjust[i], tenths[size_t(i)]) << i;
}

// Refused writes through the frame: the question, then the violation in
// the writer's own shape; nothing is sent and no wait is armed.
TEST_F(FamilyPaneFrameTest, RefusedWritesSayWhyAndSendNothing) {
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
        gInfo.m_sampleInterval = 0;
        gInfo.m_logInterval = 1;
        gInfo.m_txLen = 0;
        prompts.messages.clear();
        c.write(frame);
        // The question was confirmed; the violation only informs.
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(gInfo.m_txLen, 0);
        EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    }
}
