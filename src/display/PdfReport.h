#pragma once
// The PDF export's report: an A4 PDF/A-1b document whose first page carries
// the logger's information block (serial, first and last time, number of
// points, min, max and mean of every channel) and then a table of all
// records that goes on over as many pages as needed, its header row
// repeated on every page.

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

struct PdfReportLabels {
    QString loggerInfo = QStringLiteral("Logger Info:");
    QString serial = QStringLiteral("LOGGER_SN:");
    QString beginTime = QStringLiteral("Begin Time:");
    QString endTime = QStringLiteral("End Time:");
    QString points = QStringLiteral("Number of Points:");
    QString min = QStringLiteral("Min:");
    QString max = QStringLiteral("Max:");
    QString mean = QStringLiteral("Mean:");
    QString sn = QStringLiteral("SN");
    QString time = QStringLiteral("Time");
};

// The labels through the text lookup.
PdfReportLabels LookUpPdfReportLabels();

// Column widths of the table in percent of its width (number, time, each
// channel) for a channel count. The report keeps them where they leave the
// number and time their room and add up to no more than the width.
struct PdfColumnWidths {
    int number;
    int time;
    int channel;
};
PdfColumnWidths PdfColumnPercents(int channels);

// Table rows that fit the first page's box and each later page's box
// (header row included). The first page's box begins below the information
// frame: with statistics on one line each at its usual top, lower when
// they wrap (tableTop in points from the page's bottom).
int PdfRowsOnFirstPage();
int PdfRowsOnFirstPage(double tableTop);
int PdfRowsOnLaterPage();

// Writes the report of the shared record table to device (open for
// writing). progress(done, total) is called now and then while the rows
// are laid out. False when the painter could not start on the device.
bool WritePdfReport(QIODevice* device, const PdfReportLabels& labels,
                    const std::function<void(int, int)>& progress = {});
