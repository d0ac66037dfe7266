// Printing, print preview and print setup of the chart: one landscape
// page, the chart laid out for the view's size and scaled to the page.
// Without a printer the page goes to a PDF file the user names.

#include "app/Prompts.h"
#include "base/AtomicFile.h"
#include "base/TextLookup.h"
#include "display/LoggerView.h"

#include <QBuffer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void UseLandscape(QPagedPaintDevice& device) {
    device.setPageOrientation(QPageLayout::Landscape);
}

// A new printer gets the page chosen with Print Setup, then landscape: the
// chosen layout would otherwise bring its own orientation.
void PrepareChartPrinter(QPrinter& printer, const PrintSetup& setup) {
    setup.ApplyTo(printer);
    UseLandscape(printer);
}

} // namespace

bool CLoggerView::PrintPage(QPagedPaintDevice* device, int resolution) {
    UseLandscape(*device);
    const QRect page = device->pageLayout().paintRectPixels(resolution);
    m_nPrintWidth = page.width();
    m_nPrintHeight = page.height();
    QPainter painter;
    if (!painter.begin(device)) return false;
    m_bPrinting = 1;
    DrawDiagramOn(painter, QRect(0, 0, m_nPrintWidth, m_nPrintHeight));
    return painter.end();
}

void CLoggerView::OnFilePrint() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareChartPrinter(printer, m_printSetup);
    QPrintDialog dialog(&printer, this);
    if (GetPrompts().RunDialog(&dialog) != QDialog::Accepted) return;
    // No printer: the page becomes a PDF file, named by the user.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        const QString path =
            GetPrompts().SaveFileName(this, QString(), QString(), QStringLiteral("pdf(*.pdf)"));
        if (path.isEmpty()) return;
        printer.setOutputFileName(path);
    }
    const bool printed = printer.outputFormat() == QPrinter::PdfFormat
                             ? PrintPdfFile(printer)
                             : PrintPage(&printer, printer.resolution());
    if (!printed) GetPrompts().Error(this, GetMsgBoxText("59244", "The page could not be printed."));
}

bool CLoggerView::PrintPdfFile(const QPrinter& printer) {
    // The printer would write its file in place and never say when the disk
    // refused the end of it: the page is made whole in memory at the
    // printer's page and resolution, then put in place by the one atomic
    // write, which keeps the old file when it fails.
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(printer.creator());
    writer.setTitle(printer.docName());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    return PrintPage(&writer, writer.resolution()) && WriteFileAtomically(printer.outputFileName(), file);
}

void CLoggerView::OnFilePrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareChartPrinter(printer, m_printSetup);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintPage(p, p->resolution()); });
    GetPrompts().RunDialog(&dialog);
}

void CLoggerView::OnFilePrintSetup() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareChartPrinter(printer, m_printSetup);
    QPageSetupDialog dialog(&printer, this);
    if (GetPrompts().RunDialog(&dialog) != QDialog::Accepted) return;
    m_printSetup.TakeFrom(printer);
}
