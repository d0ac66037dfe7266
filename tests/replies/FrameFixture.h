#pragma once
// The started program, offscreen, with the prompts recorded in the order
// the user would see them, and simulated loggers on pseudo-terminals.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "link/PortCatalog.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include "LoggerSimulator.h"

#include "support/EventLoopWait.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

// Every text the user is shown, in order, marked by how: "D:" the message
// dialog, "P:" the end of a progress dialog, "F:" a frame box, "A:" the
// application box without icon, "I:"/"E:" with the information or error
// icon, "Q:" a question. A progress dialog is held open until its
// operation ends it.
class ShownPrompts : public PromptsRecorder {
  public:
    void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        PromptsRecorder::Message(parent, text, title, icon);
        QString how = QStringLiteral("?:");
        if (icon == Icon::Information)
            how = QStringLiteral("I:");
        else if (icon == Icon::Error)
            how = QStringLiteral("E:");
        else if (icon == Icon::None)
            how = title.isEmpty() ? QStringLiteral("F:") : QStringLiteral("A:");
        events.push_back(how + text);
    }
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::StandardButtons buttons, Icon icon) override {
        events.push_back(QStringLiteral("Q:") + text);
        return PromptsRecorder::Ask(parent, text, title, buttons, icon);
    }
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            if (msg->m_bButtonsEnabled) {
                events.push_back(QStringLiteral("D:") + msg->m_strMsg);
                dialogsRun.push_back(QStringLiteral("QuendaMsgDlg"));
                if (onMessageDialog) onMessageDialog();
                return okAnswers-- > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            RunUntil([msg] { return msg->m_bButtonsEnabled != 0; }, 50000);
            events.push_back(QStringLiteral("P:") + gInfo.m_strProgressText);
            return int(QDialog::Accepted);
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    // Events since the mark, and a new mark.
    std::vector<QString> Take() {
        std::vector<QString> out(events.begin() + long(mark), events.end());
        mark = events.size();
        return out;
    }
    std::vector<QString> events;
    size_t mark = 0;
    int okAnswers = 0; // message dialogs answered with OK
    // Runs while a message dialog is open (its nested loop).
    std::function<void()> onMessageDialog;
};

class LoggerFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        UseTestProgramFolder(home);
        qputenv("QUENDA_EXTRA_PORTS", "");
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        UseOnlyTestPorts(frame);
        // Quick enough for a test, slow enough for a reply to arrive (130 ms
        // of quiet end a block).
        frame->m_linkTimeScale = 0.25;
        gInfo.m_bVoiceCommandActive = 0;
        gInfo.m_bRealtime = 0;
        gInfo.m_nRealtimeDay = 0;
        gInfo.LOGNUM = 0;
        gInfo.m_bShowDewPoint = 0;
        gInfo.m_bShowDeleteDialog = 0;
    }
    void TearDown() override {
        StopProgram();
        logger.reset();
        qunsetenv("QUENDA_EXTRA_PORTS");
    }

    // Starts the logger on port 49 and connects to it; true once its
    // property read has been answered.
    bool Connect(const sim::SimProfile& profile) {
        logger = std::make_unique<sim::LoggerSimulator>(profile);
        if (!logger->Start()) return false;
        qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath()));
        if (!frame->RunCommand(ID_LOG_CONNECT)) return false;
        if (!RunUntil([&] { return frame->m_bConnected != 0; }, 5000)) return false;
        return Settled();
    }
    // True once no request waits for its reply.
    bool Settled(int timeoutMs = 5000) {
        return RunUntil(
            [&] {
                return !frame->LinkTimer(TIMER_REPLY)->isActive() &&
                       !frame->LinkTimer(TIMER_DOWNLOAD)->isActive();
            },
            timeoutMs);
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
    std::vector<uint8_t> RequestCodes() const {
        std::vector<uint8_t> out;
        for (const auto& r : logger->Requests())
            out.push_back(r.code);
        return out;
    }

    TempProgramFolder home;
    ShownPrompts prompts;
    std::unique_ptr<sim::LoggerSimulator> logger;
    CMainFrame* frame = nullptr;
};
