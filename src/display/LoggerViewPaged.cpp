// The chart view in program mode 1500: the paged chart, its channel strip
// and the page commands.

#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/ChartRenderer.h"
#include "display/LoggerView.h"
#include "display/PagedChart.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cstring>

void CLoggerView::DrawDiagram_Final2() {
    gInfo.m_bChartBusy = 1;
    if (gInfo.LOGNUM == 0) {
        m_rcPlot = {};
        m_xMap = {};
        m_cache = QImage();
        gInfo.m_bChartBusy = 0;
        update();
        return;
    }
    // The strip's last state chooses the curves of this drawing.
    if (m_stripAll) ReadChannelStrip();
    gInfo.m_nChartPage = ClampChartPage(gInfo.m_nChartPage, gInfo.m_nChartPages);
    const PagedChartInput in = TakePagedChartInput(m_pageShown, gInfo.m_nChartPage);
    if (m_cache.size() != size()) m_cache = QImage(size(), QImage::Format_RGB32);
    PagedChartResult result = RenderPagedChartImage(m_cache, in, size());
    m_xMap = result.map;
    m_rcPlot = m_xMap.plot;
    const QRectF& label = result.pageLabel;
    const bool rebuilt = !gInfo.m_bStripBuilt || int(m_stripBoxes.size()) != in.s.chNum;
    if (rebuilt) {
        CreateChannelStrip(true, label, in.s.chNum, result.labelsLeft);
        gInfo.m_bStripBuilt = 1;
        ReadChannelStrip();
    } else if (gInfo.m_bResizePending) {
        gInfo.m_bResizePending = 0;
        CreateChannelStrip(false, label, in.s.chNum, result.labelsLeft);
    }
    if (rebuilt) {
        // The first drawing after a load shows every channel of the page.
        result = RenderPagedChartImage(m_cache, TakePagedChartInput(m_pageShown, gInfo.m_nChartPage), size());
    }
    gInfo.m_bResizePending = 0;
    gInfo.m_bChartBusy = 0;
    update();
}

void CLoggerView::CreateChannelStrip(bool fixed, const QRectF& label, int channels, double labelsLeft) {
    // Boxes keep their ticks across a rebuild of the same strip.
    const bool keep = !fixed && int(m_stripBoxes.size()) == channels;
    for (QCheckBox* box : m_stripBoxes)
        delete box;
    m_stripBoxes.clear();
    delete m_stripAll;
    delete m_stripFocus;
    StripScale scale{1.0, 1.0};
    if (!fixed) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int area = screen ? screen->availableGeometry().width() : width();
        scale = StripScaleFor(area > 0 ? double(width()) / area : 1.0);
    }
    m_stripLayout =
        LayoutChannelStrip(fixed, label.x(), label.y(), label.width(), label.height(), channels, scale);
    const QString allText = GetMsgBoxText("54021", "All");
    QFont font({"Arial", "Liberation Sans"});
    font.setBold(true);
    // The text fits the row of its box, and the boxes end before the axis
    // labels: the font shrinks until the widest box fits. Where even the
    // smallest legible font leaves no room (a very narrow window), the text
    // stays whole.
    constexpr int kSmallestPixels = 7;
    const int left = m_stripLayout.all.left();
    // A few pixels of air: a glyph's ink may reach past its measured box.
    const int room = int(labelsLeft) - 5 - left;
    const QString widest = QStringLiteral("CH%1").arg(std::max(channels, 1));
    QCheckBox probe;
    // The tick box goes with the text's size, so narrow boxes keep their text.
    const auto look = [](int pixels) {
        return QStringLiteral(
                   "QCheckBox { spacing: 2px; } QCheckBox::indicator { width: %1px; height: %1px; }")
            .arg(pixels);
    };
    int pixels = std::max(kSmallestPixels, std::min(m_stripLayout.fontPixels, m_stripLayout.all.height()));
    for (;; --pixels) {
        font.setPixelSize(pixels);
        probe.setFont(font);
        probe.setStyleSheet(look(pixels));
        int need = 0;
        for (const QString& text : {allText, widest}) {
            probe.setText(text);
            need = std::max(need, probe.sizeHint().width());
        }
        if (need <= room || pixels <= kSmallestPixels) {
            const int width = need <= room ? std::min(std::max(m_stripLayout.all.width(), need), room) : need;
            m_stripLayout.fontPixels = pixels;
            m_stripLayout.all.setWidth(width);
            for (QRect& box : m_stripLayout.channels)
                box.setWidth(width);
            break;
        }
    }
    auto make = [&](const QString& text, const QRect& box, bool ticked) {
        auto* check = new QCheckBox(text, this);
        check->setFont(font);
        check->setStyleSheet(look(pixels));
        check->setGeometry(box);
        check->setChecked(ticked);
        check->show();
        return check;
    };
    m_stripAll = make(allText, m_stripLayout.all, true);
    m_stripAll->setObjectName(QStringLiteral("StripAll"));
    m_stripFocus = make(QString(), m_stripLayout.all, false);
    m_stripFocus->hide();
    for (int i = 0; i < channels; ++i) {
        QCheckBox* box = make(QString::asprintf("CH%d", i + 1), m_stripLayout.channels[size_t(i)],
                              keep ? gInfo.m_stripChecks[i] != 0 : true);
        box->setObjectName(QString::asprintf("StripCH%d", i + 1));
        m_stripBoxes.push_back(box);
    }
    // Ticking changes nothing until the next drawing; "All" sets every box
    // of a 16- or 8-channel strip.
    if (channels == 16 || channels == 8)
        connect(m_stripAll, &QCheckBox::toggled, this, &CLoggerView::OnChannelStripAll);
}

void CLoggerView::PaintStripWidgets(QPainter& painter) const {
    // The boxes as the screen shows them, over the chart: child windows are
    // not part of a drawing of the chart alone.
    std::vector<QCheckBox*> boxes = {m_stripAll};
    boxes.insert(boxes.end(), m_stripBoxes.begin(), m_stripBoxes.end());
    for (QCheckBox* box : boxes)
        if (box && box->isVisibleTo(this))
            box->render(&painter, box->pos(), QRegion(), QWidget::DrawChildren);
}

void CLoggerView::ReadChannelStrip() {
    if (m_stripBoxes.size() > 16) return;
    for (size_t i = 0; i < std::size(gInfo.m_stripChecks); ++i)
        gInfo.m_stripChecks[i] = i < m_stripBoxes.size() && m_stripBoxes[i]->isChecked() ? 1 : 0;
    ChannelPages pages;
    std::memcpy(pages.channels, gInfo.PAGECHANNELS, sizeof pages.channels);
    std::copy(std::begin(gInfo.PAGECHNUM), std::end(gInfo.PAGECHNUM), pages.count);
    m_pageShown = BuildPageShown(gInfo.m_stripChecks, int(m_stripBoxes.size()), pages, gInfo.m_nChartPages);
}

void CLoggerView::OnChannelStripAll(bool checked) {
    for (QCheckBox* box : m_stripBoxes)
        box->setChecked(checked);
}

void CLoggerView::TurnPage(int page) {
    gInfo.m_bChartBusy = 1;
    gInfo.m_nChartPage = page;
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) DrawDiagram_Final2();
    gInfo.m_bChartBusy = 0;
}

void CLoggerView::OnPageBack() {
    // Outside the paged chart a page number would change and nothing show.
    if (!PageBackOffered(CurrentPageTurnState())) return;
    TurnPage(PreviousChartPage(gInfo.m_nChartPage, gInfo.m_nChartPages));
}

void CLoggerView::OnPageNext() {
    if (!PageNextOffered(CurrentPageTurnState())) return;
    TurnPage(NextChartPage(ClampChartPage(gInfo.m_nChartPage, gInfo.m_nChartPages), gInfo.m_nChartPages));
}
