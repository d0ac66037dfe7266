#pragma once
// The started program, offscreen, against a simulated logger on a
// pseudo-terminal: connect by family and device code, wait until the line
// is quiet, find a pane, type into it, write and read back.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertyGridView.h"
#include "support/EventLoopWait.h"
#include "support/GridTyping.h"
#include "support/MessagePrompts.h"
#include "support/ShownPrompts.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include "LoggerSimulator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>

// The program and at most one simulated logger; a test class adds the
// prompts it needs.
class LoggerFrameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        UseTestProgramFolder(home, sysConfig);
        qputenv("QUENDA_EXTRA_PORTS", "");
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        UseOnlyTestPorts(frame);
        gInfo.m_bVoiceCommandActive = 0;
        gInfo.m_bRealtime = 0;
        gInfo.LOGNUM = 0;
        gInfo.m_bUsbDiskPresent = 0;
    }
    void TearDown() override {
        Secrets::SetTypedManagementPassword(QString());
        StopProgram();
        logger.reset();
        qunsetenv("QUENDA_EXTRA_PORTS");
    }

    // A logger of the family as the simulator makes it, with its device
    // code and identify reply length (0: the family's own).
    static sim::SimProfile LoggerProfile(int family, int code, int identifyLength = 0) {
        sim::SimProfile p = sim::DefaultProfile(family);
        p.deviceCode = code;
        if (identifyLength) p.identifyLength = identifyLength;
        return p;
    }

    // Starts the logger on the only port the frame scans.
    bool StartLogger(const sim::SimProfile& profile) {
        logger = std::make_unique<sim::LoggerSimulator>(profile);
        if (!logger->Start()) return false;
        qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath()));
        return true;
    }

    // Connects at the link time set; true once its property read has been
    // answered.
    bool Connect(const sim::SimProfile& profile) {
        if (!StartLogger(profile)) return false;
        if (!frame->RunCommand(ID_LOG_CONNECT)) return false;
        if (!RunUntil([&] { return frame->m_bConnected != 0; }, 20000)) return false;
        return Settled();
    }
    bool Connect(int family, int code) { return Connect(LoggerProfile(family, code)); }
    // Connects at real link time, then goes on at the time set: on a loaded
    // machine no answer of the connection comes after its request's resend,
    // to be taken by the test's first request.
    bool ConnectAtRealTime(const sim::SimProfile& profile) {
        const double scale = frame->m_linkTimeScale;
        frame->m_linkTimeScale = 1.0;
        const bool connected = Connect(profile);
        frame->m_linkTimeScale = scale;
        return connected;
    }

    // Connects and lets the conversation that follows end, the link sped
    // up by timeScale meanwhile (requests left unanswered give up soon);
    // then the link runs at real time.
    void ConnectQuiet(const sim::SimProfile& profile, double timeScale = 0.1, int quietMs = 500) {
        ASSERT_TRUE(StartLogger(profile));
        frame->m_linkTimeScale = timeScale;
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(RunUntil([&] { return frame->m_bConnected && logger->Requests().size() >= 2; }, 5000));
        Quiet(quietMs);
        ASSERT_TRUE(frame->m_bConnected);
        frame->m_linkTimeScale = 1.0;
    }
    void ConnectQuiet(int family, int code, int identifyLength = 22) {
        ConnectQuiet(LoggerProfile(family, code, identifyLength));
    }

    void Disconnect() {
        if (!logger) return;
        frame->RunCommand(ID_LOG_DISCONNECT);
        logger.reset();
    }

    // No request waits for its reply.
    bool Idle() const {
        return !frame->LinkTimer(TIMER_REPLY)->isActive() && !frame->LinkTimer(TIMER_DOWNLOAD)->isActive();
    }
    bool Settled(int timeoutMs = 5000) {
        return RunUntil([&] { return Idle(); }, timeoutMs);
    }
    // Idle and no request for quietMs: answers to resent requests have
    // arrived too.
    void Quiet(int quietMs = 500) {
        size_t seen = 0;
        QElapsedTimer quiet;
        quiet.start();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (logger->Requests().size() != seen || !Idle()) {
                    seen = logger->Requests().size();
                    quiet.restart();
                }
                return quiet.elapsed() > quietMs;
            },
            10000));
    }

    CPropertiesPane* Pane(int id) { return qobject_cast<CPropertiesPane*>(frame->PaneManager().Window(id)); }
    static QString Shown(CPropertiesPane* pane, int id) { return pane->Grid()->Row(id)->text(1); }

    // The family's pane, shown by hand where no device code names the family.
    CPropertiesPane* FamilyPane(int family, int paneId) {
        if (gInfo.PROP_PANE_TYPE != family) {
            gInfo.PROP_PANE_TYPE = family;
            frame->OnCommProperty();
            Quiet();
        }
        EXPECT_TRUE(frame->PaneManager().IsVisible(paneId)) << paneId;
        return Pane(paneId);
    }

    // Filled from the logger's property reply.
    static void ExpectFilledFrom(CPropertiesPane* pane, const sim::SimProfile& p) {
        EXPECT_EQ(Shown(pane, 106), QString::fromStdString(p.deviceName));
        EXPECT_EQ(Shown(pane, 114), QString::number(p.logInterval));
        EXPECT_EQ(Shown(pane, 109), QString::fromStdString(p.serial));
    }

    // Blanks the edited rows, clicks Read and expects the typed values back
    // once done() holds (by default: idle and the name shown again) and a
    // simulated logger is quiet.
    void ReadBack(CPropertiesPane* pane, const std::vector<GridEdit>& edits,
                  std::function<bool()> done = {}) {
        for (const GridEdit& e : edits)
            pane->Grid()->Row(e.id)->setText(1, QString());
        pane->ReadButton()->click();
        if (!done) done = [&] { return Idle() && !Shown(pane, 106).isEmpty(); };
        ASSERT_TRUE(RunUntil(done, 8000));
        if (logger) Quiet();
        for (const GridEdit& e : edits)
            EXPECT_EQ(Shown(pane, e.id), e.shown) << e.id;
    }

    // What SetUp writes to SysConfig.ini; a test class may set another in
    // its constructor.
    QByteArray sysConfig = kEnglishClassicConfig;
    TempProgramFolder home;
    std::unique_ptr<sim::LoggerSimulator> logger;
    CMainFrame* frame = nullptr;
};

// Pane tests: message dialogs recorded and answered, the frame large
// enough for the docked panes.
class PaneFrameFixture : public LoggerFrameFixture {
  protected:
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        frame->resize(1280, 800);
        gInfo.m_bShowDeleteDialog = 0;
    }

    // Types the edits as a user does; the pane takes every one.
    void TypeAll(CPropertiesPane* pane, const std::vector<GridEdit>& edits) {
        const size_t before = prompts.shown.size();
        for (const GridEdit& e : edits)
            TypeIntoGrid(pane->Grid(), e);
        EXPECT_EQ(prompts.shown.size(), before) << prompts.shown.back().text.toStdString();
    }

    // Clicks Write; once the logger has taken the block and the line is
    // quiet, what the program said: the question first.
    std::vector<QString> Write(CPropertiesPane* pane) {
        const int before = logger->Profile().configWrites;
        prompts.Clear();
        pane->WriteButton()->click();
        EXPECT_TRUE(RunUntil([&] { return logger->Profile().configWrites > before; }, 5000));
        Quiet();
        return prompts.Said();
    }

    // Edits, Write (said as expected) and a read that shows the same values.
    void WriteAndReadBack(CPropertiesPane* pane, const std::vector<GridEdit>& edits,
                          const std::vector<QString>& said) {
        TypeAll(pane, edits);
        EXPECT_EQ(Write(pane), said);
        EXPECT_EQ(logger->Profile().configWrites, 1);
        ReadBack(pane, edits);
    }

    MessagePrompts prompts;
};

// Prompts kept as the user sees them; the link four times as fast as real,
// quick enough for a test and slow enough for a reply to arrive (130 ms of
// quiet end a block).
class LoggerFrameTest : public LoggerFrameFixture {
  protected:
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        frame->m_linkTimeScale = 0.25;
        gInfo.m_nRealtimeDay = 0;
        gInfo.m_bShowDewPoint = 0;
        gInfo.m_bShowDeleteDialog = 0;
    }

    // Starts real-time sampling, each sample stamped one second after the
    // one before from t0; true once count samples are in the table.
    bool SampleInRealTime(const QDateTime& t0, uint32_t count) {
        stamps = 0;
        frame->m_realtimeClock = [this, t0] { return t0.addSecs(stamps++); };
        return frame->RunCommand(ID_COMM_REALTIME) && RunUntil([&] { return gInfo.LOGNUM >= count; }, 10000);
    }
    int stamps = 0;

    QStringList DataFiles() const {
        return QDir(home.File("Logfiles")).entryList({"*.qnda"}, QDir::Files, QDir::Name);
    }
    // The one file that is new since before.
    QByteArray NewDataFile(const QStringList& before) const {
        QByteArray bytes;
        int count = 0;
        for (const QString& name : DataFiles())
            if (!before.contains(name)) {
                ++count;
                bytes = home.Read("Logfiles/" + name);
            }
        return count == 1 ? bytes : QByteArray();
    }
    // A logger taken as connected without a line: replies are fed in, and
    // requests count as sent.
    void Pretend(int family, uint16_t deviceType, uint32_t channels) {
        frame->m_bConnected = 1;
        frame->m_bSendWithoutPortForTest = true;
        gInfo.PROP_PANE_TYPE = family;
        gInfo.m_deviceType = deviceType;
        std::memcpy(gInfo.m_deviceSN, "QT20250107", 11);
        gInfo.CHNUM = channels;
        for (uint32_t i = 0; i < channels; ++i) {
            gInfo.CHTYPES[i] = 0;
            gInfo.CHDECIMAL[i] = 1;
            gInfo.CHUNIT[i] = QStringLiteral("C");
        }
        gInfo.m_expectedReply = 0;
        gInfo.m_bFirstPropertyRead = 0;
    }
    // A block as the comm thread hands it over.
    void Feed(const std::vector<uint8_t>& block) {
        frame->OnCommMsgNotify(
            QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    }
    std::vector<uint8_t> RequestCodes() const {
        std::vector<uint8_t> out;
        for (const auto& r : logger->Requests())
            out.push_back(r.code);
        return out;
    }

    ShownPrompts prompts;
};
