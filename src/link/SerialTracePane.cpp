#include "link/SerialTracePane.h"

#include "base/GlobalInfo.h"
#include "display/LineColorListCtrl.h"
#include "link/TraceRows.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTraceListId = 255;

// Colours as the Windows COLORREF values the program has always used (BGR).
constexpr quint32 kReadText = 0xFFFFFF;
constexpr quint32 kReadBack = 0xE79A15;
constexpr quint32 kWriteText = 0x000000;
constexpr quint32 kWriteBack = 0x5CB2FF;

QColor FromColorRef(quint32 c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The list is emptied before a frame once it holds more than the maximum,
// so it never holds more than the maximum, one row, and one whole frame (a
// reply frame is the longest).
constexpr int kTraceCapacity =
    TRACE_MAX_ROWS + 1 + (REPLY_FRAME_CAPACITY + TRACE_BYTES_PER_ROW - 1) / TRACE_BYTES_PER_ROW;

QStringList TraceTitles() {
    const auto& titles = SerialTraceTitles();
    return QStringList(titles.begin(), titles.end());
}

} // namespace

CSerialTracePane::CSerialTracePane(QWidget* parent)
    : QWidget(parent), m_wndTraceList(new CLineColorListCtrl(TraceTitles(), kTraceCapacity, this)) {
    m_wndTraceList->setObjectName(QStringLiteral("traceList%1").arg(kTraceListId));
    for (int c = 0; c < TRACE_COLUMNS; ++c)
        m_wndTraceList->setColumnWidth(c, SerialTraceColumnWidth(c));
    m_wndTraceList->horizontalHeader()->setSectionsClickable(false);
    m_wndTraceList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_wndTraceList->verticalHeader()->hide();
    m_wndTraceList->setShowGrid(true);
    m_wndTraceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_wndTraceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wndTraceList->setSortingEnabled(false);
    m_wndTraceList->setWordWrap(false);
    // Frames flow while the user edits settings in other panes: never take
    // the keyboard focus from them.
    m_wndTraceList->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndTraceList);
}

void CSerialTracePane::ClearTrace() {
    m_wndTraceList->DeleteAllItems();
    m_nTraceRows = 0;
}

void CSerialTracePane::AddTrace(bool read, int length) {
    if (m_nTraceRows > TRACE_MAX_ROWS) ClearTrace();
    const uint8_t* bytes = read ? gInfo.m_rxFrame : gInfo.m_txFrame;
    const int most = read ? int(sizeof gInfo.m_rxFrame) : int(sizeof gInfo.m_txFrame);
    const int n = std::clamp(read ? length : gInfo.m_txLen, 0, most);
    std::vector<QStringList> rows;
    for (const TraceRow& row : BuildTraceRows(read, bytes, n, QTime::currentTime()))
        rows.emplace_back(row.begin(), row.end());
    // The frame's rows go in as one insertion.
    m_wndTraceList->AppendRows(
        rows, {FromColorRef(read ? kReadText : kWriteText), FromColorRef(read ? kReadBack : kWriteBack)});
    m_nTraceRows += int(rows.size());
}
