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

// One statistic of every channel: "21.50(oC)/45.3(%RH)".
QString StatisticLine(const float* values, int channels) {
    QString line;
    for (int c = 0; c < channels; ++c) {
        line += FormatDecimalsValue(values[c], gInfo.CHDECIMAL[c]);
        line += QLatin1Char('(') + gInfo.CHUNIT[c] + QLatin1Char(')');
        if (c + 1 < channels) line += QLatin1Char('/');
    }
    return line;
}

class TablePainter {
  public:
    TablePainter(QPainter& painter, int channels) : m_painter(painter) {
        const PdfColumnWidths w = PdfColumnPercents(channels);
        std::vector<double> percents = {double(w.number), double(w.time)};
        for (int c = 0; c < channels; ++c)
            percents.push_back(w.channel);
        // Eight and more channels ask for more than the whole width: every
        // column shrinks alike.
        double total = 0;
        for (double p : percents)
            total += p;
        const double scale = total > 100 ? 100 / total : 1;
        double x = kTableLeft;
        m_edges.push_back(x);
        for (double p : percents) {
            x += (kTableRight - kTableLeft) * p / 100 * scale;
            m_edges.push_back(x);
        }
    }

    // Draws the row at top (painter coordinates) with its cell borders.
    void Row(double top, const QStringList& cells, const QFont& font) {
        const QFontMetricsF metrics(font);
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

void DrawInformationBlock(QPainter& p, const PdfReportLabels& labels, uint32_t records, int channels) {
    p.setFont(ReportFont(22, true));
    char name[24];
    std::copy(gInfo.m_deviceName, gInfo.m_deviceName + 24, name);
    p.drawText(QPointF(237, Y(792)), DecodeFixedField(name, 24));
    p.setFont(ReportFont(12, false));
    p.drawText(QPointF(55, Y(772)), labels.loggerInfo);
    p.drawRect(QRectF(50, Y(677 + 90), 495, 90));

    p.setFont(ReportFont(10, false));
    const auto pair = [&p](double x, double y, const QString& label, const QString& value) {
        p.drawText(QPointF(x, Y(y)), label);
        p.drawText(QPointF(x + 95, Y(y)), value);
    };
    pair(55, 757, labels.serial, DecodeFixedField(gInfo.m_deviceSN, 10));
    pair(55, 742, labels.beginTime, records ? StampText(gInfo.LOGTIME[0]) : QString());
    pair(312, 742, labels.endTime, records ? StampText(gInfo.LOGTIME[records - 1]) : QString());
    pair(55, 727, labels.points, QString::number(records));
    pair(55, 712, labels.min, StatisticLine(gInfo.CHMIN, channels));
    pair(55, 697, labels.max, StatisticLine(gInfo.CHMAX, channels));
    pair(55, 682, labels.mean, StatisticLine(gInfo.CHAVG, channels));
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

int PdfRowsOnFirstPage() {
    return int((kFirstTableTop - kTableBottom) / kRowHeight);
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
    DrawInformationBlock(p, labels, records, channels);

    TablePainter table(p, channels);
    const QFont bold = ReportFont(10, true);
    const QFont regular = ReportFont(10, false);
    const QStringList header = HeaderCells(labels, channels);

    uint32_t next = 0;
    bool first = true;
    do {
        if (!first) writer.newPage();
        const double top = Y(first ? kFirstTableTop : kLaterTableTop);
        const int room = (first ? PdfRowsOnFirstPage() : PdfRowsOnLaterPage()) - 1;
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
