#include "display/LoggerView.h"

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/StatusBar.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/ChartRenderer.h"
#include "display/PagedChart.h"
#include "records/ChannelStatistics.h"
#include "records/LoggerDoc.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// A resize drag sends many size changes; the chart is redrawn once they
// pause for this long.
constexpr int kResizeSettleMs = 40;

} // namespace

CLoggerView::CLoggerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CLoggerView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    gInfo.m_nChartPage = 0;
    gInfo.m_bChartBusy = 0;
    gInfo.m_bSheetReadBusy = 0;
    gInfo.m_bExportDrawing = 0;
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(kResizeSettleMs);
    connect(&m_resizeTimer, &QTimer::timeout, this, [this] { PostRedrawRequest(REDRAW_FILE); });
}

void CLoggerView::DrawDiagram() {
    if (gInfo.m_bDownloading == 1) {
        QDIAG << "DrawDiagram:"
              << "Downloading data!";
        return;
    }
    // A new picture (zoom, query, another file) makes the old read-out and
    // cursor line wrong: they go until the pointer moves again.
    ClearReadout();
    if (gInfo.LOGNUM == 0) {
        m_rcPlot = {};
        m_xMap = {};
        m_cache = QImage();
        update();
        return;
    }
    if (gInfo.m_bStatsPending) {
        // A file loaded through the document: the shown data is no longer
        // the connected logger's, so the link is closed properly first.
        // (The disconnect command itself is refused during real-time
        // sampling; the link is ended here whatever runs on it.)
        if (FrameServices* frame = Frame(); frame && frame->Connected()) frame->Disconnect();
        ComputeChannelStatistics();
        gInfo.m_bStatsPending = 0;
    }
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) {
        DrawDiagram_Final2();
        return;
    }
    if (m_cache.size() != size()) m_cache = QImage(size(), QImage::Format_RGB32);
    m_xMap = RenderChartImage(m_cache, TakeChartSnapshot(), size());
    m_rcPlot = m_xMap.plot;
    gInfo.m_bChartBusy = 0;
    gInfo.m_bResizePending = 0;
    update();
}

ChartXMap CLoggerView::DrawDiagramOn(QPainter& painter, const QRect& drawRect) const {
    if (gInfo.m_bDownloading == 1) {
        QDIAG << "DrawDiagram:"
              << "Downloading data!";
        return {};
    }
    if (gInfo.m_nLoggType != PROGRAM_MODE_PAGED)
        return DrawDiagram_Final(painter, TakeChartSnapshot(), drawRect, size());
    const PagedChartResult result =
        ::DrawDiagram_Final2(painter, TakePagedChartInput(m_pageShown, gInfo.m_nChartPage), drawRect, size());
    if (width() > 0 && height() > 0) {
        painter.save();
        painter.translate(drawRect.topLeft());
        painter.scale(double(drawRect.width()) / width(), double(drawRect.height()) / height());
        PaintStripWidgets(painter);
        painter.restore();
    }
    return result.map;
}

int CLoggerView::OnRedrawRequest(int, int lParam) {
    if (lParam == REDRAW_FILE) {
        DrawDiagram();
        SetTitle(gInfo.m_strFileName);
    } else if (lParam == REDRAW_REALTIME) {
        DrawDiagram();
        SetTitle(GetMsgBoxText("51201", "Realtime"));
    }
    return 1;
}

void CLoggerView::PostRedrawRequest(int lParam) {
    if (m_pendingRedraw.exchange(lParam) != 0) return;
    QMetaObject::invokeMethod(
        this, [this] { OnRedrawRequest(0, m_pendingRedraw.exchange(0)); }, Qt::QueuedConnection);
}

void CLoggerView::SetTitle(const QString& title) {
    if (FrameServices* frame = Frame(); frame && frame->Window() == window())
        frame->SetDocumentTitle(title);
    else
        window()->setWindowTitle(title);
}

void CLoggerView::paintEvent(QPaintEvent* event) {
    m_bPrinting = 0;
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    // Until the redraw after a resize, the old picture stays where it fits.
    if (!m_cache.isNull()) painter.drawImage(area.topLeft(), m_cache, area);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (m_bDragging && m_ptDragEnd != m_ptDragStart)
        painter.drawRect(QRect(m_ptDragStart, m_ptDragEnd).normalized());
    else if (m_ptCursorLine.x() > 0)
        painter.drawLine(m_ptCursorLine.x(), m_rcPlot.top, m_ptCursorLine.x(), m_rcPlot.bottom);
}

void CLoggerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Paints until then show the old picture; the redraw fits the new size.
    gInfo.m_bResizePending = 1;
    m_ptCursorLine = QPoint();
    m_resizeTimer.start();
}

void CLoggerView::SetPane(int pane, const QString& text) {
    if (pane < 0 || pane >= 19) return;
    m_readout[pane] = text;
    if (FrameServices* frame = Frame(); frame && frame->StatusBar())
        frame->StatusBar()->SetPaneText(pane, text);
}

void CLoggerView::ClearReadout() {
    m_ptCursorLine = QPoint();
    CFrameStatusBar* bar = Frame() ? Frame()->StatusBar() : nullptr;
    for (int pane = STATUS_PANE_CURSOR_TIME; pane < STATUS_PANE_CH1 + 16; ++pane) {
        if (m_readout[pane].isEmpty()) continue;
        // Real-time sampling writes the same panes: its values stay.
        if (bar && bar->PaneText(pane) == m_readout[pane]) bar->SetPaneText(pane, QString());
        m_readout[pane].clear();
    }
}

QString CLoggerView::ReadoutText(int pane) const {
    return pane >= 0 && pane < 19 ? m_readout[pane] : QString();
}
