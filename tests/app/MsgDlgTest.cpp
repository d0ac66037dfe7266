// The message and progress dialog as its callers use it: opened modally
// while updates arrive from timers, reply handlers or a worker thread.

#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks how CMsgDlg shows text, enables its buttons and returns a result. The route runs through
// the global gInfo: m_hMsgDlg names the dialog that receives updates, m_strProgressText carries
// the text, and MsgDlgUpdate delivers it, where 1 marks the end of the operation. Some tests let a
// PromptsRecorder script act while DoModal runs; others open the real dialog, with timers queued
// beforehand. gInfo outlives each test, so values left in it reach the next one.
void Update(const QString& text, int lParam) {
    gInfo.m_strProgressText = text;
    MsgDlgUpdate(lParam);
}

TEST(MsgDlg, ProgressModeKeepsButtonsDisabledUntilTheEndUpdate) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    CMsgDlg dlg;
    dlg.m_bButtonsEnabled = 0;
    dlg.SetMsgText("Begin to download logs from the logger. Please wait...");
    std::vector<std::pair<bool, QString>> seen;
    // The flag is true if either button is enabled, so false proves that both are off. True proves
    // only one is on, which is why both are checked singly at the end.
    auto look = [&] {
        seen.push_back({dlg.m_btnOK->isEnabled() || dlg.m_btnCancel->isEnabled(), dlg.ShownText()});
    };
    gInfo.m_bDownloading = 1;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        // DoModal has registered the dialog by itself; the updates below depend on that.
        EXPECT_EQ(gInfo.m_hMsgDlg.data(), d);
        look();
        Update("Downloading data: 100 bytes ...", 0);
        look();
        Update("Downloading data: 200 bytes ...", 0);
        look();
        // Updates with 0 change only the text; the flag stays 1 until the update with 1.
        EXPECT_EQ(gInfo.m_bDownloading, 1);
        Update("Downloading data: 200 bytes ...\r\nSuccess.", 1);
        look();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0],
              std::make_pair(false, QString("Begin to download logs from the logger. Please wait...")));
    EXPECT_EQ(seen[1], std::make_pair(false, QString("Downloading data: 100 bytes ...")));
    // Each update replaces the whole text.
    EXPECT_EQ(seen[2], std::make_pair(false, QString("Downloading data: 200 bytes ...")));
    // The text area shows the CR LF line break as one line break.
    EXPECT_EQ(seen[3], std::make_pair(true, QString("Downloading data: 200 bytes ...\nSuccess.")));
    EXPECT_EQ(gInfo.m_bDownloading, 0);
    EXPECT_TRUE(dlg.m_btnOK->isEnabled());
    EXPECT_TRUE(dlg.m_btnCancel->isEnabled());
}

TEST(MsgDlg, EndUpdateClearsDownloadingAlsoWithoutADownload) {
    TempProgramFolder home;
    CMsgDlg dlg;
    // Registered by hand, because this dialog is never opened.
    gInfo.m_hMsgDlg = &dlg;
    gInfo.m_bDownloading = 1;
    Update("done", 1);
    EXPECT_EQ(gInfo.m_bDownloading, 0);
    EXPECT_EQ(dlg.ShownText(), "done");
}

TEST(MsgDlg, RunningProgressDialogCannotBeClosedByEscOrCloseBox) {
    TempProgramFolder home;
    CMsgDlg dlg;
    dlg.m_bButtonsEnabled = 0;
    int result = -1;
    int phase = 0;
    // Queued before DoModal, which blocks until the dialog closes; the timer fires inside its
    // event loop.
    QTimer::singleShot(0, &dlg, [&] {
        // Esc and the close box while the operation runs: still open.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc);
        dlg.close();
        // -1 means the dialog was closed too early, while 0 would mean this code never ran.
        phase = dlg.isVisible() ? 1 : -1;
        Update("finished", 1);
        QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc2);
    });
    // If the second Esc were ignored, DoModal would not return. 99 matches no expected result, so
    // the test would fail instead of hanging.
    QTimer::singleShot(2000, &dlg, [&] { dlg.done(99); }); // safety net
    // Open the real dialog (no recorder installed).
    result = dlg.DoModal();
    EXPECT_EQ(phase, 1);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(MsgDlg, QuestionClosedWithCancelOrCloseBoxReturnsCancel) {
    TempProgramFolder home;
    for (int how = 0; how < 2; ++how) {
        CMsgDlg dlg;
        dlg.SetMsgText(QString("%1 %2?").arg("Are you sure to delete the log file", "a.qnda"));
        QTimer::singleShot(0, &dlg, [&] {
            if (how == 0)
                dlg.m_btnCancel->click();
            else
                dlg.close();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << how;
    }
    CMsgDlg ok;
    QTimer::singleShot(0, &ok, [&] { ok.m_btnOK->click(); });
    EXPECT_EQ(ok.DoModal(), IDOK);
}

TEST(MsgDlg, UpdateWithoutAnOpenDialogDoesNothing) {
    TempProgramFolder home;
    {
        CMsgDlg dlg;
        gInfo.m_hMsgDlg = &dlg;
    }
    // Destroying the dialog clears the pointer, so no later update can reach a dead object.
    EXPECT_TRUE(gInfo.m_hMsgDlg.isNull());
    gInfo.m_bDownloading = 1;
    // Without a dialog the entire update is dropped, even the end mark, so m_bDownloading keeps
    // its 1 and is reset by hand below.
    Update("nobody listens", 1);
    EXPECT_EQ(gInfo.m_bDownloading, 1);
    gInfo.m_bDownloading = 0;
}

TEST(MsgDlg, NewerDialogTakesOverTheUpdates) {
    TempProgramFolder home;
    CMsgDlg older, newer;
    gInfo.m_hMsgDlg = &older;
    gInfo.m_hMsgDlg = &newer;
    Update("to the newer one", 0);
    EXPECT_EQ(newer.ShownText(), "to the newer one");
    EXPECT_EQ(older.ShownText(), "");
}

TEST(MsgDlg, WorkerThreadUpdateIsShownOnTheUiThread) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    CMsgDlg dlg;
    dlg.m_bButtonsEnabled = 0;
    QString shownAfterWorker;
    prompts.dialogScripts.push_back([&](QDialog*) {
        // Atomic because the worker writes it while this thread reads it.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            MsgDlgUpdate(QString("USB disk: 12 logs read."), 1);
            done = true;
        });
        // Events must keep running here while the worker is busy: joining at once would block this
        // thread, and an update handed over to it could not be shown.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        shownAfterWorker = dlg.ShownText();
        return int(QDialog::Accepted);
    });
    dlg.DoModal();
    EXPECT_EQ(shownAfterWorker, "USB disk: 12 logs read.");
    EXPECT_TRUE(dlg.m_btnOK->isEnabled());
}

TEST(MsgDlg, CaptionAndButtonsFromTheLanguageFile) {
    TempProgramFolder home;
    home.Write("english.ini", "[QuendaMsgDlg]\n000000=Nachricht\n000001=Gut\n000002=Abbrechen\n");
    // Run after the file is written and before the dialog is built, so that the texts are there to
    // be found.
    SetLanguageFile();
    CMsgDlg dlg;
    PromptsRecorder prompts;
    dlg.DoModal();
    EXPECT_EQ(dlg.windowTitle(), "Nachricht");
    EXPECT_EQ(dlg.m_btnOK->text(), "Gut");
    EXPECT_EQ(dlg.m_btnCancel->text(), "Abbrechen");
}

} // namespace
