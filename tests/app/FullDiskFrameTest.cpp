// The started program on a disk that fills up and in a read-only program
// folder: no save reports success that did not happen, every old file stays
// whole, and the user is told.

#include "app/MsgDlg.h"
#include "records/SharedRecords.h"
#include "records/SharedTableFixture.h"
#include "support/EventLoopWait.h"
#include "support/FileSizeLimit.h"
#include "support/PromptsRecorder.h"
#include "support/ReadOnlyFolder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Compared with the whole prompt text, so the count drops to zero as soon as the program words the
// message differently.
const QString kSettingsLost = "The settings file quenda.ini cannot be written in the program folder. Changed "
                              "settings will not be kept.";

int Count(const std::vector<QString>& texts, const QString& text) {
    return int(std::count(texts.begin(), texts.end(), text));
}

// Ends the program when the test ends, also after a failed assertion.
struct ProgramRun {
    // The default false of started is in place before this body runs, and the result of
    // InitInstance then replaces it, so started says whether there is a program to stop.
    explicit ProgramRun(const TempProgramFolder& home) {
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
    }
    ~ProgramRun() {
        if (started) StopProgram();
    }
    // Ends the program at a chosen point inside the test. Clearing started keeps the destructor
    // from calling StopProgram a second time.
    void Stop() {
        StopProgram();
        started = false;
    }
    bool started = false;
};

TEST(FullDisk, SettingsThatCannotBeWrittenAreReportedOnceAndTheOldFileStays) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    // The return value is read before run is destroyed, so these are the bytes as they stand while
    // the first program still runs. The comparison at the end therefore also needs that program's
    // exit to leave the same bytes.
    const QByteArray old = [&] {
        ProgramRun run(home);
        return home.Read("quenda.ini");
    }();
    ASSERT_EQ(old.size(), 1024);
    {
        // 512 is half of the 1024 bytes the file needs, so a complete new copy cannot be written.
        // The limit is declared before run and so outlives it, which keeps the exit writes under
        // it as well.
        FileSizeLimit limit(512);
        ASSERT_TRUE(limit.Active());
        ProgramRun run(home);
        ASSERT_TRUE(run.started);
        // Gives the running program a changed setting to save on its way out.
        gInfo.m_comPort = 77;
        run.Stop(); // two more writes: at the frame's end and at exit
    }
    EXPECT_EQ(Count(prompts.Texts(), kSettingsLost), 1);
    EXPECT_EQ(home.Read("quenda.ini"), old);
    // The trailing star and QDir::Hidden make the list include a partly written file left beside
    // the real one, for example quenda.ini.tmp, so nothing but the old file may remain.
    EXPECT_EQ(QDir(home.Path()).entryList({"quenda.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"quenda.ini"});
}

TEST(FullDisk, AReadOnlyProgramFolderIsReportedOnce) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    UseTestProgramFolder(home);
    // Has to come before the folder turns read-only, since a subfolder could not be added
    // afterwards.
    QDir().mkdir(home.File("Logfiles"));
    {
        ReadOnlyFolder readOnly(home.Path());
        if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";
        // Declared after readOnly and so destroyed first: the program is over before the folder
        // becomes writable again, even if an assertion leaves the block early.
        ProgramRun run(home);
        ASSERT_TRUE(run.started);
        run.Stop();
    }
    EXPECT_EQ(Count(prompts.Texts(), kSettingsLost), 1);
    EXPECT_FALSE(QFile::exists(home.File("quenda.ini")));
}

// "quenda /dev/zero": refused at once, the program starts.
TEST(FullDisk, ADeviceNamedOnTheCommandLineIsNoDataFile) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    std::vector<QString> messages;
    // Stands in for the user and presses OK. A dialog of another class is recorded under a text
    // that cannot match, so it fails the comparison below instead of being dereferenced as null.
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CMsgDlg*>(d);
        messages.push_back(dlg ? dlg->m_strMsg : QString("not a message dialog"));
        return int(QDialog::Accepted);
    });
    UseTestProgramFolder(home);
    // gInfo is global and may still hold records of an earlier test in the same process. Starting
    // from 0 makes the final check speak about this start.
    gInfo.LOGNUM = 0;
    ASSERT_TRUE(theApp.InitInstance({"quenda", "/dev/zero"}));
    // The file is opened once the window is up.
    RunUntil([&] { return !messages.empty(); }, 5000);
    StopProgram();
    EXPECT_EQ(messages, std::vector<QString>{"File format error."});
    EXPECT_EQ(gInfo.LOGNUM, 0u);
}

// Runs a started program with 500 records in memory, so that a save is far larger than the 4096
// bytes the tests allow it.
class FullDiskRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(run.started);
        FillShared(home.Path());
        // About 11 KB of records: more than any write buffer holds.
        for (uint32_t r = 3; r < 500; ++r) {
            // Copies 14 characters without a closing zero, because a LOGTIME entry is exactly 14
            // bytes long.
            std::memcpy(gInfo.LOGTIME[r], "20240201000000", 14);
            gInfo.LOGDATA[r][0] = float(r);
            gInfo.LOGDATA[r][1] = 1.0f;
        }
        gInfo.LOGNUM = 500;
    }
    // The message dialogs, answered with OK.
    void ExpectMessage() {
        // Queues the answer to one dialog, so call it once for each message expected, before the
        // command that brings it up. The texts collect in messages in the order shown.
        prompts.dialogScripts.push_back([this](QDialog* d) {
            auto* dlg = qobject_cast<CMsgDlg*>(d);
            messages.push_back(dlg ? dlg->m_strMsg : QString("not a message dialog"));
            return int(QDialog::Accepted);
        });
    }
    // Hidden files are listed too, so a temporary file with a leading dot would also show up in
    // the comparisons.
    QStringList DataFiles() const {
        return QDir(home.File("Logfiles")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TempProgramFolder home;
    PromptsRecorder prompts;
    // Members are built in the order they are declared and destroyed in reverse. run needs home in
    // its constructor, and the program must stop while home and prompts still exist, so keep run
    // below both.
    ProgramRun run{home};
    std::vector<QString> messages;
};

TEST_F(FullDiskRecords, SaveAsOverAnExistingFileKeepsIt) {
    prompts.chosenPaths.push_back(home.File("Logfiles/big.qnda"));
    MainFrame()->RunCommand(ID_FILE_SAVE_AS);
    const QByteArray old = home.Read("Logfiles/big.qnda");
    // Shows that the first save, made without a limit, really wrote the records, and that the next
    // one needs well over 4096 bytes.
    ASSERT_GT(old.size(), 11000);
    // Makes the records differ from the saved file, so a second save that went through would be
    // noticed when the bytes are compared.
    gInfo.LOGDATA[0][0] = -5.0f;
    prompts.chosenPaths.push_back(home.File("Logfiles/big.qnda"));
    ExpectMessage();
    {
        FileSizeLimit limit(4096);
        MainFrame()->RunCommand(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(messages, std::vector<QString>{"\r\n Failed."});
    EXPECT_EQ(home.Read("Logfiles/big.qnda"), old);
    EXPECT_EQ(DataFiles(), QStringList{"big.qnda"});
}

TEST_F(FullDiskRecords, DataFilesAndConvertedCopiesReportTheFailure) {
    // Two saves fail below, each with its own dialog, so two answers are queued.
    ExpectMessage();
    ExpectMessage();
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(MainFrame()->SaveLogsToFile());
        MainFrame()->SaveConvertedCopy();
    }
    EXPECT_EQ(messages,
              (std::vector<QString>{"\r\n Save Failed. File Path no found, Please configuration download "
                                    "path or delete file quenda.ini.",
                                    "\r\n Failed."}));
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(FullDiskRecords, ADownloadSaysItCouldNotSave) {
    // Runs while the dialog below is open, so the download finishes inside DoModal. The size limit
    // ends with this function, before the dialog closes.
    prompts.dialogScripts.push_back([&](QDialog*) {
        FileSizeLimit limit(4096);
        MainFrame()->FinishDownload();
        return int(QDialog::Accepted);
    });
    CMsgDlg dlg(MainFrame());
    dlg.m_bButtonsEnabled = 0;
    dlg.DoModal();
    // The failure text that SaveLogsToFile puts in a message dialog in the test above arrives here
    // as the progress text.
    EXPECT_EQ(gInfo.m_strProgressText, "\r\n Save Failed. File Path no found, Please configuration download "
                                       "path or delete file quenda.ini.");
    EXPECT_TRUE(DataFiles().isEmpty());
}

} // namespace
