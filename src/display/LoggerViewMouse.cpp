// Mouse handling of the chart view: cursor line and read-out, zoom drag,
// channel choice.

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/MsgDlg.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "app/ShowChannelDlg.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/ChannelChoice.h"
#include "display/ChartTexts.h"
#include "display/LoggerView.h"
#include "display/ZoomRecords.h"
#include "records/ChannelStatistics.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kRealtimeSampling = 4; // m_opState

} // namespace

// The position is in the view's own coordinates, rounded to whole pixels, the same space m_rcPlot
// and m_xMap are used in.
void CLoggerView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CLoggerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
    if (event->button() == Qt::RightButton) OnRButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CLoggerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
    if (event->button() == Qt::RightButton) OnRButtonUp(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void CLoggerView::OnMouseMove(QPoint point) {
    // Leaving the left panes for the chart closes their popup menus.
    CloseAllNavigationPopups();
    if (gInfo.LOGNUM == 0) return;
    // In realtime mode the line is dropped and the read-out panes are left alone.
    if (gInfo.m_bRealtime) {
        m_ptCursorLine = QPoint();
        setCursor(Qt::ArrowCursor);
        update();
        return;
    }
    // This test comes before the drag branch, so a drag that leaves the plot keeps its last end
    // point inside it.
    if (!InPlot(point)) {
        // An x of 0 means no line, so a repaint is asked for only when one has to vanish. update()
        // only queues the paint, which then finds the point already reset.
        if (m_ptCursorLine.x() > 0) update();
        m_ptCursorLine = QPoint();
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::CrossCursor);
    if (m_bDragging) {
        m_ptDragEnd = point;
        update();
        return;
    }
    m_ptCursorLine = point;
    update();
    ShowReadout(point.x());
}

// Needs at least one record, because the index found under x is read from LOGTIME and LOGDATA
// unchecked; OnMouseMove returns early on an empty table.
void CLoggerView::ShowReadout(int x) {
    const uint32_t count = gInfo.LOGNUM;
    const uint32_t pos = RecordUnderX(m_xMap, x, count, gInfo.LOGTIME);
    SetPane(STATUS_PANE_CURSOR_TIME, StampText(gInfo.LOGTIME[pos]));
    // Sixteen panes: a seventeenth channel has no place in the read-out.
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, 16));
    // Clears panes left over from a table with more channels: with CHNUM 4, offsets 4 to 15 show
    // dashes and 0 to 3 get values.
    for (int c = channels; c < 16; ++c)
        SetPane(STATUS_PANE_CH1 + c, QStringLiteral("---"));
    for (int c = 0; c < channels; ++c)
        SetPane(STATUS_PANE_CH1 + c,
                CursorValueText(gInfo.LOGDATA[pos][c], gInfo.CHDECIMAL[c], gInfo.CHUNIT[c]));
}

void CLoggerView::OnLButtonDown(QPoint point) {
    if (gInfo.m_bRealtime || gInfo.LOGNUM <= 1 || !InPlot(point) || gInfo.m_opState == kRealtimeSampling)
        return;
    setCursor(Qt::CrossCursor);
    m_bDragging = 1;
    // Equal ends mark a press without movement, which OnLButtonUp takes as a plain click and does
    // not zoom.
    m_ptDragStart = m_ptDragEnd = point;
    m_ptCursorLine = QPoint();
    update();
}

void CLoggerView::OnLButtonUp(QPoint point) {
    setCursor(gInfo.LOGNUM > 0 && InPlot(point) ? Qt::CrossCursor : Qt::ArrowCursor);
    // A release whose press did not start a drag ends here, with only the cursor shape set.
    if (!m_bDragging) return;
    m_bDragging = 0;
    if (m_ptDragEnd == m_ptDragStart) {
        update();
        return;
    }
    // Sorting the ends lets a drag run either way: from x 300 back to 120 gives x1 120 and x2 300.
    // The release point itself is not used, only the last move inside the plot.
    const int x1 = std::min(m_ptDragStart.x(), m_ptDragEnd.x());
    const int x2 = std::max(m_ptDragStart.x(), m_ptDragEnd.x());
    const RecordRange range = RecordsBetweenX(m_xMap, x1, x2, gInfo.LOGNUM, gInfo.LOGTIME);
    // With a frame the cut goes through it; otherwise the free function cuts the table directly.
    if (FrameServices* frame = Frame())
        frame->ZoomToRecords(range.first, range.last);
    else
        ZoomToRecords(range.first, range.last);
    m_ptCursorLine = QPoint();
    DrawDiagram();
}

void CLoggerView::OnRButtonDown(QPoint point) {
    if (gInfo.LOGNUM > 1 && InPlot(point)) setCursor(Qt::CrossCursor);
}

void CLoggerView::OnRButtonUp(QPoint point) {
    // DrawDiagram_Final2 and TurnPage hold this flag while they work, so a click arriving
    // meanwhile is dropped.
    if (gInfo.m_bChartBusy) return;
    if (gInfo.m_bRealtime || gInfo.LOGNUM == 0) {
        m_ptCursorLine = QPoint();
        update();
        return;
    }
    if (InPlot(point)) {
        setCursor(Qt::CrossCursor);
        // The paged chart takes the strip's choice now.
        if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) DrawDiagram_Final2();
        if (gInfo.LOGNUM >= gInfo.m_nLoadedMark) m_ptCursorLine = QPoint();
    } else {
        gInfo.m_bChartBusy = 0;
        // The channel dialog is offered only from four channels up.
        if (gInfo.CHNUM <= 3) return;
        ChooseChannels();
    }
    m_ptCursorLine = QPoint();
    update();
}

void CLoggerView::ChooseChannels() {
    CShowChannelDlg dlg(this);
    std::fill(std::begin(dlg.m_nShow), std::end(dlg.m_nShow), 0);
    // Cancelling leaves the shown channels, statistics and chart as they were.
    if (dlg.DoModal() != IDOK) return;
    if (!ApplyChannelChoice(dlg.m_nShow))
        GetPrompts().Message(this, GetMsgBoxText("54634", "The channels cannot be null."), QString(),
                             Prompts::Icon::None);
    ComputeChannelStatistics();
    DrawDiagram();
}
