// The exports, printing, the Celsius/Fahrenheit conversion and the database
// export in the started program, run through the frame's commands and the
// view's messages, with their files checked as written.

#include "../records/SpreadsheetFixture.h"
#include "ChartFixture.h"
#include "PostgresServer.h"
#include "StripPixels.h"

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/WorkProgress.h"
#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "display/BmpFile.h"
#include "display/ExcelText.h"
#include "display/LoggerView.h"
#include "display/PdfReport.h"
#include "display/ViewMessages.h"
#include "records/DatabaseExport.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"
#include "setup/CommProgressDlg.h"
#include "support/EventLoopWait.h"
#include "support/FileSizeLimit.h"
#include "support/PromptsRecorder.h"
#include "support/SmallDisk.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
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
#include <optional>
#include <string>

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

// The progress of a long PDF report or database export: a translated text
// with format signs shows as it is, the counts after it.
TEST(WorkProgress, TranslatedTextKeepsItsFormatSigns) {
    EXPECT_EQ(WorkProgressText("Writing the PDF report:", 500, 3000), "Writing the PDF report: 500 / 3000");
    EXPECT_EQ(WorkProgressText("Schreibe %2 von %1 (%3) %%:", 7, 9), "Schreibe %2 von %1 (%3) %%: 7 / 9");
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

// A report that cannot be written whole says so, and the report of the
// day before stays as it was: on a disk that fills and under a file-size
// limit alike.
TEST_F(ExportsInFrame, PdfThatCannotBeWrittenWholeKeepsTheOldFile) {
    ASSERT_TRUE(started);
    MakeTwoChannelTable(3000);
    ASSERT_TRUE(RunWithPath(ID_EXPORT_TEXT, home.File("whole")));
    const qint64 whole = QFileInfo(home.File("whole.pdf")).size();
    ASSERT_GT(whole, 100000);
    const QByteArray old = "%PDF-1.4 yesterday's report\n";
    // The save dialog chose the existing file, so it asked about replacing.
    const auto exportOver = [&](const QString& path) {
        prompts.shown.clear();
        return RunWithPath(ID_EXPORT_TEXT, path);
    };
    const std::vector<QString> failed = {"Failed to create pdf document!"};
    const auto endings = [&] { return prompts.Texts(); };
    {
        home.Write("limited.pdf", old);
        FileSizeLimit limit(whole / 2);
        ASSERT_TRUE(limit.Active());
        ASSERT_TRUE(exportOver(home.File("limited.pdf")));
    }
    EXPECT_EQ(endings(), failed);
    EXPECT_EQ(home.Read("limited.pdf"), old);
    EXPECT_TRUE(QDir(home.Path()).entryList({"limited.pdf?*"}, QDir::Files | QDir::Hidden).isEmpty());

    SmallDisk disk(whole / 2);
    if (!disk.Active()) GTEST_SKIP() << "no right to mount a small disk here";
    {
        QFile f(disk.File("report.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    ASSERT_TRUE(exportOver(disk.File("report.pdf")));
    EXPECT_EQ(endings(), failed);
    QFile f(disk.File("report.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(disk.Entries(), QStringList{"report.pdf"});
}

namespace {

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words of one page with their boxes, from pdftotext -bbox (points,
// y from the top).
std::vector<Word> PageWords(const QString& pdf, int page) {
    const QString html =
        Tool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

} // namespace

// Sixteen channels: every statistic of every channel lies inside the
// information frame, wrapped between channels, and the table keeps its
// time column at a readable size.
TEST_F(ExportsInFrame, PdfOfSixteenChannelsKeepsEveryStatisticInsideThePage) {
    ASSERT_TRUE(started);
    SetIdentity();
    FillRecords(16, 200, 60, [](uint32_t r, int c) { return -120.25f + float(r % 7) + c; });
    for (int c = 0; c < 16; ++c)
        SetChannel(c, {CHTYPE_TEMP_C, "oC", "Temperature", 2});
    SetChannelStats();
    ASSERT_TRUE(RunWithPath(ID_EXPORT_TEXT, home.File("sixteen")));
    const QString pdf = home.File("sixteen.pdf");
    const std::vector<Word> words = PageWords(pdf, 1);
    ASSERT_FALSE(words.empty());
    // The frame spans x 50 to 545; its values start at x 150.
    int statistics = 0;
    double frameBottom = 0;
    for (const Word& w : words) {
        EXPECT_GE(w.xMin, 49.0) << w.text.toStdString();
        EXPECT_LE(w.xMax, 546.0) << w.text.toStdString();
        if (!w.text.contains("(oC)")) continue;
        statistics += int(w.text.count("(oC)"));
        EXPECT_GE(w.xMin, 149.0) << w.text.toStdString();
        frameBottom = std::max(frameBottom, w.yMax);
    }
    EXPECT_EQ(statistics, 3 * 16);
    // The table begins below the last statistic, its times at a size that
    // can be read (ten points, a box of about that height).
    int times = 0;
    for (const Word& w : words) {
        if (w.text == "SN") { // the table's header
            EXPECT_GT(w.yMin, frameBottom);
        }
        if (w.yMin < frameBottom) continue; // the first and last time above
        if (!QRegularExpression("^\\d{4}-\\d\\d-\\d\\d$").match(w.text).hasMatch()) continue;
        ++times;
        EXPECT_GE(w.yMax - w.yMin, 8.0) << w.text.toStdString();
    }
    EXPECT_GT(times, 20);
    EXPECT_TRUE(
        Tool("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"}).contains("2024-03-01 10:00:00"));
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

// Printed to a file that cannot be written whole (a file-size limit), the
// page is reported as not printed and the file of the day before stays.
TEST_F(ExportsInFrame, PrintToAFileThatCannotBeWrittenWholeKeepsTheOldFile) {
    ASSERT_TRUE(started);
    MakeTwoChannelTable(5000);
    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Accepted); });
    ASSERT_TRUE(RunWithPath(ID_FILE_PRINT, home.File("whole.pdf")));
    const qint64 whole = QFileInfo(home.File("whole.pdf")).size();
    ASSERT_GT(whole, 10000);
    EXPECT_TRUE(prompts.Texts().empty());

    const QByteArray old = "%PDF-1.4 yesterday's page\n";
    home.Write("printed.pdf", old);
    prompts.shown.clear();
    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Accepted); });
    {
        FileSizeLimit limit(whole / 2);
        ASSERT_TRUE(limit.Active());
        ASSERT_TRUE(RunWithPath(ID_FILE_PRINT, home.File("printed.pdf")));
    }
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"The page could not be printed."}));
    EXPECT_EQ(home.Read("printed.pdf"), old);
    EXPECT_TRUE(QDir(home.Path()).entryList({"printed.pdf?*"}, QDir::Files | QDir::Hidden).isEmpty());
}

namespace {

// Pixels of a curve colour (no grey) inside r.
int ColouredPixels(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
        }
    return n;
}

// The BMP file's pixels as an image.
QImage DecodeBmp555(const QByteArray& file) {
    const int w = int(U32(file, 18)), h = int(U32(file, 22)), row = (w * 2 + 3) / 4 * 4;
    QImage image(w, h, QImage::Format_RGB555);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), file.constData() + 54 + (h - 1 - y) * row, size_t(w) * 2);
    return image;
}

} // namespace

// Program mode 1500: printing draws the paged chart the screen shows, and
// the BMP export carries the channel strip as the screen shows it, clear of
// the axis labels, also after the window has shrunk.
TEST_F(ExportsInFrame, ProgramMode1500PrintsAndExportsThePagedChartWithItsStrip) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(frame->RunCommand(ID_LOGGTYPE_1500));
    // A large window, shrunk later: the strip keeps clear of the labels
    // while the view leaves room for boxes with legible text.
    const auto resized = [&](int width, int height) {
        frame->resize(width, height);
        return RunUntil([&] { return view->width() < width && view->ChartImage().size() == view->size(); },
                        5000);
    };
    ASSERT_TRUE(resized(1800, 1100));
    home.Write("ST_1.csv", SheetBytes(SheetOf(16, 300)));
    CSpreadSheet sheet(home.File("ST_1.csv"), ",", false);
    auto read = ReadSpreadsheetRows(sheet);
    ASSERT_EQ(ApplySpreadsheetRead(*read, theApp.m_importTable), "");
    gInfo.m_bStripBuilt = 0;
    view->DrawDiagram();
    ASSERT_EQ(view->StripChannelBoxes().size(), 16u);
    view->StripChannelBoxes()[2]->setChecked(false);
    view->DrawDiagram();
    const ChartRect plot = view->PlotRect();
    const QRect plotRect(plot.left + 3, plot.top + 3, plot.right - plot.left - 6, plot.bottom - plot.top - 6);
    ASSERT_GT(ColouredPixels(view->ChartImage(), plotRect), 200);

    // Printed to a file: the page of the paged chart with its curves.
    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Accepted); });
    const QString pdf = home.File("paged.pdf");
    ASSERT_TRUE(RunWithPath(ID_FILE_PRINT, pdf));
    const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("P1")) << text.toStdString();
    Tool("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, home.File("paged")});
    const QImage page(home.File("paged.png"));
    ASSERT_FALSE(page.isNull());
    const double sx = double(page.width()) / view->width(), sy = double(page.height()) / view->height();
    const QRect pagePlot(int(plotRect.left() * sx), int(plotRect.top() * sy), int(plotRect.width() * sx),
                         int(plotRect.height() * sy));
    EXPECT_GT(ColouredPixels(page, pagePlot), 50);

    const auto checkStrip = [&](const char* when) {
        SCOPED_TRACE(when);
        prompts.shown.clear();
        const QString bmp = home.File(QStringLiteral("paged-%1.bmp").arg(view->width()));
        ASSERT_TRUE(RunWithPath(ID_EXPORT_BMP, bmp));
        const QImage exported = DecodeBmp555(home.Read(QFileInfo(bmp).fileName()));
        const QImage screen = view->grab().toImage().convertToFormat(QImage::Format_RGB555);
        ASSERT_EQ(exported.size(), screen.size());
        std::vector<QCheckBox*> boxes = view->StripChannelBoxes();
        boxes.push_back(view->StripAllBox());
        for (QCheckBox* box : boxes) {
            const StripBoxPixels n = StripBoxInPicture(exported, screen, view->ChartImage(), box->geometry());
            EXPECT_EQ(n.differ, 0) << box->text().toStdString();
            // The text is there, and nothing of the chart lies under it.
            EXPECT_GT(n.text, 10) << box->text().toStdString();
            EXPECT_EQ(n.under, 0) << box->text().toStdString();
            EXPECT_GE(box->font().pixelSize(), 7);
        }
    };
    checkStrip("as built");
    ASSERT_TRUE(resized(1400, 900));
    ASSERT_TRUE(RunUntil([] { return gInfo.m_bResizePending == 0; }, 5000));
    checkStrip("after the window shrank");
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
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
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner,
                  const QByteArray& user = "quenda", const QByteArray& password = "secret") {
    QByteArray bytes(128, '\0');
    bytes[0] = char(kind);
    bytes.replace(1, dsn.size(), dsn);
    bytes.replace(17, user.size(), user);
    bytes.replace(33, password.size(), password);
    home.Write("ODBC.INI", bytes);
    QFile::setPermissions(home.File("ODBC.INI"), permissions);
}

// The user's unixODBC data sources while this lives: "quillbrae8" (the
// SQLite driver) and any more sections, found through ODBCINI.
class DataSources {
  public:
    DataSources(const TempProgramFolder& home, const QString& more = {}) : m_old(qgetenv("ODBCINI")) {
        // No sync to the disk in tests, as the test's PostgreSQL server.
        home.Write("odbc.ini", ("[quillbrae8]\nDriver=SQLite3\nSyncPragma=OFF\n" + more).toUtf8());
        qputenv("ODBCINI", QFile::encodeName(home.File("odbc.ini")));
    }
    ~DataSources() {
        if (m_old.isEmpty())
            qunsetenv("ODBCINI");
        else
            qputenv("ODBCINI", m_old);
    }

  private:
    QByteArray m_old;
};

// A data source of the test's server, named after its port: unixODBC keeps
// what it read of a data source for the process.
QByteArray PostgresSourceName(const PostgresServer& server) {
    return "pg" + QByteArray::number(server.Port());
}

// `more` holds further settings of the source, `suffix` ends its name.
QString PostgresSource(const PostgresServer& server, const QByteArray& suffix = {}, const QString& more = {}) {
    return QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=postgres\n%4")
        .arg(QString::fromLatin1(PostgresSourceName(server) + suffix), server.SocketFolder())
        .arg(server.Port())
        .arg(more);
}

// The lab's database: a private server holding the serial's table, its
// data source listed for unixODBC and named in ODBC.INI.
struct PostgresLab {
    // Empty when all is ready, else what failed.
    std::string Start(const TempProgramFolder& home, const char* createTable) {
        if (!server.Start()) return server.Error().toStdString();
        if (server.Sql(QString::fromLatin1(createTable)).isNull()) return "the table was not made";
        sources.emplace(home, PostgresSource(server) + PostgresSource(server, "tx", "Protocol=7.4-1\n") +
                                  PostgresSource(server, "nop", "Protocol=7.4-0\n"));
        WriteOdbcIni(home, 1, PostgresSourceName(server));
        return {};
    }

    // The data source of ODBC.INI: the plain one, or one whose driver
    // settings roll back the whole transaction ("tx") or nothing ("nop")
    // on an error.
    void UseSource(const TempProgramFolder& home, const QByteArray& suffix) {
        WriteOdbcIni(home, 1, PostgresSourceName(server) + suffix);
    }

    // Lines of the server's log from `from` on that report an error of any
    // level, each cut to its message.
    QStringList Errors(qsizetype from = 0) const {
        static const QRegularExpression level(QStringLiteral("\\b(ERROR|FATAL|PANIC|WARNING):  (.*)$"));
        QStringList errors;
        for (const QString& line : server.LogText().mid(from).split('\n')) {
            const QRegularExpressionMatch m = level.match(line);
            if (m.hasMatch()) errors << m.captured(1) + ": " + m.captured(2);
        }
        return errors;
    }

    PostgresServer server;
    std::optional<DataSources> sources;
};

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
// A table keyed on the time, as a lab keeps one row a minute.
const char* kKeyedTable = "CREATE TABLE \"logs_ABCDEFGHIJ\" (LOGS_TIME varchar(19) PRIMARY KEY, "
                          "LOGS_CHONE real, LOGS_CHTWO real)";
const char* kKeyedSummary = "SELECT CAST(COUNT(*) AS varchar(12)) || ' ' || MIN(LOGS_TIME) || ' ' || "
                            "MAX(LOGS_TIME) FROM \"logs_ABCDEFGHIJ\"";

// Five records, the fourth refused by the table (30 and above).
void MakeDatabaseTable(int channels) {
    SetIdentity();
    FillRecords(channels, 5, 30,
                [](uint32_t r, int c) { return c == 0 ? (r == 3 ? 31.0f : 21.46f + r) : 45.0f; });
}

// 40,000 records 30 seconds apart: two a minute, of which a table keyed on
// the time (whose text has no seconds) keeps the first.
void MakeHalfMinuteTable() {
    SetIdentity();
    FillRecords(2, 40000, 30, [](uint32_t r, int c) { return c == 0 ? float(r % 100) / 10 : 50.0f; });
}

// Runs the export as a user does: the Export menu's entry.
bool RunFromExportMenu(CMainFrame* frame) {
    frame->Commands().Refresh();
    for (QAction* top : frame->menuBar()->actions()) {
        if (!top->menu() || top->text().remove('&') != "Export") continue;
        for (QAction* item : top->menu()->actions())
            if (item == frame->Commands().Action(ID_WRITE_DATABASE) && item->isEnabled()) {
                EXPECT_EQ(item->text(), "Write To &Database");
                item->trigger();
                return true;
            }
    }
    return false;
}

const char* kTwentyThousand = "in total40000Data, write success20000strip";

// The program's default data source on a SQLite file in the test's data
// folder, its table made through the ODBC driver itself.
struct SqliteLab {
    // Empty when all is ready, else what failed.
    std::string Start(const TempProgramFolder& home, const char* createTable) {
        sources.emplace(home);
        db = "DRIVER={SQLite3};Database=" + home.File("quillbrae8.db");
        OdbcSql(db, QString::fromLatin1(createTable));
        // A statement gives no rows either way: ask the new table.
        if (OdbcSql(db, "SELECT COUNT(*) FROM \"logs_ABCDEFGHIJ\"") != QStringList({"0"}))
            return "the table was not made";
        WriteOdbcIni(home, 0);
        return {};
    }

    std::optional<DataSources> sources;
    QString db;
};

} // namespace

TEST_F(ExportsInFrame, DatabaseRowsInSqliteThroughUnixOdbc) {
    ASSERT_TRUE(started);
    SqliteLab lab;
    ASSERT_EQ(lab.Start(home, kCreateTable), "");
    MakeDatabaseTable(1);
    ASSERT_TRUE(frame->RunCommand(ID_WRITE_DATABASE));
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success4strip"}));
    EXPECT_EQ(OdbcSql(lab.db, kRowsQuery),
              QStringList({"2024-03-01 10:00:00 21.5 0.0", "2024-03-01 10:00:00 22.5 0.0",
                           "2024-03-01 10:01:00 23.5 0.0", "2024-03-01 10:02:00 25.5 0.0"}));
}

// Qt hands a name holding "DRIVER=" or "SERVER=" (any case) to the ODBC
// layer as it is and puts "DSN=" before any other: whatever the user and
// password hold, the connection reaches the data source ODBC.INI names,
// and a quoted value cannot name a driver of its own.
TEST_F(ExportsInFrame, DatabaseReachesTheNamedSourceWhateverTheUserAndPasswordHold) {
    ASSERT_TRUE(started);
    // unixODBC keeps what it read of a data source for the process: a name
    // of this test's own, within the file's 16 bytes.
    const QByteArray source = "lite" + QByteArray::number(qHash(home.Path()) % 1000000);
    const QString file = home.File("lite.db");
    DataSources sources(
        home, QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=%2\n").arg(QString::fromLatin1(source), file));
    ASSERT_TRUE(OdbcSql("DRIVER={SQLite3};Database=" + file, kCreateTable).isEmpty());
    MakeDatabaseTable(2);
    const struct {
        QByteArray user, password;
    } cases[] = {
        {"quenda", "secret"},
        {"Server=lab", "secret"},
        {"quenda", "a=driver=b"},
        {"quenda", "x;DRIVER=Nope"},
    };
    for (const auto& c : cases) {
        WriteOdbcIni(home, 1, source, QFile::ReadOwner | QFile::WriteOwner, c.user, c.password);
        prompts.shown.clear();
        ASSERT_TRUE(frame->RunCommand(ID_WRITE_DATABASE));
        EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success4strip"}))
            << c.user.constData() << " " << c.password.constData();
    }
    EXPECT_EQ(OdbcSql("DRIVER={SQLite3};Database=" + file, "SELECT COUNT(*) FROM \"logs_ABCDEFGHIJ\""),
              QStringList({"16"}));
}

TEST_F(ExportsInFrame, DatabaseRefusalsAndMissingConnections) {
    ASSERT_TRUE(started);
    DataSources sources(home);
    MakeDatabaseTable(2);
    const QString noOdbc = "No odbc was found. Please run MyODBC to configure ODBC first.";
    frame->RunCommand(ID_WRITE_DATABASE); // no ODBC.INI
    WriteOdbcIni(home, 111);
    frame->RunCommand(ID_WRITE_DATABASE);
    WriteOdbcIni(home, 1, "no_such_source");
    frame->RunCommand(ID_WRITE_DATABASE);
    WriteOdbcIni(home, 0, {}, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    frame->RunCommand(ID_WRITE_DATABASE);
    // A name the ODBC layer would take for a file data source.
    WriteOdbcIni(home, 1, "lab.DSN");
    frame->RunCommand(ID_WRITE_DATABASE);
    EXPECT_EQ(prompts.Texts(),
              std::vector<QString>({noOdbc, noOdbc, noOdbc,
                                    "ODBC.INI may be read by other users. Allow only its owner to read it "
                                    "(chmod 600) and try again.",
                                    "A text in ODBC.INI or the data folder's name holds \".dsn\", which the "
                                    "ODBC driver would take for a file data source. Nothing was written."}));
    // A database without the serial's table keeps nothing and says why.
    WriteOdbcIni(home, 0);
    prompts.shown.clear();
    frame->RunCommand(ID_WRITE_DATABASE);
    EXPECT_EQ(prompts.Texts(),
              std::vector<QString>({"in total5Data, write success0strip\nThe export stopped at an error of the "
                                    "database. The rows counted were kept; the rest were not written. The "
                                    "database said:\n[SQLite]no such table: logs_ABCDEFGHIJ (1)"}));
    // Nothing to write: the command is off.
    gInfo.LOGNUM = 0;
    EXPECT_FALSE(frame->RunCommand(ID_WRITE_DATABASE));
}

// Every row SQLite accepts is kept, whatever it refused before.
TEST_F(ExportsInFrame, DatabaseKeepsEveryRowSqliteAcceptsFromTheExportMenu) {
    ASSERT_TRUE(started);
    SqliteLab lab;
    ASSERT_EQ(lab.Start(home, kKeyedTable), "");
    MakeHalfMinuteTable();
    ASSERT_TRUE(RunFromExportMenu(frame));
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({kTwentyThousand}));
    EXPECT_EQ(OdbcSql(lab.db, kKeyedSummary), QStringList({"20000 2024-03-01 10:00:00 2024-03-15 07:19:00"}));
}

TEST_F(ExportsInFrame, DatabaseRowsOnAPostgresServerThroughADataSource) {
    ASSERT_TRUE(started);
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, kCreateTable), "");
    MakeDatabaseTable(2);
    frame->RunCommand(ID_WRITE_DATABASE);
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({"in total5Data, write success4strip"}));
    EXPECT_EQ(lab.server.Sql(QString::fromLatin1(kRowsQuery)),
              "2024-03-01 10:00:00 21.5 45\n2024-03-01 10:00:00 22.5 45\n2024-03-01 10:01:00 23.5 45\n"
              "2024-03-01 10:02:00 25.5 45\n");
}

// A shared server: PostgreSQL aborts a transaction on a refused row, and
// keeps a lock for every savepoint until its transaction ends. Half the
// rows are refused; the other half are all kept, the count says so, and
// the server never runs short of locks.
TEST_F(ExportsInFrame, DatabaseKeepsEveryRowPostgresAcceptsWithoutRunningOutOfLocks) {
    ASSERT_TRUE(started);
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, kKeyedTable), "");
    MakeHalfMinuteTable();
    ASSERT_TRUE(RunFromExportMenu(frame));
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({kTwentyThousand}));
    EXPECT_EQ(lab.server.Sql(QString::fromLatin1(kKeyedSummary)),
              "20000 2024-03-01 10:00:00 2024-03-15 07:19:00\n");
    const QString text = lab.server.LogText();
    EXPECT_TRUE(text.contains("duplicate key")); // the refusals reached the server
    EXPECT_FALSE(text.contains("out of shared memory"));
    EXPECT_FALSE(text.contains("max_locks_per_transaction"));
    EXPECT_FALSE(text.contains("lock", Qt::CaseInsensitive));
}

// Whatever the data source tells the driver to roll back on an error, each
// refused row is one error of the server and nothing else fails: the
// server's log holds exactly one error per refused row.
TEST_F(ExportsInFrame, DatabaseLeavesOneServerErrorPerRefusedRowWhateverTheSourceSays) {
    ASSERT_TRUE(started);
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, kKeyedTable), "");
    MakeHalfMinuteTable();
    for (const QByteArray suffix : {QByteArray(), QByteArray("tx"), QByteArray("nop")}) {
        SCOPED_TRACE(suffix.constData());
        ASSERT_FALSE(lab.server.Sql("DELETE FROM \"logs_ABCDEFGHIJ\"").isNull());
        const qsizetype from = lab.server.LogText().size();
        lab.UseSource(home, suffix);
        prompts.shown.clear();
        ASSERT_TRUE(RunFromExportMenu(frame));
        EXPECT_EQ(prompts.Texts(), std::vector<QString>({kTwentyThousand}));
        EXPECT_EQ(lab.server.Sql(QString::fromLatin1(kKeyedSummary)),
                  "20000 2024-03-01 10:00:00 2024-03-15 07:19:00\n");
        const QStringList errors = lab.Errors(from);
        EXPECT_EQ(errors.size(), 20000);
        EXPECT_EQ(errors.filter(QRegularExpression("^ERROR: duplicate key value violates unique constraint "
                                                   "\"logs_ABCDEFGHIJ_pkey\"$"))
                      .size(),
                  errors.size())
            << errors.mid(0, 3).join('\n').toStdString();
    }
}

// A driver the export knows nothing of may end the transaction at a
// refused row: the export rolls back and writes the rows before it again,
// and never tries the refused row twice. Every accepted row is kept once,
// and the server logs one error per refused row.
TEST_F(ExportsInFrame, DatabaseKeepsRowsExactlyThroughADriverItKnowsNothingOf) {
    ASSERT_TRUE(started);
    struct Unknown {
        Unknown() { SetDatabaseDriversUnknownForTest(true); }
        ~Unknown() { SetDatabaseDriversUnknownForTest(false); }
    } unknown;
    MakeHalfMinuteTable();
    {
        SqliteLab lab;
        ASSERT_EQ(lab.Start(home, kKeyedTable), "");
        ASSERT_TRUE(RunFromExportMenu(frame));
        EXPECT_EQ(prompts.Texts(), std::vector<QString>({kTwentyThousand}));
        EXPECT_EQ(OdbcSql(lab.db, kKeyedSummary),
                  QStringList({"20000 2024-03-01 10:00:00 2024-03-15 07:19:00"}));
    }
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, kKeyedTable), "");
    // A source whose driver leaves the failed transaction to the program.
    lab.UseSource(home, "nop");
    prompts.shown.clear();
    ASSERT_TRUE(RunFromExportMenu(frame));
    EXPECT_EQ(prompts.Texts(), std::vector<QString>({kTwentyThousand}));
    EXPECT_EQ(lab.server.Sql(QString::fromLatin1(kKeyedSummary)), "20000 2024-03-01 10:00:00 2024-03-15 07:19:00\n");
    const QStringList errors = lab.Errors();
    EXPECT_EQ(errors.size(), 20000);
    EXPECT_EQ(errors.filter("duplicate key value").size(), errors.size()) << errors.mid(0, 3).join('\n').toStdString();
}

// A missing table ends the export at its first row with the server's text.
TEST_F(ExportsInFrame, DatabaseWithoutTheTableEndsAtOnceWithTheServersText) {
    ASSERT_TRUE(started);
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, "CREATE TABLE \"logs_OTHER\" (LOGS_TIME varchar(19))"), "");
    MakeHalfMinuteTable();
    ASSERT_TRUE(RunFromExportMenu(frame));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    const QString text = prompts.Texts()[0];
    EXPECT_TRUE(text.startsWith("in total40000Data, write success0strip\nThe export stopped at an error of the "
                                "database. The rows counted were kept; the rest were not written. The "
                                "database said:\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("relation \"logs_ABCDEFGHIJ\" does not exist")) << text.toStdString();
    EXPECT_EQ(lab.Errors(), QStringList({"ERROR: relation \"logs_ABCDEFGHIJ\" does not exist at character 13"}));

    // A user who may not write the table: the same, with the server's text.
    ASSERT_FALSE(lab.server.Sql(QString::fromLatin1(kKeyedTable) + "; CREATE ROLE clerk LOGIN").isNull());
    const qsizetype from = lab.server.LogText().size();
    WriteOdbcIni(home, 1, PostgresSourceName(lab.server), QFile::ReadOwner | QFile::WriteOwner, "clerk");
    prompts.shown.clear();
    ASSERT_TRUE(RunFromExportMenu(frame));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_TRUE(prompts.Texts()[0].startsWith("in total40000Data, write success0strip\nThe export stopped at an "
                                              "error of the database."));
    EXPECT_TRUE(prompts.Texts()[0].contains("permission denied for table logs_ABCDEFGHIJ"))
        << prompts.Texts()[0].toStdString();
    EXPECT_EQ(lab.Errors(from), QStringList({"ERROR: permission denied for table logs_ABCDEFGHIJ"}));
}

// The server stops while the export runs: the message says the connection
// was lost, and its count is what the table holds once the server is back.
TEST_F(ExportsInFrame, DatabaseSaysALostConnectionAndCountsTheRowsKept) {
    ASSERT_TRUE(started);
    PostgresLab lab;
    if (!lab.server.Installed()) GTEST_SKIP() << "no PostgreSQL server installed";
    ASSERT_EQ(lab.Start(home, kKeyedTable), "");
    MakeHalfMinuteTable();
    // The progress window paints between rows: the server goes away there.
    bool stopped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!stopped && frame->CommProgress()->Text().endsWith(" 10000 / 40000")) stopped = lab.server.Stop();
    });
    watch.start(0);
    ASSERT_TRUE(RunFromExportMenu(frame));
    watch.stop();
    ASSERT_TRUE(stopped);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    const QString text = prompts.Texts()[0];
    const QRegularExpressionMatch count =
        QRegularExpression("^in total40000Data, write success(\\d+)strip\nThe connection to the database was "
                           "lost. The rows counted were confirmed kept; the rest were not written. The database "
                           "said:\n.+")
            .match(text);
    ASSERT_TRUE(count.hasMatch()) << text.toStdString();
    ASSERT_TRUE(lab.server.StartAgain());
    // One transaction: nothing of the run was committed.
    EXPECT_EQ(count.captured(1), "0");
    EXPECT_EQ(lab.server.Sql("SELECT COUNT(*) FROM \"logs_ABCDEFGHIJ\""), count.captured(1) + "\n");
}
