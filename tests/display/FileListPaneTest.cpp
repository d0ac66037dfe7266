// The Menu List pane in the started program: the tree of a data folder,
// opening a file by double click, renaming and deleting from the context
// menu with their texts, and the refill after each.

#include "display/FileListPane.h"
#include "LoggerSimulator.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/RenameDlg.h"
#include "base/GlobalInfo.h"
#include "display/FileListing.h"
#include "display/LeftPanesFixture.h"
#include "link/FrameCodec.h"
#include "support/OpenPortSampling.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tree as indented lines: "Files", "  group", "    file".
QStringList TreeLines(const QTreeWidget* tree) {
    // Walks the tree depth first, so a parent comes before its children. Each level adds two
    // spaces: a file at depth 2 is indented by four. The walker is a named std::function because
    // the lambda has to call itself.
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, ' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Searches all levels with a case-sensitive match, so "a123" does not find "A123". Where several
// items share a text the first one is returned; nullptr means none, which the tests use to prove
// that an item is gone.
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Accepts a rename dialog after typing name into it.
std::function<int(QDialog*)> TypeName(const QString& name) {
    // The name is captured by value because the script runs later, when the pane opens its dialog.
    return [name](QDialog* dlg) {
        dlg->findChild<QLineEdit*>()->setText(name);
        return int(QDialog::Accepted);
    };
}

// Records the text of a message dialog and answers it.
std::function<int(QDialog*)> AnswerMsg(QStringList* texts, int result) {
    // The list is captured by pointer and must outlive the queued script. The cast is unchecked,
    // so this script has to be queued at the position where a CMsgDlg comes up.
    return [texts, result](QDialog* dlg) {
        *texts << static_cast<CMsgDlg*>(dlg)->ShownText();
        return result;
    };
}

// One channel and one record suffice here: most tests only compare these bytes to see whether a
// file was left alone or moved.
const QByteArray kSmallFile = FixtureDataFile({{0, 1}}, {{"20240101120000", {21.5f}}});

class FileListPaneTest : public ::testing::Test {
  protected:
    // The program is already running when these files are written, hence the explicit refill. In
    // normal mode six of the ten names are listed; "a_.qnda", "x.qnda", the .csv and the .txt are
    // not. The upper-case .QNDA is listed, and the folder named like a data file must stay out.
    void SetUp() override {
        for (const char* name : {"B22_20240101_1010.qnda", "a123_20240102_0101.qnda",
                                 "A123_20240101_0000.qnda", "A123_20240103_0000.qnda", "a_b.qnda", "a_.qnda",
                                 "x.qnda", "C1_20240101_0000.csv", "notes_1.txt", "E5_20240101_0000.QNDA"})
            app.WriteLogfile(name, kSmallFile);
        QDir().mkpath(app.LogfilesPath("D_dir_0001.qnda"));
        pane = app.FileList();
        ASSERT_NE(pane, nullptr);
        pane->FillFileList();
    }
    // Each test gets a new fixture, and so a newly started program with its own folder. The pane
    // is taken from the main frame and is not deleted here.
    StartedApp app;
    CFileListPane* pane = nullptr;
};

// Sorted without case, the serials run A123, a123, A123, and a new group starts whenever the exact
// text before the underscore changes. "a_b.qnda" follows them because '1' sorts before '_'.
TEST_F(FileListPaneTest, TreeGroupsBySerialInCaseFreeOrder) {
    // Letter case is ignored when sorting but not when grouping, so
    // interleaved A123/a123 names make three groups.
    EXPECT_EQ(TreeLines(pane->Tree()),
              QStringList({"Files", "  A123", "    A123_20240101_0000.qnda", "  a123",
                           "    a123_20240102_0101.qnda", "  A123", "    A123_20240103_0000.qnda", "  a",
                           "    a_b.qnda", "  B22", "    B22_20240101_1010.qnda", "  E5",
                           "    E5_20240101_0000.QNDA"}));
    QTreeWidgetItem* root = pane->Tree()->topLevelItem(0);
    EXPECT_TRUE(root->font(0).bold());
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->child(0)->isExpanded());
}

TEST_F(FileListPaneTest, ProgramMode1500ListsSpreadsheetFilesAndAnEmptyFolderOnlyTheRoot) {
    // The mode is read at refill time, so changing it has no effect on the tree until FillFileList
    // runs again.
    gInfo.m_nLoggType = PROGRAM_MODE_PAGED;
    pane->FillFileList();
    EXPECT_EQ(TreeLines(pane->Tree()), QStringList({"Files", "  C1", "    C1_20240101_0000.csv"}));
    // Spreadsheet files offer no Rename or Delete.
    std::unique_ptr<QMenu> menu(pane->PrepareContextMenu(FindItem(pane->Tree(), "C1_20240101_0000.csv")));
    EXPECT_EQ(menu, nullptr);

    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    // This removes the folder itself along with its files, so the refill meets a missing directory
    // and must still build the root item.
    QDir(app.LogfilesPath("")).removeRecursively();
    pane->FillFileList();
    EXPECT_EQ(TreeLines(pane->Tree()), QStringList({"Files"}));
}

TEST_F(FileListPaneTest, ContextMenuOnlyForDataFiles) {
    // The caller owns the returned menu, hence the unique_ptr. Preparing it also stores the
    // clicked file in m_strSelectedFile, the name that Rename and Delete then work on.
    std::unique_ptr<QMenu> menu(pane->PrepareContextMenu(FindItem(pane->Tree(), "a_b.qnda")));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Rename");
    EXPECT_EQ(menu->actions()[1]->text(), "Delete");
    EXPECT_EQ(pane->m_strSelectedFile, "a_b.qnda");
    // The root and a group get no menu, and asking for one must leave the earlier selection in
    // place.
    for (const char* text : {"Files", "B22"})
        EXPECT_EQ(std::unique_ptr<QMenu>(pane->PrepareContextMenu(FindItem(pane->Tree(), text))), nullptr)
            << text;
    EXPECT_EQ(pane->m_strSelectedFile, "a_b.qnda");
}

TEST_F(FileListPaneTest, RenameChecksTheNewNameAndNeverReplacesAFile) {
    // Set directly, in place of the right click that would normally choose the file.
    pane->m_strSelectedFile = "B22_20240101_1010.qnda";
    const QString invalid = "Invalid new file name.";
    const QString nonconforming =
        "File name does not conform to the naming format, please enter the correct format file name!";
    struct Case {
        const char* typed;
        QString message;
    };
    // The message depends on what is wrong. A missing or leading underscore, another ending or too
    // short a name is "invalid"; characters such as * < | / are "nonconforming", even where
    // underscore and ending are right. A taken name is reported together with that name.
    const Case cases[] = {
        {"*_*.qnda", nonconforming}, // the preset itself
        {"B22x.qnda", invalid},
        {"_B22.qnda", invalid},
        {"B22_1.txt", invalid},
        {"a_.qnda", invalid},        // too short to be listed
        {"B22_1.qnda.bak", invalid}, // would no longer be listed
        {"B22_<1>.qnda", nonconforming},
        {"B22_1|2.qnda", nonconforming},
        {"sub/B22_1.qnda", nonconforming},
        {"A123_20240101_0000.qnda", "A file of this name already exists. Please enter another name: "
                                    "A123_20240101_0000.qnda"},
    };
    // Two dialogs are scripted per case, in the order they appear: the rename dialog, then the
    // message. The list is new each time, so exactly one message must have been shown.
    for (const Case& c : cases) {
        QStringList shown;
        app.prompts.dialogScripts.push_back(TypeName(c.typed));
        app.prompts.dialogScripts.push_back(AnswerMsg(&shown, QDialog::Accepted));
        pane->OnRenameFile();
        EXPECT_EQ(shown, QStringList{c.message}) << c.typed;
    }
    // Nothing was renamed or replaced.
    EXPECT_EQ(app.home.Read("Logfiles/B22_20240101_1010.qnda"), kSmallFile);
    EXPECT_EQ(app.home.Read("Logfiles/A123_20240101_0000.qnda"), kSmallFile);
    EXPECT_NE(FindItem(pane->Tree(), "B22_20240101_1010.qnda"), nullptr);

    // Cancel does nothing; a good name renames and refills the tree.
    pane->OnRenameFile();
    app.prompts.dialogScripts.push_back(TypeName("K9_20240105_0800.qnda"));
    pane->OnRenameFile();
    EXPECT_FALSE(QFile::exists(app.LogfilesPath("B22_20240101_1010.qnda")));
    EXPECT_EQ(app.home.Read("Logfiles/K9_20240105_0800.qnda"), kSmallFile);
    // The file was the only one of its group, so the B22 group has to vanish with it.
    EXPECT_EQ(FindItem(pane->Tree(), "B22"), nullptr);
    EXPECT_NE(FindItem(pane->Tree(), "K9_20240105_0800.qnda"), nullptr);
}

TEST_F(FileListPaneTest, DeleteAsksWithTheFileNameAndRefills) {
    pane->m_strSelectedFile = "B22_20240101_1010.qnda";
    QStringList shown;
    // Rejecting the question must keep the file; the same call is then repeated with acceptance,
    // so only the answer differs.
    app.prompts.dialogScripts.push_back(AnswerMsg(&shown, QDialog::Rejected));
    pane->OnDeleteFile();
    EXPECT_EQ(shown, QStringList{"Are you sure to delete the log file B22_20240101_1010.qnda?"});
    EXPECT_TRUE(QFile::exists(app.LogfilesPath("B22_20240101_1010.qnda")));

    app.prompts.dialogScripts.push_back(AnswerMsg(&shown, QDialog::Accepted));
    pane->OnDeleteFile();
    EXPECT_FALSE(QFile::exists(app.LogfilesPath("B22_20240101_1010.qnda")));
    EXPECT_EQ(FindItem(pane->Tree(), "B22_20240101_1010.qnda"), nullptr);
    EXPECT_EQ(FindItem(pane->Tree(), "B22"), nullptr);
}

TEST_F(FileListPaneTest, DoubleClickOpensAFileItemAndEndsAConnection) {
    // Two channels and three records, so that the counts checked at the end, CHNUM 2 and LOGNUM 3,
    // cannot be mistaken for each other. It replaces the small file under a name the tree already
    // lists, so no refill is needed.
    const QByteArray file = FixtureDataFile({{0, 1}, {1, 1}}, {{"20240101120000", {21.5f, 40.0f}},
                                                               {"20240101120100", {21.7f, 41.0f}},
                                                               {"20240101120200", {21.9f, 42.0f}}});
    app.WriteLogfile("B22_20240101_1010.qnda", file);
    CMainFrame* frame = app.Frame();

    // A logger connected and sampling in real time on an open port.
    sim::LoggerSimulator logger(sim::DefaultProfile(LOGGER_GAS));
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(SampleOnOpenPort(frame, logger));

    // A group item opens nothing, but the connection ends properly: no
    // sampling goes on unseen on a port left open.
    pane->Tree()->setCurrentItem(FindItem(pane->Tree(), "B22"));
    pane->OnFileDblClk();
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    EXPECT_EQ(frame->m_bConnected, 0);
    EXPECT_FALSE(frame->m_serialPort.IsOpen());
    EXPECT_EQ(gInfo.m_bRealtime, 0);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REALTIME)->isActive());
    qunsetenv("QUENDA_EXTRA_PORTS");

    // While the chart is busy nothing happens.
    gInfo.m_bChartBusy = 1;
    // This item stays current, so the double click after the busy flag is cleared acts on the same
    // file.
    pane->Tree()->setCurrentItem(FindItem(pane->Tree(), "B22_20240101_1010.qnda"));
    pane->OnFileDblClk();
    EXPECT_EQ(gInfo.LOGNUM, 0u);

    gInfo.m_bChartBusy = 0;
    // Set beforehand so that the check below shows that opening a file resets the zoom.
    gInfo.m_bZoomed = 1;
    pane->OnFileDblClk();
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(gInfo.CHNUM, 2u);
    EXPECT_EQ(gInfo.m_strFileName, "B22_20240101_1010.qnda");
    // The sheet name is the file name without its last four letters "qnda"; the dot stays.
    EXPECT_EQ(gInfo.m_strSheetName, "B22_20240101_1010.");
    EXPECT_EQ(gInfo.m_strFilePath, app.LogfilesPath("B22_20240101_1010.qnda"));
    EXPECT_EQ(gInfo.m_bZoomed, 0);
    EXPECT_EQ(gInfo.m_bDataFileOpened, 1);
    EXPECT_TRUE(app.prompts.shown.empty());
}

} // namespace
