#pragma once
// The printer and page (size, margins) chosen with File > Print Setup,
// kept for the run and given to every print and print preview after it.
// The page is always printed landscape, whatever orientation was chosen.

#include <QPageLayout>
#include <QString>

class QPrinter;

class PrintSetup {
  public:
    // Gives a new printer the chosen printer and page; before any choice
    // it stays as Qt makes it.
    void ApplyTo(QPrinter& printer) const;
    // Keeps what the page setup dialog left in the printer.
    void TakeFrom(const QPrinter& printer);
    bool Chosen() const { return m_chosen; }
    const QPageLayout& Layout() const { return m_layout; }

  private:
    bool m_chosen = false;
    QString m_printerName;
    QPageLayout m_layout;
};
