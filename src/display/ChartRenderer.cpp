#include "display/ChartRenderer.h"

#include "display/ChannelColors.h"

#include "display/ChartCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPolygonF>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// The chart's face has no Linux copy. Latin text comes from a sans face
// first: in PDFs, lone digits set in the CJK face lose their text (a
// search or copy finds "channels" instead of "3 channels"). Chinese text
// falls back to the CJK faces.
const QStringList& ChartFamilies() {
    static const QStringList families{"Liberation Sans", "Noto Sans CJK SC", "WenQuanYi Zen Hei",
                                      "DejaVu Sans"};
    return families;
}

// Line height of the chart face per pixel of em size.
double LinePerEm() {
    static const double ratio = [] {
        QFont font;
        font.setFamilies(ChartFamilies());
        font.setPixelSize(1000);
        QFontMetricsF metrics(font);
        double line = metrics.ascent() + metrics.descent();
        return line > 0 ? line / 1000 : 1.0;
    }();
    return ratio;
}

// The last picture drawn into an image, with everything it was drawn
// from: a redraw of the same table, snapshot and size is this picture.
struct KeptPicture {
    bool valid = false;
    ChartSnapshot snapshot;
    QSize client;
    uint64_t table = 0;      // generation of the table's summaries
    std::vector<char> times; // the record times of the snapshot
    QImage image;
    ChartXMap result;

    bool Fits(const QImage& target, const ChartSnapshot& s, const QSize& clientSize,
              uint64_t generation) const {
        return valid && table == generation && client == clientSize && image.size() == target.size() &&
               image.format() == target.format() && snapshot == s &&
               times.size() == size_t(s.logCount) * sizeof s.logTime[0] &&
               std::memcmp(times.data(), s.logTime, times.size()) == 0;
    }
};

std::mutex g_keptMutex;
KeptPicture g_kept;

} // namespace

QColor CurveColor(int slot) {
    if (slot < 0 || slot >= CHANNEL_COLOR_COUNT) return QColor(0, 0, 0, 255);
    QColor color = ChannelColor(slot);
    color.setAlpha(192);
    return color;
}

ChartCanvas::ChartCanvas(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                         const QSize& clientSize)
    : p(painter), s(snapshot), left(drawRect.left()), top(drawRect.top()), W(drawRect.width()),
      H(drawRect.height()), sx(clientSize.width() > 0 ? W / clientSize.width() : 1.0),
      sy(clientSize.height() > 0 ? H / clientSize.height() : 1.0),
      pixels(drawRect.left(), drawRect.top(), drawRect.width(), drawRect.height()) {}

QFont ChartCanvas::Font(double cellHeight) const {
    QFont font;
    font.setFamilies(ChartFamilies());
    font.setWeight(QFont::Normal);
    font.setPixelSize(std::max(1, int(std::lround(cellHeight / LinePerEm()))));
    return font;
}

void ChartCanvas::SetFont(const QFont& font) {
    p.setFont(font);
}

void ChartCanvas::Text(const QRectF& box, int align, const QString& text) {
    p.setPen(Qt::black);
    p.drawText(box, align, text);
}

void ChartCanvas::Fill(const QRectF& box, const QColor& color) {
    p.fillRect(box, color);
}

void ChartCanvas::Line(double x1, double y1, double x2, double y2, const QColor& color, double width) {
    // A thin line along an axis is a one-pixel rectangle: filled as a span
    // it costs a fraction of a stroked line. The pixels are the ones the
    // stroke would cover.
    if (width <= 1 && (x1 == x2 || y1 == y2)) {
        const int left = int(std::floor(std::min(x1, x2))), top = int(std::floor(std::min(y1, y2)));
        const int right = int(std::floor(std::max(x1, x2))), bottom = int(std::floor(std::max(y1, y2)));
        p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
        return;
    }
    p.setPen(QPen(color, width));
    p.drawLine(QLineF(x1, y1, x2, y2));
}

void ChartCanvas::ArrowUp(double x, double y) {
    const QPolygonF head{{x, y}, {x - 6 * sx, y + 10 * sy}, {x + 6 * sx, y + 10 * sy}};
    p.setPen(Qt::NoPen);
    p.setBrush(ChartColors::kAxis);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void ChartCanvas::ArrowRight(double x, double y) {
    const QPolygonF head{{x, y}, {x - 10 * sx, y - 5 * sy}, {x - 10 * sx, y + 5 * sy}};
    p.setPen(Qt::NoPen);
    p.setBrush(ChartColors::kAxis);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void ChartCanvas::PaintCurve(int slot, const std::vector<QLine>& lines, double width) {
    if (lines.empty()) return;
    const int wholeWidth = std::max(1, int(width));
    if (raster.bits && wholeWidth == std::max(1.0, width)) {
        RasterLines(raster, lines.data(), lines.size(), CurveColor(slot).rgba(), wholeWidth);
        return;
    }
    p.setPen(QPen(CurveColor(slot), width, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(lines.data(), int(lines.size()));
}

ChartXMap DrawDiagram_Final(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                            const QSize& clientSize) {
    return DrawChart(painter, snapshot, drawRect, clientSize, RasterTarget());
}

ChartXMap DrawChart(QPainter& painter, const ChartSnapshot& snapshot, const QRect& drawRect,
                    const QSize& clientSize, const RasterTarget& raster,
                    std::shared_ptr<const CurveSummaries> summaries) {
    if (snapshot.logCount < 1 || drawRect.isEmpty()) return {};
    painter.save();
    // The layout is given in whole pixels; smoothing would blur it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(drawRect, Qt::white);

    ChartCanvas canvas(painter, snapshot, drawRect, clientSize);
    canvas.raster = raster;
    canvas.summaries = std::move(summaries);
    DrawChartHeader(canvas);
    canvas.P = QRectF(QPointF(canvas.left, canvas.headerBottom + 1),
                      QPointF(canvas.left + canvas.W, canvas.top + canvas.H));
    switch (snapshot.diagramMode) {
    case 3:
        DrawBandPlot(canvas);
        break;
    case 4:
        DrawStripPlot(canvas);
        break;
    case 5:
        DrawCombinedPlot(canvas);
        break;
    default:
        break;
    }
    painter.restore();
    return canvas.result;
}

ChartXMap RenderChartImage(QImage& image, const ChartSnapshot& snapshot, const QSize& clientSize) {
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    // The table is compared with the summaries' copy once; equal inputs
    // give the kept picture, shared, not drawn again.
    std::shared_ptr<const CurveSummaries> summaries;
    if (direct && !image.isNull() && snapshot.logCount >= 1 && CurveSummariesEnabled()) {
        summaries = SummariesOf(snapshot.logData, snapshot.logCount, snapshot.chNum);
        std::lock_guard<std::mutex> lock(g_keptMutex);
        if (g_kept.Fits(image, snapshot, clientSize, summaries->Generation())) {
            image = g_kept.image;
            return g_kept.result;
        }
    }
    // Every pixel is drawn anew: an image shared with a kept picture gets
    // memory of its own without a copy.
    if (!image.isNull() && !image.isDetached()) image = QImage(image.size(), image.format());
    ChartXMap result;
    RasterTarget raster;
    if (direct) {
        raster.bits = reinterpret_cast<uint32_t*>(image.bits());
        raster.stride = int(image.bytesPerLine() / 4);
        raster.width = image.width();
        raster.height = image.height();
    }
    auto paint = [&] {
        // A drawing with records paints every pixel, white first.
        if (snapshot.logCount < 1) image.fill(Qt::white);
        QPainter painter(&image);
        result = DrawChart(painter, snapshot, image.rect(), clientSize, raster, summaries);
    };
    PaintOnPoolThread(paint);
    if (summaries) {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        g_kept.valid = true;
        g_kept.snapshot = snapshot;
        g_kept.client = clientSize;
        g_kept.table = summaries->Generation();
        const auto* times = reinterpret_cast<const char*>(snapshot.logTime);
        g_kept.times.assign(times, times + size_t(snapshot.logCount) * sizeof snapshot.logTime[0]);
        g_kept.image = image;
        g_kept.result = result;
    }
    return result;
}

void PaintOnPoolThread(const std::function<void()>& paint) {
    // Qt splits the blending of long translucent spans across its global
    // thread pool unless the painting already runs on one of its threads.
    // For a chart of many thin lines the hand-overs cost ten times the
    // painting, so the image is painted on a pool thread while this one
    // waits.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    QSemaphore done;
    pool->reserveThread();
    pool->startOnReservedThread([&] {
        paint();
        done.release();
    });
    done.acquire();
}
