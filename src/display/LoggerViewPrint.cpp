// Printing, print preview and print setup of the chart: one landscape
// page, the chart laid out for the view's size and scaled to the page.
// Without a printer the page goes to a PDF file the user names.

#include "app/Prompts.h"
#include "base/TextLookup.h"
#include "display/LoggerView.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void UseLandscape(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
}

// A new printer gets the page chosen with Print Setup, then landscape: the
// chosen layout would otherwise bring its own orientation.
void PrepareChartPrinter(QPrinter& printer, const PrintSetup& setup) {
    setup.ApplyTo(printer);
    UseLandscape(printer);
}

} // namespace

bool CLoggerView::PrintPage(QPrinter* printer) {
    UseLandscape(*printer);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    m_nPrintWidth = page.width();
    m_nPrintHeight = page.height();
    QPainter painter;
    if (!painter.begin(printer)) return false;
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
    if (!PrintPage(&printer))
        GetPrompts().Error(this, GetMsgBoxText("59244", "The page could not be printed."));
}

void CLoggerView::OnFilePrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareChartPrinter(printer, m_printSetup);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintPage(p); });
    GetPrompts().RunDialog(&dialog);
}

void CLoggerView::OnFilePrintSetup() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareChartPrinter(printer, m_printSetup);
    QPageSetupDialog dialog(&printer, this);
    if (GetPrompts().RunDialog(&dialog) != QDialog::Accepted) return;
    m_printSetup.TakeFrom(printer);
}
