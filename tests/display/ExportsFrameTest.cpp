// The exports, printing, the Celsius/Fahrenheit conversion and the database
// export in the started program, run through the frame's commands and the
// view's messages, with their files checked as written.

#include "ChartFixture.h"
#include "PostgresServer.h"

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "display/BmpFile.h"
#include "display/ExcelText.h"
#include "display/LoggerView.h"
#include "display/PdfReport.h"
#include "display/ViewMessages.h"
#include "records/DatabaseExport.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace {

QString Tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Pages:           3" and the like from pdfinfo.
QString InfoField(const QString& info, const QString& field) {
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                QRegularExpression::MultilineOption);
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

uint32_t U32(const QByteArray& b, int at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

uint16_t U16(const QByteArray& b, int at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

// Two channels (°C with two decimals, %RH with one) over n records.
void MakeTwoChannelTable(uint32_t n) {
    SetIdentity();
    FillRecords(2, n, 60, [](uint32_t r, int c) { return c == 0 ? 21.5f + float(r % 10) : 45.25f; });
    SetChannel(0, {CHTYPE_TEMP_C, "oC", "Temperature", 2});
    SetChannel(1, {CHTYPE_HUMIDITY, "%RH", "Humidity", 1});
    SetChannelStats();
    gInfo.m_nLoggType = 0;
}

class ExportsInFrame : public ::testing::Test {
  protected:
    ExportsInFrame() {
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
        frame = MainFrame();
        if (frame) view = qobject_cast<CLoggerView*>(frame->centralWidget());
        gInfo.m_strBaseDir = home.Path();
        gInfo.m_bVoiceExportBmp = 0;
        gInfo.m_bVoiceExportPdf = 0;
        gInfo.m_bVoiceExportExcel = 0;
        gInfo.m_bExcelComma = 0;
        gInfo.m_bRealtime = 0;
        MakeTwoChannelTable(100);
        QApplication::processEvents();
    }
    ~ExportsInFrame() override { StopProgram(); }

    // Runs the command with the save dialog answering path.
    bool RunWithPath(int id, const QString& path) {
        prompts.chosenPaths.push_back(path);
        return frame->RunCommand(id);
    }

    TempProgramFolder home;
    PromptsRecorder prompts;
    bool started = false;
    CMainFrame* frame = nullptr;
    CLoggerView* view = nullptr;
};

} // namespace

TEST(BmpFile, HeaderPaddingAndBottomUpRows) {
    QImage image(101, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));   // top left
    image.setPixel(100, 2, qRgb(0, 0, 255)); // bottom right
    image.setPixel(1, 2, qRgb(0, 255, 0));   // bottom row
    image.setPixel(2, 1, qRgb(128, 64, 8));  // 5 bits kept of each
    const QByteArray file = EncodeBmp555(image);
    const QByteArray header = QByteArray::fromHex("424d"
                                                  "9a020000"
                                                  "0000"
                                                  "0000"
                                                  "36000000"
                                                  "28000000"
                                                  "65000000"
                                                  "03000000"
                                                  "0100"
                                                  "1000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000");
    EXPECT_EQ(file.left(54), header);
    ASSERT_EQ(file.size(), 54 + 204 * 3);
    // Row 0 of the file is the image's bottom row.
    EXPECT_EQ(U16(file, 54 + 0), 0x7FFF);
    EXPECT_EQ(U16(file, 54 + 2), 0x03E0);
    EXPECT_EQ(U16(file, 54 + 200), 0x001F);
    EXPECT_EQ(file.mid(54 + 202, 2), QByteArray(2, '\0')); // padding
    EXPECT_EQ(U16(file, 54 + 204 + 4), (16 << 10) | (8 << 5) | 1);
    EXPECT_EQ(U16(file, 54 + 2 * 204), 0x7C00);
}

TEST_F(ExportsInFrame, BmpOfTheViewThroughTheCommand) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(view);
    view->DrawDiagram();
    ASSERT_TRUE(RunWithPath(ID_EXPORT_BMP, home.File("chart")));
    const QByteArray file = home.Read("chart.bmp");
    const int w = view->width(), h = view->height();
    ASSERT_GT(w, 0);
    const int row = (w * 2 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54 + row * h);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(U32(file, 2), uint32_t(54 + row * h));
    EXPECT_EQ(U32(file, 18), uint32_t(w));
    EXPECT_EQ(U32(file, 22), uint32_t(h));
    EXPECT_EQ(U16(file, 28), 16);
    // Probe pixels against the chart on screen: the top left corner is the
    // file's last row; a curve point of the plot.
    const QImage screen = view->ChartImage().convertToFormat(QImage::Format_RGB555);
    const auto filePixel = [&](int x, int y) { return U16(file, 54 + (h - 1 - y) * row + 2 * x); };
    const auto screenPixel = [&](int x, int y) {
        return reinterpret_cast<const uint16_t*>(screen.constScanLine(y))[x];
    };
    const ChartRect plot = view->PlotRect();
    for (QPoint p : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(plot.left + 1, plot.top + 1),
                     QPoint((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2)})
        EXPECT_EQ(filePixel(p.x(), p.y()), screenPixel(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(filePixel(0, 0), 0x7FFF);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Bmp File successfully saved!");

    // "chart" again: the dialog asked about "chart", not about the file
    // that would be replaced; No keeps it.
    QFile::resize(home.File("chart.bmp"), 10);
    ASSERT_TRUE(RunWithPath(ID_EXPORT_BMP, home.File("chart")));
    EXPECT_EQ(QFileInfo(home.File("chart.bmp")).size(), 10);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_TRUE(prompts.shown[1].question);
    EXPECT_TRUE(prompts.shown[1].text.endsWith("This file already exists. Do you want to replace it?"));

    // chart.BMP is not chart.bmp.
    ASSERT_TRUE(RunWithPath(ID_EXPORT_BMP, home.File("chart.BMP")));
    EXPECT_TRUE(QFile::exists(home.File("chart.BMP.bmp")));
}

TEST_F(ExportsInFrame, VoiceNamesTheFileItselfAndSaysTheResult) {
    ASSERT_TRUE(started);
    gInfo.m_strFileName = "ABCDEFGHIJ_20240301_1139.qnda";
    gInfo.m_bVoiceExportBmp = 1;
    view->OnExportBmp();
    gInfo.m_bVoiceExportBmp = 0;
    const QStringList files = QDir(home.File("Logfiles")).entryList({"*.bmp"});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^ABCDEFGHIJ_20240301_1139_\\d{14}\\.bmp$").match(files[0]).hasMatch())
        << files[0].toStdString();
    // Until a voice speaks it, the spoken text is shown.
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0],
              "Bmp File successfully saved logs to In the Logfiles folder under the software installation "
              "directory!");
}

TEST_F(ExportsInFrame, ExcelTextThroughTheSidebarMessage) {
    ASSERT_TRUE(started);
    prompts.chosenPaths.push_back(home.File("logs"));
    ASSERT_TRUE(PostViewMessage(WM_VIEW_EXPORT_EXCEL));
    QApplication::processEvents();
    const QByteArray file = home.Read("logs.xls");
    EXPECT_EQ(file, BuildExcelText(ExcelTextLabels(), false));
    EXPECT_TRUE(file.contains("\r\n1\t2024-03-01\t10:00:00\t21.50\t45.3\r\n"))
        << file.left(200).toStdString();
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Excel File successfully saved!");
}

TEST_F(ExportsInFrame, EveryExportSaysWhenItsFileCannotBeWritten) {
    ASSERT_TRUE(started);
    const QString nowhere = home.File("missing-folder/out");
    ASSERT_TRUE(RunWithPath(ID_EXPORT_BMP, nowhere));
    ASSERT_TRUE(RunWithPath(ID_EXPORT_TEXT, nowhere));
    QString excelText;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        excelText = static_cast<CMsgDlg*>(d)->m_strMsg;
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(RunWithPath(ID_EXPORT_EXCEL, nowhere));
    EXPECT_EQ(prompts.Texts(),
              std::vector<QString>({"Failed to save the BMP file.", "Failed to create pdf document!"}));
    EXPECT_EQ(excelText, "Failed to save to excel file.");
    EXPECT_TRUE(QDir(home.Path()).entryList({"*.bmp", "*.pdf", "*.xls"}).isEmpty());
}

TEST_F(ExportsInFrame, PdfReportPagesInformationAndTable) {
    ASSERT_TRUE(started);
    const uint32_t n = 100;
    MakeTwoChannelTable(n);
    gInfo.CHMIN[0] = 21.5f;
    gInfo.CHMIN[1] = 45.25f;
    gInfo.CHTITLE[1] = QString::fromUtf8("湿度");
    ASSERT_TRUE(RunWithPath(ID_EXPORT_TEXT, home.File("report")));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "PDF File successfully saved!!");
    const QString pdf = home.File("report.pdf");
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = Tool("pdfinfo", {pdf});
    const int later = PdfRowsOnLaterPage() - 1;
    const int pages = 1 + (int(n) - (PdfRowsOnFirstPage() - 1) + later - 1) / later;
    EXPECT_EQ(InfoField(info, "Pages"), QString::number(pages));
    EXPECT_EQ(InfoField(info, "Title"), "Data Logs");
    EXPECT_EQ(InfoField(info, "Creator"), "VIREO");
    EXPECT_TRUE(InfoField(info, "Page size").startsWith("595")) << info.toStdString();
    EXPECT_TRUE(Tool("pdfinfo", {"-meta", pdf}).contains("pdfaid:part"));
    // Every font is embedded, the CJK one included.
    const QString fonts = Tool("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("CJK")) << fonts.toStdString();
    for (const QString& line : fonts.split('\n').mid(2))
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
        }

    const QString first = Tool("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    for (const char* text :
         {"TH Logger", "Logger Info:", "LOGGER_SN:", "ABCDEFGHIJ", "Begin Time:", "2024-03-01 10:00:00",
          "End Time:", "2024-03-01 11:39:00", "Number of Points:", "Min:", "21.50(oC)/45.3(%RH)",
          "Max:", "Mean:", "SN", "Time", "Temperature"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(first.contains(QString::fromUtf8("湿度")));
    EXPECT_TRUE(QRegularExpression("1\\s+2024-03-01 10:00:00\\s+21.50\\s+45.3").match(first).hasMatch())
        << first.toStdString();
    // Later pages repeat the header and carry on with the rows.
    const QString last =
        Tool("pdftotext", {"-layout", "-f", QString::number(pages), "-l", QString::number(pages), pdf, "-"});
    EXPECT_TRUE(last.contains("Temperature"));
    EXPECT_TRUE(QRegularExpression("100\\s+2024-03-01 11:39:00\\s+30.50\\s+45.3").match(last).hasMatch())
        << last.toStdString();
    EXPECT_FALSE(last.contains("Logger Info:"));
}

TEST_F(ExportsInFrame, PrintsOneLandscapePageToAPdfFileWithoutAPrinter) {
    ASSERT_TRUE(started);
    MakeTwoChannelTable(5000);
    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Accepted); });
    const QString pdf = home.File("printed.pdf");
    ASSERT_TRUE(RunWithPath(ID_FILE_PRINT, pdf));
    const QString info = Tool("pdfinfo", {pdf});
    EXPECT_EQ(InfoField(info, "Pages"), "1");
    const auto size = QRegularExpression("([\\d.]+) x ([\\d.]+) pts").match(InfoField(info, "Page size"));
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    EXPECT_TRUE(Tool("pdftotext", {pdf, "-"}).contains("TH Logger"));
    EXPECT_EQ(view->m_bPrinting, 1);
    EXPECT_GT(view->m_nPrintWidth, view->m_nPrintHeight);
    view->repaint();
    EXPECT_EQ(view->m_bPrinting, 0);
}

// File > Print Setup: the page size chosen in Qt's page setup dialog (a
// user picks A5) is kept for the run, so the printed file has that page.
TEST_F(ExportsInFrame, PrintSetupPageSizeReachesThePrintedFile) {
    ASSERT_TRUE(started);
    frame->Commands().Refresh();
    EXPECT_TRUE(frame->Commands().IsEnabled(ID_FILE_PRINT_SETUP));
    bool chosen = false;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* setup = qobject_cast<QPageSetupDialog*>(d);
        if (!setup) return int(QDialog::Rejected);
        // The user's choice, made in the running dialog.
        QTimer::singleShot(0, setup, [&, setup] {
            auto* sizes = setup->findChild<QComboBox*>("pageSizeCombo");
            const int a5 = sizes ? sizes->findText("A5") : -1;
            if (a5 >= 0) {
                sizes->setCurrentIndex(a5);
                chosen = true;
            }
            setup->accept();
        });
        return setup->exec();
    });
    ASSERT_TRUE(frame->RunCommand(ID_FILE_PRINT_SETUP));
    ASSERT_EQ(prompts.dialogsRun, std::vector<QString>{"QPageSetupDialog"});
    ASSERT_TRUE(chosen) << "the dialog offers A5";
    EXPECT_EQ(view->PrintChoice().Layout().pageSize().id(), QPageSize::A5);

    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Accepted); });
    const QString pdf = home.File("a5.pdf");
    ASSERT_TRUE(RunWithPath(ID_FILE_PRINT, pdf));
    const QString info = Tool("pdfinfo", {pdf});
    // A5 landscape: 210 x 148 mm.
    const auto size = QRegularExpression("([\\d.]+) x ([\\d.]+) pts").match(InfoField(info, "Page size"));
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.3, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 419.5, 0.5);

    // The preview starts from the same page.
    QPageSize previewSize;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d))
            previewSize = preview->printer()->pageLayout().pageSize();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->RunCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(previewSize.id(), QPageSize::A5);

    // Cancelled, the setup keeps the earlier choice.
    ASSERT_TRUE(frame->RunCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(view->PrintChoice().Layout().pageSize().id(), QPageSize::A5);
}

TEST_F(ExportsInFrame, PreviewShowsOneLandscapePage) {
    ASSERT_TRUE(started);
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        if (!preview) return int(QDialog::Rejected);
        preview->updatePreview();
        pages = preview->pageCount();
        orientation = preview->orientation();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(PostViewMessage(WM_VIEW_PRINT_PREVIEW));
    QApplication::processEvents();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
}

TEST_F(ExportsInFrame, CfConversionSavesACopyAndDisablesItself) {
    ASSERT_TRUE(started);
    FillRecords(2, 10, 60, [](uint32_t, int) { return 25.0f; });
    SetChannel(0, {CHTYPE_TEMP_C, "oC", "", 1});
    SetChannel(1, {CHTYPE_TEMP_C, "oC", "", 1});
    gInfo.m_bFileLoaded = 1;
    frame->Commands().Refresh();
    EXPECT_TRUE(gInfo.m_cmdEnabledMap.Get("ID_OTHERS_CF"));
    ASSERT_TRUE(frame->RunCommand(ID_OTHERS_CF));
    EXPECT_EQ(gInfo.LOGDATA[9][1], 77.0f);
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_F);
    EXPECT_EQ(gInfo.CHMAX[0], 77.0f);
    const QStringList copies = QDir(home.File("Logfiles")).entryList({"*_C.qnda"});
    EXPECT_EQ(copies.size(), 1);
    EXPECT_FALSE(gInfo.m_cmdEnabledMap.Get("ID_OTHERS_CF"));

    // The Options popup runs it whatever the rule, but never on live data.
    gInfo.m_bRealtime = 1;
    prompts.shown.clear();
    frame->RunCommandHandler(ID_OTHERS_CF);
    gInfo.m_bRealtime = 0;
    EXPECT_EQ(gInfo.LOGDATA[9][1], 77.0f);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Real time data is being transmitted, this operation is not allowed!");
}

// ---- Database export ------------------------------------------------------

namespace {

void WriteOdbcIni(const TempProgramFolder& home, uint8_t kind, const QByteArray& dsn = {},
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QByteArray bytes(128, '\0');
    bytes[0] = char(kind);
    bytes.replace(1, dsn.size(), dsn);
    bytes.replace(17, 6, "quenda");
    bytes.replace(33, 6, "secret");
    home.Write("ODBC.INI", bytes);
    QFile::setPermissions(home.File("ODBC.INI"), permissions);
}

// Runs SQL through the ODBC driver itself; the first column of every row.
QStringList OdbcSql(const QString& connection, const QString& sql) {
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "test-sql");
        db.setDatabaseName(connection);
        if (db.open()) {
            {
                QSqlQuery q(db);
                if (q.exec(sql))
                    while (q.next())
                        rows << q.value(0).toString();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("test-sql");
    return rows;
}

// The table name as the export quotes it (case kept).
const char* kCreateTable = "CREATE TABLE \"logs_ABCDEFGHIJ\" (LOGS_TIME varchar(19), LOGS_CHONE real "
                           "CHECK (LOGS_CHONE < 30), LOGS_CHTWO real)";
const char* kRowsQuery =
    "SELECT LOGS_TIME || ' ' || CAST(LOGS_CHONE AS varchar(12)) || ' ' || "
    "CAST(LOGS_CHTWO AS varchar(12)) FROM \"logs_ABCDEFGHIJ\" ORDER BY LOGS_TIME, LOGS_CHONE";

// Five records, the fourth refused by the table (30 and above).
void MakeDatabaseTable(int channels) {
    SetIdentity();
    FillRecords(channels, 5, 30,
                [](uint32_t r, int c) { return c == 0 ? (r == 3 ? 31.0f : 21.46f + r) : 45.0f; });
}

} // namespace

TEST_F(ExportsInFrame, DatabaseRowsInSqliteThroughUnixOdbc) {
    ASSERT_TRUE(started);
    const QString db = "DRIVER={SQLite3};Database=" + home.File("quillbrae8.db");
    ASSERT_TRUE(OdbcSql(db, kCreateTable).isEmpty());
    WriteOdbcIni(home, 0);
    MakeDatabaseTable(1);
    ASSERT_TRUE(frame->RunCommand(ID_WRITE_DATABASE));
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success4strip"}));
    EXPECT_EQ(OdbcSql(db, kRowsQuery),
              QStringList({"2024-03-01 10:00:00 21.5 0.0", "2024-03-01 10:00:00 22.5 0.0",
                           "2024-03-01 10:01:00 23.5 0.0", "2024-03-01 10:02:00 25.5 0.0"}));
}

TEST_F(ExportsInFrame, DatabaseRefusalsAndMissingConnections) {
    ASSERT_TRUE(started);
    MakeDatabaseTable(2);
    const QString noOdbc = "No odbc was found. Please run MyODBC to configure ODBC first.";
    frame->RunCommand(ID_WRITE_DATABASE); // no ODBC.INI
    WriteOdbcIni(home, 111);
    frame->RunCommand(ID_WRITE_DATABASE);
    WriteOdbcIni(home, 1, "no_such_source");
    frame->RunCommand(ID_WRITE_DATABASE);
    WriteOdbcIni(home, 0, {}, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    frame->RunCommand(ID_WRITE_DATABASE);
    EXPECT_EQ(prompts.Texts(),
              std::vector<QString>({noOdbc, noOdbc, noOdbc,
                                    "ODBC.INI may be read by other users. Allow only its owner to read it "
                                    "(chmod 600) and try again."}));
    // A database without the serial's table keeps nothing.
    WriteOdbcIni(home, 0);
    prompts.shown.clear();
    frame->RunCommand(ID_WRITE_DATABASE);
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success0strip"}));
    // Nothing to write: the command is off.
    gInfo.LOGNUM = 0;
    EXPECT_FALSE(frame->RunCommand(ID_WRITE_DATABASE));
}

TEST_F(ExportsInFrame, DatabaseRowsOnAPostgresServerThroughADataSource) {
    ASSERT_TRUE(started);
    PostgresServer server;
    if (!server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    ASSERT_FALSE(server.Sql(kCreateTable).isNull());
    // The lab's data source, as unixODBC finds it through ODBCINI.
    home.Write("odbc.ini", QStringLiteral("[quenda_pg]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\n"
                                          "Database=postgres\n")
                               .arg(server.SocketFolder())
                               .arg(server.Port())
                               .toUtf8());
    const QByteArray oldOdbcIni = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(home.File("odbc.ini")));
    WriteOdbcIni(home, 1, "quenda_pg");
    MakeDatabaseTable(2);
    frame->RunCommand(ID_WRITE_DATABASE);
    qputenv("ODBCINI", oldOdbcIni);
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success4strip"}));
    EXPECT_EQ(server.Sql(QString::fromLatin1(kRowsQuery)),
              "2024-03-01 10:00:00 21.5 45\n2024-03-01 10:00:00 22.5 45\n2024-03-01 10:01:00 23.5 45\n"
              "2024-03-01 10:02:00 25.5 45\n");
}
