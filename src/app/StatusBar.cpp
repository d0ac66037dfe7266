#include "app/StatusBar.h"

#include "app/ResourceIds.h"
#include "base/TextLookup.h"
#include "display/ChannelColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

const std::vector<CFrameStatusBar::PaneSpec>& CFrameStatusBar::Panes() {
    static const std::vector<PaneSpec> panes = {
        {ID_SEPARATOR, 10, true},
        {ID_INDICATOR_TIME, 12, false},
        {ID_INDICATOR_CURSOR_TIME, 150, false},
        {ID_INDICATOR_CH1, 87, false},
        {ID_INDICATOR_CH2, 87, false},
        {ID_INDICATOR_CH3, 87, false},
        {ID_INDICATOR_CH4, 87, false},
        {ID_INDICATOR_CH5, 87, false},
        {ID_INDICATOR_CH6, 87, false},
        {ID_INDICATOR_CH7, 87, false},
        {ID_INDICATOR_CH8, 87, false},
        {ID_INDICATOR_CH9, 87, false},
        {ID_INDICATOR_CH10, 87, false},
        {ID_INDICATOR_CH11, 87, false},
        {ID_INDICATOR_CH12, 87, false},
        {ID_INDICATOR_CH13, 87, false},
        {ID_INDICATOR_CH14, 87, false},
        {ID_INDICATOR_CH15, 87, false},
        {ID_INDICATOR_CH16, 87, false},
        {ID_INDICATOR_LOGO, 138, true},
    };
    return panes;
}

namespace {

// Holds the strip of panes. On a window narrower than the panes the strip
// keeps its width and is cut off at the right edge: panes never overlap and
// the window is never made as wide as all panes together.
class PaneClip : public QWidget {
  public:
    explicit PaneClip(QWidget* parent) : QWidget(parent), m_strip(new QWidget(this)) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    QWidget* Strip() const { return m_strip; }
    QSize sizeHint() const override { return {0, m_strip->sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, m_strip->minimumSizeHint().height()}; }
    // The strip fills the clip, or is as wide as its panes need.
    void Fit() {
        m_strip->setGeometry(0, 0, std::max(width(), m_strip->minimumSizeHint().width()), height());
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Fit();
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) Fit();
        return QWidget::event(e);
    }

  private:
    QWidget* m_strip;
};

} // namespace

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusbar_%1").arg(ID_STATUS_BAR));
    setSizeGripEnabled(false);
    auto* clip = new PaneClip(this);
    QWidget* strip = clip->Strip();
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto& panes = Panes();
    for (size_t i = 0; i < panes.size(); ++i) {
        auto* label = new QLabel(strip);
        label->setObjectName(QStringLiteral("status_%1").arg(panes[i].id));
        label->setMinimumWidth(panes[i].width);
        if (!panes[i].stretch) label->setFixedWidth(panes[i].width);
        label->setSizePolicy(panes[i].stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                             QSizePolicy::Preferred);
        // The time pane has no border; the others are sunken like indicators.
        label->setFrameStyle(panes[i].id == ID_INDICATOR_TIME ? QFrame::NoFrame
                                                              : (QFrame::Panel | QFrame::Sunken));
        label->setTextFormat(Qt::PlainText);
        const int ch = int(i) - STATUS_PANE_CH1;
        if (ch >= 0 && ch < 16) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, ChannelColor(ch));
            label->setPalette(pal);
        }
        layout->addWidget(label, panes[i].stretch ? 1 : 0);
        m_labels.push_back(label);
    }
    addWidget(clip, 1);
    m_clip = clip;
}

int CFrameStatusBar::TextWidth(const QLabel* pane, const QString& text) {
    const QMargins m = pane->contentsMargins();
    return pane->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * pane->frameWidth() + 6;
}

QLabel* CFrameStatusBar::Pane(int index) const {
    return index >= 0 && index < PaneCount() ? m_labels[size_t(index)] : nullptr;
}

void CFrameStatusBar::SetPaneText(int index, const QString& text) {
    QLabel* l = Pane(index);
    if (!l) return;
    l->setText(text);
    // Every pane grows to show its whole text, so no text is cut and none
    // reaches into the next pane; it never shrinks below its own width.
    const int needed = std::max(PaneWidth(index), TextWidth(l, text));
    if (Panes()[size_t(index)].stretch)
        l->setMinimumWidth(needed);
    else if (needed > l->minimumWidth())
        l->setFixedWidth(needed); // grows only: the panes do not jump as values change
    static_cast<PaneClip*>(m_clip)->Fit();
}

QString CFrameStatusBar::PaneText(int index) const {
    QLabel* l = Pane(index);
    return l ? l->text() : QString();
}

QColor CFrameStatusBar::PaneTextColor(int index) const {
    QLabel* l = Pane(index);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

int CFrameStatusBar::PaneWidth(int index) const {
    const auto& panes = Panes();
    return index >= 0 && index < int(panes.size()) ? panes[size_t(index)].width : 0;
}

QString BrandText(const QString& companyName, int language) {
    if (!companyName.isEmpty()) return companyName;
    if (language == 1) return GetMsgBoxText("30001", QStringLiteral("Quenda Data Logger Software"));
    if (language == 0) return QStringLiteral("Quenda 数据记录仪管理软件");
    return QStringLiteral("QUENDA DATA LOGGER SOFTWARE");
}

QString ReadyText(int language) {
    return language == 1 ? QStringLiteral("Ready") : QStringLiteral("准备就绪");
}
