// The record members of the started program: saving and opening data files
// as the user meets them (messages, progress line, title, Save As, the
// command line).

#include "SharedTableFixture.h"
#include "SpreadsheetFixture.h"
#include "XlsWriter.h"
#include "app/DocumentPaths.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/RecentFiles.h"
#include "display/DataListPane.h"
#include "display/ExcelText.h"
#include "display/FileListPane.h"
#include "display/Sidebar.h"
#include "display/LoggerView.h"
#include "records/DataFileFormat.h"
#include "records/DataFileName.h"
#include "records/BiffWorkbook.h"
#include "records/LoggerDoc.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

// Runs the program for the length of one test, in a temporary folder and with its dialogs answered
// by scripts. The destructor's body stops the program before the members go, so the folder and the
// prompt recorder outlive every window that may still use them.
class StartedApp {
  public:
    explicit StartedApp(const QString& commandLineFile = QString(), const QByteArray& file = QByteArray(),
                        const QByteArray& sysConfig = kEnglishClassicConfig) {
        // The folder and its configuration must be in place before InitInstance runs. A file for
        // the command line is written first as well, since its path is passed as an argument.
        UseTestProgramFolder(home, sysConfig);
        QStringList args = {"quenda"};
        if (!commandLineFile.isEmpty()) {
            home.Write(commandLineFile, file);
            args << home.File(commandLineFile);
        }
        started = theApp.InitInstance(args);
    }
    ~StartedApp() { StopProgram(); }
    CMainFrame* Frame() const { return MainFrame(); }

    // Answers the next message dialog with OK and keeps its text.
    void ExpectMessage() {
        // Each call queues one answer for one dialog, so a test calls it once before each step
        // that should fail. The script keeps a pointer to this object and must not outlive it. A
        // dialog of another kind leaves a telling text in messages instead of stopping the test.
        prompts.dialogScripts.push_back([this](QDialog* d) {
            auto* dlg = qobject_cast<CMsgDlg*>(d);
            messages.push_back(dlg ? dlg->m_strMsg : QString("not a message dialog"));
            return int(QDialog::Accepted);
        });
    }

    TempProgramFolder home;
    PromptsRecorder prompts;
    std::vector<QString> messages;
    bool started = false;
};

// Saves twice with success and twice with failure. The good saves check the file name, the
// progress line and the title; the failed ones check the message, and the first also that the
// current path is left alone.
TEST(RecordsFrame, SaveLogsToFileShowsItsProgressLineAndReportsFailure) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    FillShared(app.home.Path());
    app.Frame()->SaveLogsToFile();
    EXPECT_TRUE(QFile::exists(app.home.File("Logfiles/ABCDEFGHIJ_20240131_2359.qnda")));
    EXPECT_EQ(app.Frame()->CommProgress()->Text(),
              "Save the logs to ABCDEFGHIJ_20240131_2359.qnda, please wait...");
    EXPECT_EQ(gInfo.m_nCurrentPane, 0);
    EXPECT_TRUE(app.messages.empty());

    // A data folder that cannot hold "Logfiles": the message, nothing else.
    app.home.Write("not a folder", "x");
    // The base folder is a regular file here, so no "Logfiles" folder can be made beneath it.
    gInfo.m_strBaseDir = app.home.File("not a folder/");
    const QString pathBefore = gInfo.m_strFilePath;
    app.ExpectMessage();
    app.Frame()->SaveLogsToFile();
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], "\r\n Save Failed. File Path no found, Please configuration download path or "
                               "delete file quenda.ini.");
    EXPECT_EQ(gInfo.m_strFilePath, pathBefore);

    // The converted copy: its own name, the title, and its own failure text.
    gInfo.m_strBaseDir = app.home.Path();
    app.Frame()->SaveConvertedCopy();
    // The converted copy takes the name of the plain save with "_C" before the suffix and becomes
    // the current file.
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359_C.qnda");
    EXPECT_EQ(app.Frame()->windowTitle(), "ABCDEFGHIJ_20240131_2359_C.qnda - Quenda");
    gInfo.m_strBaseDir = app.home.File("not a folder/");
    app.ExpectMessage();
    app.Frame()->SaveConvertedCopy();
    // Messages add up over the test, so the second failure is entry 1.
    ASSERT_EQ(app.messages.size(), 2u);
    EXPECT_EQ(app.messages[1], "\r\n Failed.");
}

// OpenDataFile takes no argument: it reads the file named by gInfo.m_strFilePath. The first half
// sets that path by hand, the second lets the file list choose it and checks that a refused choice
// does not stay there.
TEST(RecordsFrame, ABadDataFileKeepsTheShownDataAndIsNeverReadAgain) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    FillShared(app.home.Path());
    app.Frame()->SaveLogsToFile();
    const QString good = gInfo.m_strFilePath;

    app.home.Write("Logfiles/empty.qnda", {});
    gInfo.m_strFilePath = app.home.File("Logfiles/empty.qnda");
    // Set to 2 because the saved file holds 3 records: a refused read must leave the 2, and the
    // good read that follows must bring the 3.
    gInfo.LOGNUM = 2;
    app.ExpectMessage();
    EXPECT_FALSE(app.Frame()->OpenDataFile());
    ASSERT_EQ(app.messages.size(), 1u);
    // This message starts with a line break; the one shown by the document's own open has the same
    // words without it.
    EXPECT_EQ(app.messages[0], "\r\nFile format error.");
    EXPECT_EQ(gInfo.LOGNUM, 2u);

    // The path and the name are separate fields, and the title is made from the name, so both are
    // set back.
    gInfo.m_strFilePath = good;
    gInfo.m_strFileName = "ABCDEFGHIJ_20240131_2359.qnda";
    EXPECT_TRUE(app.Frame()->OpenDataFile());
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(app.Frame()->windowTitle(), "ABCDEFGHIJ_20240131_2359.qnda - Quenda");
    EXPECT_EQ(app.messages.size(), 1u);

    // From the file list: a refused file never becomes the one "100% View"
    // reads again.
    const QString goodName = QFileInfo(good).fileName();
    app.home.Write("Logfiles/BAD_20240101_0000.qnda", "too short");
    app.Frame()->GetActiveDocument()->OnNewDocument();
    app.messages.clear();
    CFileListPane* list = app.Frame()->m_wndFileList;
    // The list is filled after the bad file has been written, so both names are in the tree.
    list->FillFileList();
    // The good file goes first, so that there is a shown file whose path the refused one could
    // replace.
    for (const QString& name : {goodName, QString("BAD_20240101_0000.qnda")}) {
        // value(0) gives a null item when no name matches.
        list->Tree()->setCurrentItem(list->Tree()->findItems(name, Qt::MatchRecursive).value(0));
        if (name != goodName) app.ExpectMessage();
        list->OnFileDblClk();
    }
    ASSERT_EQ(app.messages, std::vector<QString>{"\r\nFile format error."});
    EXPECT_EQ(gInfo.m_strFilePath, good);
    EXPECT_EQ(gInfo.m_strFileName, goodName);
    // The second bound is not included: records 1 to 2 leave a single record.
    app.Frame()->ZoomToRecords(1, 2);
    ASSERT_EQ(gInfo.LOGNUM, 1u);
    // "100% View" undoes the zoom by reading the current file again. Three records and no further
    // message show that it read the good one.
    ASSERT_TRUE(app.Frame()->RunCommand(ID_VIEW_ACTUALSIZE));
    EXPECT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(app.Frame()->windowTitle(), goodName + " - Quenda");
}

// Save As writes another layout than the normal save. Both files are then opened through the
// document, followed by a changed copy that must be refused without disturbing what is shown.
TEST(RecordsFrame, SaveAsWritesThePlainLayoutAndTheDocumentOpensEitherLayout) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    FillShared(app.home.Path());
    app.Frame()->SaveLogsToFile();
    const QString marked = gInfo.m_strFilePath;

    // The chosen path has no suffix; the file is found under "copy.qnda" because saving adds it.
    app.prompts.chosenPaths.push_back(app.home.File("copy"));
    EXPECT_TRUE(app.Frame()->RunCommand(ID_FILE_SAVE_AS));
    const QByteArray plain = app.home.Read("copy.qnda");
    // The terms add up to 143 bytes for two channels and three records.
    EXPECT_EQ(plain.size(), 49 + 10 + 13 * 2 + 3 * 22 - 8);
    EXPECT_EQ(plain.mid(41, 10), "ABCDEFGHIJ");
    EXPECT_EQ(app.Frame()->windowTitle(), "copy.qnda - Quenda");

    // Cancelled: nothing written, nothing shown.
    app.Frame()->RunCommand(ID_FILE_SAVE_AS);
    EXPECT_TRUE(app.messages.empty());
    // A folder that does not exist: the failure is reported.
    app.prompts.chosenPaths.push_back(app.home.File("missing/copy.qnda"));
    app.ExpectMessage();
    app.Frame()->RunCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], "\r\n Failed.");

    // The document reads both layouts: the plain copy and the marked file.
    CLoggerDoc* doc = app.Frame()->GetActiveDocument();
    for (const QString& path : {app.home.File("copy.qnda"), marked}) {
        // Both are cleared before each open, so the 3 records and the value 48 must come from the
        // file just read and not from the one before.
        gInfo.LOGNUM = 0;
        gInfo.LOGDATA[2][1] = 0.0f;
        EXPECT_TRUE(doc->OnOpenDocument(path));
        EXPECT_EQ(gInfo.LOGNUM, 3u);
        EXPECT_FLOAT_EQ(gInfo.LOGDATA[2][1], 48.0f);
        EXPECT_EQ(gInfo.CHNUM, 2u);
        EXPECT_EQ(gInfo.m_strFilePath, path);
        // The chart drawn after the load has computed the statistics.
        EXPECT_EQ(gInfo.m_bStatsPending, 0);
        EXPECT_FLOAT_EQ(gInfo.CHMAX[1], 50.0f);
    }

    QByteArray n18 = plain;
    // Puts a little-endian 18 into the four bytes from 33 on; the rest of the file stays as saved.
    n18.replace(33, 4, QByteArray::fromHex("12000000"));
    app.home.Write("n18.qnda", n18);
    app.ExpectMessage();
    EXPECT_FALSE(doc->OnOpenDocument(app.home.File("n18.qnda")));
    // Entry 0 is the failed Save As from above.
    ASSERT_EQ(app.messages.size(), 2u);
    EXPECT_EQ(app.messages[1], "File format error.");
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    // The marked file was the last one opened by the loop, so it is the one that must still be
    // current.
    EXPECT_EQ(gInfo.m_strFilePath, marked);

    doc->OnNewDocument();
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    EXPECT_EQ(doc->GetTitle(), " ");
}

// The file's bytes are encoded from the shared table before the program starts. The count is then
// set to 0, so that reaching 3 proves the file was read. The test waits for it because the opening
// happens in the event loop, after InitInstance has returned.
TEST(RecordsFrame, FileNamedOnTheCommandLineIsOpenedAtStart) {
    TempProgramFolder scratch;
    FillShared(scratch.Path());
    const QByteArray file = EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked);
    gInfo.LOGNUM = 0;
    StartedApp app("named.qnda", file);
    ASSERT_TRUE(app.started);
    ASSERT_TRUE(RunUntil([] { return gInfo.LOGNUM == 3u; }, 5000));
    EXPECT_EQ(gInfo.m_strFileName, "named.qnda");
    EXPECT_EQ(app.Frame()->windowTitle(), "named.qnda - Quenda");
}

// The menu of the menu bar that holds the command.
QMenu* MenuHolding(CMainFrame* frame, int id) {
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(frame->Commands().Action(id))) return a->menu();
    return nullptr;
}

// Sends the enter and the drop event straight to the window, as a drag from a file manager would.
// sendEvent returns only after the event is handled, so the mime data on the stack lives long
// enough. A refused enter is reported, but the drop is still sent.
void DropFiles(CMainFrame* frame, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
}

// Follows one file through three ways in: dropped, chosen from the recent files, and chosen after
// it was deleted. A refused file in between must change neither the shown data nor the list.
TEST(RecordsFrame, DroppedAndRecentFilesOpenThroughTheOneReader) {
    TempProgramFolder scratch;
    FillShared(scratch.Path());
    const QByteArray file = EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked);
    QByteArray n18 = file;
    n18.replace(33, 4, QByteArray::fromHex("12000000"));
    gInfo.LOGNUM = 0;
    StartedApp app;
    ASSERT_TRUE(app.started);
    app.home.Write("dropped.qnda", file);
    app.home.Write("n18.qnda", n18);
    // The current path and the recent list are compared with this text, so it is made absolute
    // first.
    const QString dropped = QFileInfo(app.home.File("dropped.qnda")).absoluteFilePath();

    DropFiles(app.Frame(), {dropped});
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(gInfo.m_strFilePath, dropped);
    EXPECT_EQ(app.Frame()->windowTitle(), "dropped.qnda - Quenda");
    EXPECT_EQ(RecentFiles().Entries(), QStringList{dropped});

    // A file the reader refuses: its error, the shown data stay, not listed.
    app.ExpectMessage();
    DropFiles(app.Frame(), {app.home.File("n18.qnda")});
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], "File format error.");
    EXPECT_EQ(gInfo.m_strFilePath, dropped);
    EXPECT_EQ(RecentFiles().Entries(), QStringList{dropped});

    // The File menu lists it before Exit and opens it again.
    app.Frame()->GetActiveDocument()->OnNewDocument();
    ASSERT_EQ(gInfo.LOGNUM, 0u);
    QMenu* menu = MenuHolding(app.Frame(), ID_APP_EXIT);
    ASSERT_NE(menu, nullptr);
    // The recent entries are brought up to date when the menu is about to open. Emitting the
    // signal does that without showing a popup.
    emit menu->aboutToShow();
    QAction* recent = nullptr;
    // An entry's text is "&1 ", its number with the shortcut mark, followed by the path with the
    // platform's separators.
    for (QAction* a : menu->actions())
        if (a->text() == "&1 " + QDir::toNativeSeparators(dropped)) recent = a;
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->data().toInt(), ID_FILE_MRU_FILE1);
    EXPECT_LT(menu->actions().indexOf(recent),
              menu->actions().indexOf(app.Frame()->Commands().Action(ID_APP_EXIT)));
    recent->trigger();
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(app.Frame()->windowTitle(), "dropped.qnda - Quenda");

    // The show-channel commands draw the chart again under the file's title.
    for (int id = ID_DISPLAY_CH1; id <= ID_DISPLAY_CH4; ++id) {
        // A foreign title is set before each command, so the file's title afterwards can only come
        // from that command.
        app.Frame()->SetDocumentTitle("other");
        EXPECT_TRUE(app.Frame()->RunCommand(id));
        EXPECT_EQ(app.Frame()->windowTitle(), "dropped.qnda - Quenda");
    }

    // A file gone since is dropped from the list when chosen.
    QFile::remove(dropped);
    app.ExpectMessage();
    // The signal is sent again so that the menu matches the list. Choosing the entry then shows
    // the queued message and removes it from the list.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
        if (a->text().startsWith("&1 ")) a->trigger();
    EXPECT_TRUE(RecentFiles().Entries().isEmpty());
    // The list is kept in the settings for the next start.
    RecentFiles().Add(app.home.File("n18.qnda"));
    RecentFiles().Load();
    EXPECT_EQ(RecentFiles().Entries().size(), 1);
}

// Program mode 1500 shows spreadsheet data files: a dropped one, a recent
// one and one named on the command line are read by the spreadsheet reader.
TEST(RecordsFrame, InProgramMode1500TheDocumentPathsOpenSpreadsheetFiles) {
    gInfo.LOGNUM = 0;
    StartedApp app;
    ASSERT_TRUE(app.started);
    ASSERT_TRUE(app.Frame()->RunCommand(ID_LOGGTYPE_1500));
    app.home.Write("ST_7.csv", SheetBytes(SheetOf(3, 40)));
    app.home.Write("ST_8.csv", SheetBytes(SheetOf(5, 25)));
    const QString first = QFileInfo(app.home.File("ST_7.csv")).absoluteFilePath();
    const QString second = QFileInfo(app.home.File("ST_8.csv")).absoluteFilePath();
    const auto readEnded = [] { return RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000); };

    DropFiles(app.Frame(), {first});
    ASSERT_TRUE(readEnded());
    EXPECT_TRUE(app.messages.empty());
    EXPECT_EQ(gInfo.LOGNUM, 40u);
    EXPECT_EQ(gInfo.CHNUM, 3u);
    EXPECT_EQ(gInfo.m_strFilePath, first);
    EXPECT_EQ(gInfo.m_bDataFileOpened, 1);
    EXPECT_EQ(app.Frame()->windowTitle(), "ST_7.csv - Quenda");

    // A recent file, the same way.
    ASSERT_TRUE(OpenDocumentFile(app.Frame(), second));
    ASSERT_TRUE(readEnded());
    EXPECT_EQ(gInfo.LOGNUM, 25u);
    EXPECT_EQ(gInfo.CHNUM, 5u);
    EXPECT_EQ(app.Frame()->windowTitle(), "ST_8.csv - Quenda");
    // The newest file comes first in the list.
    EXPECT_EQ(RecentFiles().Entries(), QStringList({second, first}));

    // An empty file is no data file in either mode.
    app.home.Write("empty.csv", QByteArray());
    app.ExpectMessage();
    // The empty file is refused within the call itself, so no wait is needed before the checks.
    EXPECT_FALSE(OpenDocumentFile(app.Frame(), app.home.File("empty.csv")));
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], "File format error.");
    EXPECT_EQ(gInfo.LOGNUM, 25u);
    // gInfo outlives the test, so the normal mode is set back for the tests that follow.
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
}

// A workbook named on the command line in program mode 1500 is read like
// the comma-separated file of the same table and shows its paged chart;
// workbooks that cannot be read are refused with the file and the reason.
TEST(RecordsFrame, InProgramMode1500AWorkbookOnTheCommandLineShowsItsPagedChart) {
    const QByteArray text = SheetBytes(SheetOf(3, 40));
    TempProgramFolder scratch;
    // WriteXls returns an empty text on success. The sheet bears the file's base name, which is
    // one of the two names the reader looks for.
    ASSERT_EQ(WriteXls(scratch.File("ST_9.xls"), {{"ST_9", XlsRowsOfText(text, 18, true, WorkbookNumberText)}}),
              "");
    const QByteArray workbook = scratch.Read("ST_9.xls");
    gInfo.LOGNUM = 0;
    StartedApp app("ST_9.xls", workbook);
    ASSERT_TRUE(app.started);
    // The mode is chosen before the named file is opened, once the window is up.
    ASSERT_TRUE(app.Frame()->RunCommand(ID_LOGGTYPE_1500));
    // The busy flag alone could still be 0 because the read has not begun, and the count alone
    // could be reached before the read has ended, so both are awaited.
    ASSERT_TRUE(RunUntil([] { return gInfo.LOGNUM == 40u && gInfo.m_bSheetReadBusy == 0; }, 10000));
    EXPECT_TRUE(app.prompts.Texts().empty());
    EXPECT_EQ(gInfo.CHNUM, 3u);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[39], 14), "20240305100039");
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[39][2], 39.2f);
    EXPECT_EQ(app.Frame()->windowTitle(), "ST_9.xls - Quenda");
    EXPECT_EQ(RecentFiles().Entries(), QStringList{QFileInfo(app.home.File("ST_9.xls")).absoluteFilePath()});
    auto* view = qobject_cast<CLoggerView*>(app.Frame()->centralWidget());
    ASSERT_TRUE(view);
    // The boxes for the channels may appear later than the data, so they get a wait of their own.
    ASSERT_TRUE(RunUntil([&] { return view->StripChannelBoxes().size() == 3u; }, 5000));
    EXPECT_EQ(view->StripChannelBoxes()[2]->text(), "CH3");
    EXPECT_EQ(gInfo.m_nChartPages, 2); // Temperature (CH1, CH3) and Humidity (CH2)
    // Page 0 holds the two temperature channels; the next command moves to the humidity page with
    // index 1.
    EXPECT_EQ(view->ShownOnPages().count[0], 2);
    EXPECT_TRUE(app.Frame()->RunCommand(ID_PAGE_NEXT));
    EXPECT_EQ(gInfo.m_nChartPage, 1);
    EXPECT_EQ(app.home.Read("ST_9.xls"), workbook); // only read

    // The same table as text shows the same records.
    const std::vector<char> times(&gInfo.LOGTIME[0][0], &gInfo.LOGTIME[40][0]);
    app.home.Write("ST_9.csv", text);
    ASSERT_TRUE(OpenDocumentFile(app.Frame(), app.home.File("ST_9.csv")));
    ASSERT_TRUE(RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000));
    EXPECT_EQ(std::vector<char>(&gInfo.LOGTIME[0][0], &gInfo.LOGTIME[40][0]), times);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[39][2], 39.2f);

    // The program's own Excel export is tab-separated text under ".xls":
    // refused, as are a workbook without the sheet, a cut one and noise.
    const QString exported = app.home.File("Export_1.xls");
    app.home.Write("Export_1.xls", BuildExcelText(LookUpExcelTextLabels(), false));
    // The bytes follow from their index, so the noise is the same in every run: index 1 gives 7919
    // >> 3 = 989, whose low byte is DD.
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) >> 3);
    // The content is good but the file has another name, so the sheet "ST_9" is no longer one the
    // reader looks for.
    app.home.Write("Other_1.xls", workbook);
    // Only the end is missing. The beginning still identifies a workbook, so the reason is damage
    // and not a wrong format.
    app.home.Write("Cut_1.xls", workbook.left(workbook.size() - 700));
    app.home.Write("Noise_1.xls", noise);
    const QString damaged = "It is damaged, incomplete or larger than the program reads.";
    const std::pair<QString, QString> refused[] = {
        {"Export_1.xls", "It is not an Excel 97-2003 workbook."},
        {"Other_1.xls", "It has no sheet named \"Other_1\" or \"Sheet1\". Its sheets: \"ST_9\"."},
        {"Cut_1.xls", damaged},
        {"Noise_1.xls", "It is not an Excel 97-2003 workbook."},
    };
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each file, so exactly one text must be there after the read.
        app.prompts.shown.clear();
        const QString path = QFileInfo(app.home.File(name)).absoluteFilePath();
        // The result is not checked: a refusal by the reader is reported through its message,
        // which is there once the busy flag has dropped.
        OpenDocumentFile(app.Frame(), path);
        ASSERT_TRUE(RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000));
        ASSERT_EQ(app.prompts.Texts().size(), 1u);
        EXPECT_EQ(app.prompts.Texts()[0], "The workbook was not read: " + path + '\n' + reason);
        EXPECT_EQ(gInfo.LOGNUM, 40u); // the shown records stay
        EXPECT_EQ(app.Frame()->windowTitle(), "ST_9.csv - Quenda");
        EXPECT_FALSE(app.Frame()->CommProgress()->isVisible());
    }
    // The refused export still begins with its own first label after the attempt to read it.
    EXPECT_EQ(app.home.Read("Export_1.xls").left(11), "Logger Name");
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
}

// A refused file never becomes the current file, whichever way it came:
// the title stays, and "100% View" and "Curve reset" read the file shown
// again, not the refused one.
TEST(RecordsFrame, InProgramMode1500ARefusedFileLeavesTheShownFileTheOneReadAgain) {
    gInfo.LOGNUM = 0;
    // The new user interface, whose sidebar has "Curve reset".
    StartedApp app({}, {}, "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=1\n");
    ASSERT_TRUE(app.started);
    ASSERT_TRUE(app.Frame()->RunCommand(ID_LOGGTYPE_1500));
    // The files go into the Logfiles folder so that the file list can offer them as well as the
    // document path.
    const QDir logfiles(LogfilesFolder(gInfo.m_strBaseDir));
    ASSERT_TRUE(logfiles.mkpath("."));
    const QByteArray text = SheetBytes(SheetOf(3, 40));
    const QString good = logfiles.absoluteFilePath("GOOD_1.xls");
    // A spreadsheet program's default sheet.
    ASSERT_EQ(WriteXls(good, {{"Sheet1", XlsRowsOfText(text, 18, true, WorkbookNumberText)}}), "");
    // ASSERT_TRUE leaves only this lambda, not the test, so a file that cannot be opened is
    // reported while the test goes on.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(logfiles.absoluteFilePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) >> 3);
    write("RAND_1.xls", noise);
    write("EMPTY_1.csv", {});
    // Cut before the line that begins with "Start", then closed with a line end, so the last
    // remaining line is whole.
    write("SHORT_1.csv", text.left(text.indexOf("\r\nStart")) + "\r\n"); // no row 5
    // Opening a pipe for reading normally waits until somebody writes to it. A reader that simply
    // opened this one would hang, so it has to be refused beforehand.
    ASSERT_EQ(mkfifo(QFile::encodeName(logfiles.absoluteFilePath("FIFO_1.csv")).constData(), 0600), 0);
    const auto readEnded = [] { return RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000); };

    ASSERT_TRUE(OpenDocumentFile(app.Frame(), good));
    ASSERT_TRUE(readEnded());
    ASSERT_EQ(gInfo.LOGNUM, 40u);
    ASSERT_EQ(app.Frame()->windowTitle(), "GOOD_1.xls - Quenda");
    // Takes a copy of the units row of the import table, because a later read would change the row
    // itself.
    const auto unitsShown = [] {
        const QString* units = theApp.m_importTable.text[3];
        return std::vector<QString>(units, units + IMPORT_CHANNELS);
    };
    const std::vector<QString> goodUnits = unitsShown();
    ASSERT_NE(goodUnits[0], "0");
    // Its second page (Humidity) shown: a refused file leaves it shown.
    ASSERT_TRUE(RunUntil([] { return gInfo.m_nChartPages == 2; }, 5000));
    ASSERT_TRUE(app.Frame()->RunCommand(ID_PAGE_NEXT));
    ASSERT_EQ(gInfo.m_nChartPage, 1);

    CFileListPane* list = app.Frame()->m_wndFileList;
    ASSERT_NE(list, nullptr);
    // Picks a file as the user does: refresh the list, select the entry, double-click. The slot is
    // called directly and works on the selected item, so a missing item is caught first.
    auto fromList = [&](const QString& name) {
        list->FillFileList();
        QTreeWidgetItem* item = list->Tree()->findItems(name, Qt::MatchRecursive).value(0);
        ASSERT_NE(item, nullptr) << name.toStdString();
        list->Tree()->setCurrentItem(item);
        list->OnFileDblClk();
    };
    auto viaDocument = [&](const QString& name) { OpenDocumentFile(app.Frame(), logfiles.absoluteFilePath(name)); };
    // The flag says where the refusal text ends up: the document path shows a CMsgDlg, which
    // ExpectMessage stores in app.messages, while the reader's texts are in the prompt recorder.
    struct Case {
        const char* name;
        std::function<void()> refuse;
        bool messageDialog; // the document path's own message, else the reader's
        QString message;
    } cases[] = {
        {"a workbook of noise", [&] { viaDocument("RAND_1.xls"); }, false,
         "The workbook was not read: " + logfiles.absoluteFilePath("RAND_1.xls") +
             "\nIt is not an Excel 97-2003 workbook."},
        {"an empty file", [&] { viaDocument("EMPTY_1.csv"); }, true, "File format error."},
        {"a pipe", [&] { viaDocument("FIFO_1.csv"); }, true, "File format error."},
        {"an empty file from the list", [&] { fromList("EMPTY_1.csv"); }, false,
         "The file format is incorrect,please check Line:2 ."},
        {"a file cut short, from the list", [&] { fromList("SHORT_1.csv"); }, false,
         "The file format is incorrect,please check Line:5 .."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.prompts.shown.clear();
        app.messages.clear();
        // Queued only where that dialog will come; an answer left unused would be taken by a later
        // dialog.
        if (c.messageDialog) app.ExpectMessage();
        c.refuse();
        // Some refusals come at the end of the reader's work, so the checks wait for it in every
        // case.
        ASSERT_TRUE(readEnded());
        EXPECT_EQ(c.messageDialog ? app.messages : app.prompts.Texts(), std::vector<QString>{c.message});
        EXPECT_EQ(app.Frame()->windowTitle(), "GOOD_1.xls - Quenda");
        EXPECT_EQ(gInfo.m_strFilePath, good);
        EXPECT_EQ(gInfo.LOGNUM, 40u);
        EXPECT_EQ(unitsShown(), goodUnits); // the paged chart's units
        EXPECT_EQ(gInfo.m_nChartPage, 1);
        EXPECT_EQ(RecentFiles().Entries(), QStringList{good});

        // A zoom, undone by reading the shown file again.
        app.prompts.shown.clear();
        // Records 5 up to but not including 10, so 5 remain. The 40 records after the command
        // prove a new read, and the title shows which file it was.
        app.Frame()->ZoomToRecords(5, 10);
        ASSERT_EQ(gInfo.LOGNUM, 5u);
        ASSERT_TRUE(app.Frame()->RunCommand(ID_VIEW_ACTUALSIZE));
        ASSERT_TRUE(readEnded());
        EXPECT_TRUE(app.prompts.Texts().empty());
        EXPECT_EQ(gInfo.LOGNUM, 40u);
        EXPECT_EQ(app.Frame()->windowTitle(), "GOOD_1.xls - Quenda");
        EXPECT_EQ(gInfo.m_nChartPage, 1); // the same file, read again
    }
    // "Curve reset" of the sidebar reads the same file.
    app.Frame()->ZoomToRecords(5, 10);
    ASSERT_EQ(gInfo.LOGNUM, 5u);
    app.Frame()->ShowPane(IDP_DATA_LIST);
    // The button belongs to the sidebar of the data list pane, so that pane is shown first.
    app.Frame()->m_wndDataList->Sidebar()->Button(3, 1)->click();
    ASSERT_TRUE(readEnded());
    EXPECT_TRUE(app.prompts.Texts().empty());
    EXPECT_EQ(gInfo.LOGNUM, 40u);
    EXPECT_EQ(gInfo.m_strFilePath, good);
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
}

// Starts the program by hand instead of through StartedApp, because the dialog script must be
// queued before the start and has to look at the dialog's owner and the main window.
TEST(RecordsFrame, AFileTooBigForTheTableIsRefusedOverTheStartedWindow) {
    TempProgramFolder scratch;
    FillShared(scratch.Path());
    QByteArray file = EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked);
    // The four bytes are little-endian: 0x00022511 = 140561. Only the announced number changes;
    // the file still holds three records.
    file.replace(29, 4, QByteArray::fromHex("11250200")); // 140,561 records announced
    TempProgramFolder home;
    UseTestProgramFolder(home);
    home.Write("big.qnda", file);
    PromptsRecorder prompts;
    QWidget* owner = nullptr;
    bool windowShown = false;
    QString text;
    // The script runs inside the wait below and writes to local variables, which are still alive
    // then. It notes the window's state while the dialog is up, since afterwards that moment is
    // gone.
    prompts.dialogScripts.push_back([&](QDialog* d) {
        owner = d->parentWidget();
        windowShown = MainFrame() && MainFrame()->isVisible();
        if (auto* msg = qobject_cast<CMsgDlg*>(d)) text = msg->m_strMsg;
        return int(QDialog::Accepted);
    });
    gInfo.LOGNUM = 0;
    // The call must return with the file still unopened; the event loop run by the wait then opens
    // it. This way the message has a visible window as its owner.
    ASSERT_TRUE(theApp.InitInstance({"quenda", home.File("big.qnda")}));
    // Start-up has not waited for the file, nor shown anything yet.
    EXPECT_TRUE(prompts.dialogsRun.empty());
    EXPECT_TRUE(RunUntil([&] { return !prompts.dialogsRun.empty(); }, 5000));
    EXPECT_EQ(text, "File format error.");
    EXPECT_EQ(owner, MainFrame());
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    // No StartedApp is there to do this in its destructor, so the program is stopped here, before
    // the folder and the recorder go.
    StopProgram();
}

} // namespace
