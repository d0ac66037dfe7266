#include "display/PrintSetup.h"

#include <QPrinter>

void PrintSetup::ApplyTo(QPrinter& printer) const {
    if (!m_chosen) return;
    // The printer first: choosing one resets the page to its default.
    if (!m_printerName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(m_printerName);
    printer.setPageLayout(m_layout);
}

void PrintSetup::TakeFrom(const QPrinter& printer) {
    m_chosen = true;
    m_printerName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    m_layout = printer.pageLayout();
}
