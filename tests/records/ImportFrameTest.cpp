// The started program reading spreadsheet data files on its worker and
// importing a workbook, as the user meets them: the progress line, the
// messages, the saved data file and the chart.

#include "SpreadsheetFixture.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/ChannelKinds.h"
#include "display/LoggerView.h"
#include "records/DataFileFormat.h"
#include "records/WorkbookImport.h"
#include "records/WorkbookReader.h"
#include "setup/CommProgressDlg.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "support/WorkbookShapes.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Drives the started program through spreadsheet reads and workbook imports, and checks what
// reaches the windows, gInfo and the Logfiles folder. Each ImportFrame test starts the program on
// a temporary folder through StartedApp, hands over a path in gInfo or in prompts.chosenPaths,
// runs the command and then waits in RunUntil until a flag, a message or a vanished window tells
// that the read is over. Checks placed before that wait therefore see the state during the read.
// gInfo and theApp are globals shared by these tests, so values a check relies on are set or noted
// first. The last test calls the conversion functions directly, with no program running.
class StartedApp {
  public:
    // The members are built before this body runs, so the temporary folder exists when the program
    // is pointed at it, and that happens before InitInstance. A gtest ASSERT cannot stand in a
    // constructor, as it returns a void expression, so the result is kept in "started" for the
    // test to assert.
    StartedApp() {
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
        QDir().mkpath(home.File("Logfiles"));
    }
    // Runs while home and prompts still exist, because members are destroyed only after the
    // destructor's body has returned.
    ~StartedApp() { StopProgram(); }
    CMainFrame* Frame() const { return MainFrame(); }

    TempProgramFolder home;
    PromptsRecorder prompts;
    bool started = false;
};

// A workbook of the given parts, zipped as a spreadsheet program stores it.
void WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts) {
    // A failed ASSERT in this function leaves only this function, not the calling test; gtest
    // allows it here because the return type is void.
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, bytes] : parts) {
        // One entry is open at a time: each part is opened, written and closed before the next
        // iteration begins.
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        file.close();
    }
    // Closing writes the archive's central directory, without which a reader finds no entries.
    zip.close();
}

// attrs is appended right behind the closing quote of the reference, so a caller's attribute text
// must begin with a space, as in " t=\"s\"". Nothing is escaped, so inner has to be well-formed
// XML already.
QByteArray Cell(const char* ref, const QByteArray& inner, const char* attrs = "") {
    return QByteArray("<c r=\"") + ref + "\"" + attrs + ">" + inner + "</c>";
}

// B1 name, B2 serial, B3 count, row 4 units; records from row 5: a shared
// string date, a dated number with a date style, a time with a time style.
void WriteRecordsWorkbook(const QString& path, const char* serial, int declared) {
    // Cells of type "s" refer to these entries by position, counted from 0: 0 the name, 1 the
    // serial, 2 "Date", 3 "Temp(oC)", 4 "%RH", 5 "kPa", 6 the date text. Entry 3 is split into two
    // runs that a reader must join to recognise the unit. Inserting an entry shifts the numbers
    // used in the rows below.
    const QByteArray shared =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Cold room 2</t></si><si><t>" +
        QByteArray(serial) +
        "</t></si><si><t>Date</t></si>"
        "<si><r><t>Temp(</t></r><r><t>oC)</t></r></si><si><t>%RH</t></si><si><t>kPa</t></si>"
        "<si><t>2024/03/05</t></si></sst>";
    // A cell's s attribute is a position in cellXfs, not a format id: s="1" leads to the custom
    // format 164, a date, and s="2" to the built-in format 21, a time.
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/></numFmts>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"21\"/></cellXfs>"
        "</styleSheet>";
    QByteArray rows;
    rows +=
        "<row r=\"1\">" + Cell("A1", "<v>2</v>", " t=\"s\"") + Cell("B1", "<v>0</v>", " t=\"s\"") + "</row>";
    rows += "<row r=\"2\">" + Cell("B2", "<v>1</v>", " t=\"s\"") + "</row>";
    // The declared count is written independently of the rows, which are two in number whatever it
    // says, so callers can make the two disagree.
    rows += "<row r=\"3\">" + Cell("B3", "<v>" + QByteArray::number(declared) + "</v>") + "</row>";
    // Row 4 mixes inline and shared strings, so both ways of storing a text are read for the
    // headings. Columns A to C hold number, date and time; the channels start at D.
    rows += "<row r=\"4\">" + Cell("A4", "<is><t>No</t></is>", " t=\"inlineStr\"") +
            Cell("B4", "<v>2</v>", " t=\"s\"") + Cell("C4", "<is><t>Time</t></is>", " t=\"inlineStr\"") +
            Cell("D4", "<v>3</v>", " t=\"s\"") + Cell("E4", "<v>4</v>", " t=\"s\"") +
            Cell("F4", "<v>5</v>", " t=\"s\"") + "</row>";
    // 45356 is 2024-03-05; 0.5 is 12:00:00.
    rows += "<row r=\"5\">" + Cell("A5", "<v>1</v>") + Cell("B5", "<v>6</v>", " t=\"s\"") +
            Cell("C5", "<is><t>10:00:00</t></is>", " t=\"inlineStr\"") + Cell("D5", "<v>21.5</v>") +
            Cell("E5", "<v>40</v>") + Cell("F5", "<v>101.3</v>") + "</row>";
    // The second record holds the same kinds of data in other forms: date and time are plain
    // numbers that only their styles mark as such, D6 is negative, and E6 is a text where a number
    // is expected.
    rows += "<row r=\"6\">" + Cell("A6", "<v>2</v>") + Cell("B6", "<v>45356</v>", " s=\"1\"") +
            Cell("C6", "<v>0.5</v>", " s=\"2\"") + Cell("D6", "<v>-3.25</v>") +
            Cell("E6", "<is><t>n/a</t></is>", " t=\"inlineStr\"") + Cell("F6", "<v>99</v>") + "</row>";
    const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<sheetData>" +
                             rows + "</sheetData></worksheet>";
    // The sheet is found in two steps: the workbook names relationship rId1, and the relationships
    // part maps rId1 to worksheets/sheet1.xml, a path relative to xl.
    WriteZip(path,
             {{"[Content_Types].xml", "<Types/>"},
              {"xl/workbook.xml",
               "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<sheets><sheet name=\"Logs\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
              {"xl/_rels/workbook.xml.rels",
               "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
              {"xl/sharedStrings.xml", shared},
              {"xl/styles.xml", styles},
              {"xl/worksheets/sheet1.xml", sheet}});
}

TEST(ImportFrame, ASpreadsheetFileIsReadOnTheWorkerAndDrawnAsPages) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    frame->RunCommand(ID_LOGGTYPE_1500);
    app.home.Write("Logfiles/ST_1.csv", SheetBytes(SheetOf(3, 50)));
    gInfo.m_strFilePath = app.home.File("Logfiles/ST_1.csv");
    gInfo.m_strFileName = "ST_1.csv";
    // Cleared so that the check during the read and the 50 after it can only come from this file.
    gInfo.LOGNUM = 0;

    ASSERT_TRUE(frame->OpenSpreadsheetDataFile());
    EXPECT_EQ(gInfo.m_bSheetReadBusy, 1);
    EXPECT_TRUE(frame->CommProgress()->isVisible());
    EXPECT_EQ(frame->CommProgress()->Text(), "Reading data, please wait...");
    // A second file while the first is read does nothing.
    EXPECT_FALSE(frame->OpenSpreadsheetDataFile());
    EXPECT_EQ(gInfo.LOGNUM, 0u); // nothing shown before the read has ended

    // The flag falls to 0 when the read has ended; the bound keeps a read that never ends from
    // hanging the test.
    ASSERT_TRUE(RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000));
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    EXPECT_EQ(gInfo.LOGNUM, 50u);
    EXPECT_EQ(gInfo.CHNUM, 3u);
    EXPECT_EQ(theApp.m_importTable.text[1][1], "Humidity");
    EXPECT_EQ(frame->windowTitle(), "ST_1.csv - Quenda");
    auto* view = qobject_cast<CLoggerView*>(frame->centralWidget());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->StripChannelBoxes().size(), 3u);
    EXPECT_EQ(view->StripChannelBoxes()[2]->text(), "CH3");
    EXPECT_EQ(view->StripAllBox()->text(), "All");
    EXPECT_FALSE(view->PlotRect().IsNull());

    // Pages: Temperature (CH1, CH3) and Humidity (CH2); Next wraps.
    EXPECT_EQ(gInfo.m_nChartPages, 2);
    // Index 0 is the first page, Temperature, which holds CH1 and CH3.
    EXPECT_EQ(view->ShownOnPages().count[0], 2);
    EXPECT_TRUE(frame->RunCommand(ID_PAGE_NEXT));
    EXPECT_EQ(gInfo.m_nChartPage, 1);
    EXPECT_TRUE(frame->RunCommand(ID_PAGE_NEXT));
    EXPECT_EQ(gInfo.m_nChartPage, 0);
    frame->RunCommand(ID_PAGE_BACK); // nothing before the first page
    EXPECT_EQ(gInfo.m_nChartPage, 0);
    EXPECT_EQ(gInfo.CHNUM, 3u); // drawing never changes the channel count

    // Unticking CH3 takes effect at the next drawing.
    view->StripChannelBoxes()[2]->setChecked(false);
    EXPECT_EQ(view->ShownOnPages().count[0], 2);
    view->DrawDiagram();
    EXPECT_EQ(view->ShownOnPages().count[0], 1);
    EXPECT_EQ(gInfo.m_stripChecks[2], 0);

    // A broken file: its row in the message, the shown data stay.
    app.home.Write("Logfiles/ST_2.csv", "Station export,\r\nshort,row,\r\n");
    gInfo.m_strFilePath = app.home.File("Logfiles/ST_2.csv");
    ASSERT_TRUE(frame->OpenSpreadsheetDataFile());
    ASSERT_TRUE(RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000));
    // Exactly one message in the whole test, so the successful read of ST_1.csv showed none.
    ASSERT_EQ(app.prompts.Texts().size(), 1u);
    EXPECT_EQ(app.prompts.Texts()[0], "The file format is incorrect,please check Line:2 .");
    EXPECT_EQ(gInfo.LOGNUM, 50u);
    // The mode chosen at the start of the test is changed back, as gInfo outlives this StartedApp.
    frame->RunCommand(ID_LOGGTYPE_NORMAL);
}

TEST(ImportFrame, AWorkbookBecomesADataFileThatIsOpened) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    const QString book = app.home.File("records.xlsx");
    WriteRecordsWorkbook(book, "VR 2912 3456", 100); // says 100, holds 2
    frame->m_bConnected = 1;                         // the command is offered while connected
    // Queued before the command runs, since this path is the answer to the file prompt that the
    // command opens.
    app.prompts.chosenPaths.push_back(book);
    ASSERT_TRUE(frame->RunCommand(ID_EXCEL_LEAD));
    // Cleared while the import is still under way: the connection matters for starting the
    // command, and the import succeeds without it.
    frame->m_bConnected = 0;
    ASSERT_TRUE(RunUntil([&] { return !app.prompts.Texts().empty(); }, 20000));
    ASSERT_EQ(app.prompts.Texts(), std::vector<QString>{"Import succeeded"});

    const QStringList files = QDir(app.home.File("Logfiles")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The serial loses its blanks, and the time in the name is 12:00, that of the second record,
    // not 10:00 of the first.
    EXPECT_EQ(files[0], "VR29123456_20240305_1200.qnda");
    const auto content = DecodeDataFile(app.home.Read("Logfiles/" + files[0]));
    ASSERT_TRUE(content);
    // The rows found decide, not the 100 declared in B3.
    EXPECT_EQ(content->recordCount, 2u);
    EXPECT_EQ(content->channelCount, 3);
    EXPECT_EQ(content->head.serial, "VR29123456");
    // The length is given because a record's time is taken as exactly 14 characters, year to
    // second, with no reliance on a terminator.
    EXPECT_EQ(QByteArray(content->Time(0), 14), "20240305100000");
    EXPECT_EQ(QByteArray(content->Time(1), 14), "20240305120000");
    EXPECT_FLOAT_EQ(content->Value(0, 0), 21.5f);
    EXPECT_FLOAT_EQ(content->Value(1, 0), -3.25f);
    EXPECT_FLOAT_EQ(content->Value(1, 1), 0.0f); // "n/a" is no number
    EXPECT_FLOAT_EQ(content->Value(1, 2), 99.0f);
    EXPECT_EQ(content->channels[0].type, CHTYPE_TEMP_C);
    EXPECT_EQ(content->channels[1].type, CHTYPE_HUMIDITY);
    EXPECT_EQ(content->channels[2].type, CHTYPE_USER1); // a unit it does not know
    EXPECT_EQ(gInfo.LOGNUM, 2u);
    EXPECT_EQ(gInfo.DIAGRAMMODE, 4);
    EXPECT_EQ(gInfo.m_strFilePath, app.home.File("Logfiles/" + files[0]));
}

TEST(ImportFrame, AWorkbookThatCannotBeImportedChangesNothing) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    // Set to 0 so that the final check shows that none of the six refusals loaded records.
    gInfo.LOGNUM = 0;
    frame->m_bConnected = 1;
    const QString shortSerial = app.home.File("short.xlsx");
    WriteRecordsWorkbook(shortSerial, "VR12", 2);
    const QString notZip = app.home.File("text.xlsx");
    app.home.Write("text.xlsx", "not a workbook");
    const QString empty = app.home.File("empty.xlsx");
    // B3 says 0 although rows 5 and 6 hold records, and the book is refused as empty. With the 100
    // of the test above, the same two rows are imported.
    WriteRecordsWorkbook(empty, "VR29123456", 0);
    const QString noUnits = app.home.File("units.xlsx");
    // This book has no relationships part and no count in B3, yet the refusal is about row 4, so
    // the sheet was found and the missing count was not what stopped it.
    WriteZip(noUnits, {{"xl/workbook.xml", "<workbook><sheets><sheet id=\"rId1\"/></sheets></workbook>"},
                       {"xl/worksheets/sheet1.xml",
                        "<worksheet><sheetData><row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>VR29123456</t>"
                        "</is></c></row><row r=\"5\"><c r=\"B5\"><v>1</v></c><c r=\"C5\"><v>1</v></c></row>"
                        "</sheetData></worksheet>"}});
    // XFD is the last column a sheet can have. The import ends at T, the 20th column: number, date
    // and time, then 17 channels. The book has no serial either, but the message names the cell.
    const QString farRight = app.home.File("right.xlsx");
    WriteZip(farRight,
             {{"xl/workbook.xml", "<workbook><sheets><sheet id=\"rId1\"/></sheets></workbook>"},
              {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"4\"><c r=\"XFD4\"><v>1</v>"
                                           "</c></row></sheetData></worksheet>"}});
    // One cell of 1.5 G characters in a file of some 26 MB.
    const QString hugeText = app.home.File("huge.xlsx");
    ASSERT_TRUE(
        workbook::WriteRepeated(hugeText, workbook::HugeTextParts(workbook::HugeText::OneCell), true));
    size_t shown = 0;
    // The order matches the expected messages below. Waiting for one more message than before ends
    // each import before the next begins, so the texts cannot mix.
    for (const QString& book : {shortSerial, notZip, empty, noUnits, farRight, hugeText}) {
        app.prompts.chosenPaths.push_back(book);
        frame->RunCommand(ID_EXCEL_LEAD);
        ASSERT_TRUE(RunUntil([&] { return app.prompts.Texts().size() > shown; }, 20000));
        shown = app.prompts.Texts().size();
    }
    frame->m_bConnected = 0;
    EXPECT_EQ(app.prompts.Texts(),
              (std::vector<QString>{
                  "The logger serial in cell B2 has fewer than 9 characters. Nothing was imported.",
                  "The workbook cannot be read: not a zip archive",
                  "The workbook holds no records. Nothing was imported.",
                  "Row 4 of the workbook names no channel units. Nothing was imported.",
                  "The workbook was not imported: the import reads columns A to T (the date, the time and at "
                  "most 17 channels), but this cell holds a value: XFD4",
                  "The workbook was not imported: the import reads texts of at most 1024 characters, but "
                  "this cell holds a longer one: B1"}));
    EXPECT_TRUE(QDir(app.home.File("Logfiles")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    // Not offered without a logger.
    EXPECT_FALSE(frame->RunCommand(ID_EXCEL_LEAD));
}

TEST(ImportFrame, ALargeWorkbookImportsWhileTheWindowAnswers) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    const QString book = app.home.File("large.xlsx");
    ASSERT_TRUE(workbook::Write(book, workbook::Records(150000, 2))); // B3 says 150000
    frame->m_bConnected = 1;
    app.prompts.chosenPaths.push_back(book);
    // A timer of the window's thread: it fires only while the window
    // handles events, and it notes what the progress window says.
    int ticksWhileReading = 0;
    QStringList progress;
    // Declared after the counter and the list that its handler captures by reference, so it is
    // destroyed, and stops firing, before they go.
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Ticks outside the read are not counted: the timer starts before the command, when there
        // may be no reader yet, and runs on after the read has ended.
        if (!frame->m_pWorkbookReader || !frame->m_pWorkbookReader->Busy()) return;
        ++ticksWhileReading;
        // Only a text that differs from the last one noted is added, so the list holds the steps
        // of the progress and not one entry per tick.
        if (progress.isEmpty() || progress.back() != frame->CommProgress()->Text())
            progress << frame->CommProgress()->Text();
    });
    tick.start();
    ASSERT_TRUE(frame->RunCommand(ID_EXCEL_LEAD));
    EXPECT_TRUE(frame->CommProgress()->isVisible());
    // Noted at once: the reader's first step may be handed over before
    // the timer's first tick.
    progress << frame->CommProgress()->Text();
    EXPECT_EQ(gInfo.LOGNUM, 0u); // nothing changes before the read has ended
    ASSERT_TRUE(RunUntil([&] { return !app.prompts.Texts().empty(); }, 200000));
    frame->m_bConnected = 0;
    ASSERT_EQ(app.prompts.Texts(), std::vector<QString>{"Import succeeded"});

    EXPECT_GE(ticksWhileReading, 10);
    // Two entries mean that the text moved on from the first one, 0 %, while the read was running.
    ASSERT_GE(progress.size(), 2) << progress.join(" | ").toStdString();
    EXPECT_EQ(progress.front(), "Reading data, please wait... 0 %");
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    // The records the program keeps: the first MAX_LOGS rows.
    EXPECT_EQ(gInfo.LOGNUM, uint32_t(MAX_LOGS));
    const QStringList files = QDir(app.home.File("Logfiles")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const auto content = DecodeDataFile(app.home.Read("Logfiles/" + files[0]));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->recordCount, uint32_t(MAX_LOGS));
    EXPECT_EQ(content->channelCount, 2);
    const int last = MAX_LOGS - 1;
    // Record i lies i seconds after midnight, so i = 3661 gives 010101. The hour is taken modulo
    // 24 and the date stays fixed, so the expected text wraps within one day.
    EXPECT_EQ(
        QByteArray(content->Time(last), 14),
        QString::asprintf("20240305%02d%02d%02d", last / 3600 % 24, last / 60 % 60, last % 60).toLatin1());
    // The second channel repeats every 100 records in steps of 0.1: a record with remainder 57
    // holds 21.0 + 5.7 = 26.7.
    EXPECT_FLOAT_EQ(content->Value(last, 1), 21.0f + (last % 100) / 10.0f);
}

TEST(ImportFrame, ClosingTheWindowDuringAWorkbookReadDropsIt) {
    StartedApp app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = app.Frame();
    const QString book = app.home.File("large.xlsx");
    ASSERT_TRUE(workbook::Write(book, workbook::Records(150000, 2)));
    // Noted instead of assumed to be 0, since the count may be left from before this test.
    const uint32_t shownRecords = gInfo.LOGNUM;
    frame->m_bConnected = 1;
    app.prompts.chosenPaths.push_back(book);
    ASSERT_TRUE(frame->RunCommand(ID_EXCEL_LEAD));
    // A QPointer turns null when its object is destroyed, so the test can ask about the reader
    // after the window has gone.
    const QPointer<CWorkbookReader> reader = frame->m_pWorkbookReader;
    ASSERT_TRUE(reader && reader->Busy());
    // Well under way, then the user closes the window.
    ASSERT_TRUE(RunUntil([&] { return frame->CommProgress()->Text() != "Reading data, please wait... 0 %"; },
                         200000));
    // Without this check the read could have ended already, and the close below would not
    // interrupt anything.
    ASSERT_TRUE(reader->Busy());
    frame->m_bConnected = 0;
    // From here on the raw frame pointer may dangle; the wait asks this guarded one instead.
    const QPointer<CMainFrame> window = frame;
    frame->close();
    ASSERT_TRUE(RunUntil([&] { return window.isNull(); }, 20000));
    EXPECT_TRUE(reader.isNull());
    // Gives the event loop time to deliver anything still queued; the checks that follow would
    // otherwise pass before a late result could arrive.
    RunFor(100); // nothing of the read arrives afterwards
    EXPECT_TRUE(app.prompts.Texts().empty());
    EXPECT_TRUE(QDir(app.home.File("Logfiles")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(gInfo.LOGNUM, shownRecords);
}

TEST(WorkbookImport, TimesOfEitherSeparatorAndDateFormats) {
    // Exactly 14 characters, four for the year and two for each other field, with no room for a
    // terminator, hence the explicit lengths below. One-digit fields come out padded: 7:8:9
    // becomes 070809.
    char a[14], b[14];
    ParseImportedRow("2024/03/05 07:08:09", a);
    ParseImportedRow("2024-3-5 7:8:9", b);
    EXPECT_EQ(QByteArray(a, 14), "20240305070809");
    EXPECT_EQ(QByteArray(b, 14), QByteArray(a, 14));
    // The whole part counts days and the fraction is the share of a day: 0.25 of 24 hours is
    // 06:00:00. The output has one fixed form, whatever the cell's own format looks like.
    EXPECT_EQ(XlsxNumberText(45356.25, 22, "", false), "2024-03-05 06:00:00");
    EXPECT_EQ(XlsxNumberText(45356, 164, "d-mmm-yy", false), "2024-03-05");
    // The brackets around h do not hide the time format, and a format with no day part gives the
    // time alone: 0.75 of a day is 18:00:00.
    EXPECT_EQ(XlsxNumberText(0.75, 164, "[h]:mm:ss", false), "18:00:00");
    // The 1904 system starts 1462 days later, so 43894 + 1462 = 45356, the same day as above.
    EXPECT_EQ(XlsxNumberText(43894, 14, "", true), "2024-03-05"); // 1904 date system
    EXPECT_EQ(XlsxNumberText(21.5, 0, "", false), "21.5");
    // The d stands in quotes and is literal text, so the format is no date and the value stays a
    // number.
    EXPECT_EQ(XlsxNumberText(100, 164, "0.00\"d\"", false), "100");
}

} // namespace
