#include "display/PdfReport.h"

#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"
#include "records/ExportValue.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace {

// The page in points, y measured from the bottom edge as the layout is
// given; the painter's y runs from the top.
constexpr double kPageHeight = 841.8898;
constexpr double kTableLeft = 50, kTableRight = 545, kTableBottom = 50;
constexpr double kFirstTableTop = 670, kLaterTableTop = 800;
constexpr double kRowHeight = 14;
constexpr double kCellPadding = 3;
// The information frame: its top edge, the value column and the pitch of
// the lines a long statistic wraps into.
constexpr double kFrameTop = 767, kFrameLeft = 50, kFrameRight = 545;
constexpr double kValueX = 150;
constexpr double kWrapPitch = 12;
constexpr int kProgressEvery = 500;

double Y(double y) {
    return kPageHeight - y;
}

QFont ReportFont(double size, bool bold) {
    QFont font;
    // Latin text in a Latin font (the CJK font's shaping of digits beside
    // brackets leaves text that PDF readers cannot extract); Chinese names
    // and units from the CJK font, embedded like the other.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

QString StampText(const char t[14]) {
    return QString::asprintf("%c%c%c%c-%c%c-%c%c %c%c:%c%c:%c%c", t[0], t[1], t[2], t[3], t[4], t[5], t[6],
                             t[7], t[8], t[9], t[10], t[11], t[12], t[13]);
}

// One statistic of every channel, "21.50(oC)/45.3(%RH)", in pieces of one
// channel each (the slash stays with the piece before it).
QStringList StatisticPieces(const float* values, int channels) {
    QStringList pieces;
    for (int c = 0; c < channels; ++c) {
        QString piece = FormatDecimalsValue(values[c], gInfo.CHDECIMAL[c]);
        piece += QLatin1Char('(') + gInfo.CHUNIT[c] + QLatin1Char(')');
        if (c + 1 < channels) piece += QLatin1Char('/');
        pieces << piece;
    }
    return pieces;
}

// The pieces as lines no wider than width, broken between channels only.
QStringList WrapPieces(const QStringList& pieces, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines << line;
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

class TablePainter {
  public:
    TablePainter(QPainter& painter, const std::vector<double>& widths) : m_painter(painter) {
        double x = kTableLeft;
        m_edges.push_back(x);
        for (double w : widths) {
            x += w;
            m_edges.push_back(x);
        }
    }

    // Draws the row at top (painter coordinates) with its cell borders.
    void Row(double top, const QStringList& cells, const QFont& font) {
        const QFontMetricsF metrics(font, m_painter.device());
        m_painter.setFont(font);
        for (int i = 0; i < cells.size() && i + 1 < int(m_edges.size()); ++i) {
            const QRectF cell(m_edges[i], top, m_edges[i + 1] - m_edges[i], kRowHeight);
            const double room = cell.width() - 2 * kCellPadding;
            const double width = metrics.horizontalAdvance(cells[i]);
            const QRectF text = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
            if (width > room && room > 0) {
                // The text is made smaller until it fits its cell.
                QFont smaller = font;
                smaller.setPointSizeF(font.pointSizeF() * room / width);
                m_painter.setFont(smaller);
                m_painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
                m_painter.setFont(font);
            } else {
                m_painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
            }
        }
    }

    // The grid of rows rows from top.
    void Grid(double top, int rows) {
        const double bottom = top + rows * kRowHeight;
        for (int r = 0; r <= rows; ++r)
            m_painter.drawLine(QPointF(m_edges.front(), top + r * kRowHeight),
                               QPointF(m_edges.back(), top + r * kRowHeight));
        for (double x : m_edges)
            m_painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }

  private:
    QPainter& m_painter;
    std::vector<double> m_edges;
};

// Draws the title and the information frame; returns the frame's bottom
// edge (y from the page's bottom). Statistics too long for one line wrap
// between channels and the frame grows to hold them.
double DrawInformationBlock(QPainter& p, const PdfReportLabels& labels, uint32_t records, int channels) {
    p.setFont(ReportFont(22, true));
    char name[24];
    std::copy(gInfo.m_deviceName, gInfo.m_deviceName + 24, name);
    p.drawText(QPointF(237, Y(792)), DecodeFixedField(name, 24));
    p.setFont(ReportFont(12, false));
    p.drawText(QPointF(55, Y(772)), labels.loggerInfo);

    const QFont font = ReportFont(10, false);
    p.setFont(font);
    const auto pair = [&p](double x, double y, const QString& label, const QString& value) {
        p.drawText(QPointF(x, Y(y)), label);
        p.drawText(QPointF(x + 95, Y(y)), value);
    };
    pair(55, 757, labels.serial, DecodeFixedField(gInfo.m_deviceSN, 10));
    pair(55, 742, labels.beginTime, records ? StampText(gInfo.LOGTIME[0]) : QString());
    pair(312, 742, labels.endTime, records ? StampText(gInfo.LOGTIME[records - 1]) : QString());
    pair(55, 727, labels.points, QString::number(records));

    const QFontMetricsF metrics(font, p.device());
    const double width = kFrameRight - kCellPadding - kValueX;
    double y = 712;
    double last = y;
    const std::pair<const QString*, const float*> statistics[] = {
        {&labels.min, gInfo.CHMIN}, {&labels.max, gInfo.CHMAX}, {&labels.mean, gInfo.CHAVG}};
    for (const auto& [label, values] : statistics) {
        p.drawText(QPointF(55, Y(y)), *label);
        const QStringList lines = WrapPieces(StatisticPieces(values, channels), metrics, width);
        for (int i = 0; i < lines.size(); ++i) {
            last = y - i * kWrapPitch;
            p.drawText(QPointF(kValueX, Y(last)), lines[i]);
        }
        y = last - 15;
    }
    const double bottom = last - 5;
    p.drawRect(QRectF(kFrameLeft, Y(kFrameTop), kFrameRight - kFrameLeft, kFrameTop - bottom));
    return bottom;
}

// Column widths in points. The number and time columns get the width their
// texts need where the table's percentages would cut them, or where those
// ask for more than the whole width (8 and more channels); the channels
// then share the rest alike.
std::vector<double> ColumnWidths(QPaintDevice* device, const PdfReportLabels& labels, uint32_t records,
                                 int channels) {
    const double total = kTableRight - kTableLeft;
    const PdfColumnWidths w = PdfColumnPercents(channels);
    const QFontMetricsF regular(ReportFont(10, false), device), bold(ReportFont(10, true), device);
    const auto need = [&](const QString& header, const QString& widest) {
        return std::max(bold.horizontalAdvance(header), regular.horizontalAdvance(widest)) +
               2 * kCellPadding + 1;
    };
    const double numberNeed = need(labels.sn, QString::number(std::max<uint32_t>(records, 1)));
    const double timeNeed = need(labels.time, QStringLiteral("0000-00-00 00:00:00"));
    double number = total * w.number / 100, time = total * w.time / 100, channel = total * w.channel / 100;
    const int columns = std::max(channels, 1);
    if (w.number + w.time + columns * w.channel > 100 || number < numberNeed || time < timeNeed) {
        number = std::max(numberNeed, std::min(number, total * 0.1));
        time = timeNeed;
        channel = std::max(0.0, total - number - time) / columns;
    }
    std::vector<double> widths = {number, time};
    for (int c = 0; c < channels; ++c)
        widths.push_back(channel);
    return widths;
}

QStringList HeaderCells(const PdfReportLabels& labels, int channels) {
    QStringList cells = {labels.sn, labels.time};
    const bool named = gInfo.CHNUM == 8 || gInfo.m_deviceType == 39;
    for (int c = 0; c < channels; ++c)
        cells << (named ? gInfo.CHNAME[c] + QLatin1Char('-') + gInfo.CHTITLE[c] : gInfo.CHTITLE[c]);
    return cells;
}

QStringList RecordCells(uint32_t k, int channels) {
    QStringList cells;
    cells.reserve(2 + channels);
    cells << QString::number(k + 1) << StampText(gInfo.LOGTIME[k]);
    for (int c = 0; c < channels; ++c)
        cells << FormatDecimalsValue(gInfo.LOGDATA[k][c], gInfo.CHDECIMAL[c]);
    return cells;
}

} // namespace

PdfReportLabels LookUpPdfReportLabels() {
    PdfReportLabels l;
    l.loggerInfo = GetMsgBoxText("51041", l.loggerInfo);
    l.serial = GetMsgBoxText("51042", l.serial);
    l.beginTime = GetMsgBoxText("51043", l.beginTime);
    l.endTime = GetMsgBoxText("51044", l.endTime);
    l.points = GetMsgBoxText("51045", l.points);
    l.min = GetMsgBoxText("51046", l.min);
    l.max = GetMsgBoxText("51047", l.max);
    l.mean = GetMsgBoxText("51048", l.mean);
    l.sn = GetMsgBoxText("51036", l.sn);
    l.time = GetMsgBoxText("51035", l.time);
    return l;
}

PdfColumnWidths PdfColumnPercents(int channels) {
    switch (channels) {
    case 0:
        return {30, 40, 30};
    case 2:
        return {15, 25, 20};
    case 3:
        return {15, 25, 15};
    case 4:
        return {15, 25, 12};
    case 5:
        return {15, 25, 10};
    case 6:
        return {10, 20, 10};
    case 7:
        return {8, 28, 8};
    default: // 1, and 8 or more
        return {20, 30, 25};
    }
}

int PdfRowsOnFirstPage(double tableTop) {
    return int((tableTop - kTableBottom) / kRowHeight);
}

int PdfRowsOnFirstPage() {
    return PdfRowsOnFirstPage(kFirstTableTop);
}

int PdfRowsOnLaterPage() {
    return int((kLaterTableTop - kTableBottom) / kRowHeight);
}

bool WritePdfReport(QIODevice* device, const PdfReportLabels& labels,
                    const std::function<void(int, int)>& progress) {
    QPdfWriter writer(device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setCreator(QStringLiteral("VIREO"));
    writer.setTitle(QStringLiteral("Data Logs"));
    writer.setResolution(72); // one unit is one point
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

    QPainter p;
    if (!p.begin(&writer)) return false;
    p.setPen(QPen(Qt::black, 0.5));

    const uint32_t records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    // The table starts below the frame as far as the frame's last line
    // ends below its first layout.
    const double frameBottom = DrawInformationBlock(p, labels, records, channels);
    const double firstTableTop = std::min(kFirstTableTop, frameBottom - 7);

    TablePainter table(p, ColumnWidths(&writer, labels, records, channels));
    const QFont bold = ReportFont(10, true);
    const QFont regular = ReportFont(10, false);
    const QStringList header = HeaderCells(labels, channels);

    uint32_t next = 0;
    bool first = true;
    do {
        if (!first) writer.newPage();
        const double top = Y(first ? firstTableTop : kLaterTableTop);
        const int room = (first ? PdfRowsOnFirstPage(firstTableTop) : PdfRowsOnLaterPage()) - 1;
        first = false;
        table.Row(top, header, bold);
        int rows = 0;
        for (; rows < room && next < records; ++rows, ++next) {
            table.Row(top + (rows + 1) * kRowHeight, RecordCells(next, channels), regular);
            if (progress && next % kProgressEvery == 0) progress(int(next), int(records));
        }
        table.Grid(top, rows + 1);
    } while (next < records);
    if (progress) progress(int(records), int(records));
    return p.end();
}
