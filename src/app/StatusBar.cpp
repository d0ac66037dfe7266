#include "app/StatusBar.h"

#include "app/ResourceIds.h"
#include "base/TextLookup.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

const QColor CHANNEL_COLORS[16] = {
    {255, 0, 0},   {86, 120, 15}, {120, 100, 0}, {0, 116, 0},    {255, 127, 0},  {191, 63, 255},
    {0, 255, 255}, {191, 0, 0},   {0, 137, 255}, {63, 191, 191}, {187, 124, 61}, {187, 194, 13},
    {63, 255, 63}, {255, 0, 255}, {255, 191, 0}, {94, 100, 180},
};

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

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusbar_%1").arg(ID_STATUS_BAR));
    setSizeGripEnabled(false);
    // The panes sit in one strip that is cut off on a narrow window instead
    // of making the window as wide as all panes together.
    auto* strip = new QWidget(this);
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(strip);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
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
            pal.setColor(QPalette::WindowText, CHANNEL_COLORS[ch]);
            label->setPalette(pal);
        }
        layout->addWidget(label, panes[i].stretch ? 1 : 0);
        m_labels.push_back(label);
    }
    addWidget(strip, 1);
}

QLabel* CFrameStatusBar::Pane(int index) const {
    return index >= 0 && index < PaneCount() ? m_labels[size_t(index)] : nullptr;
}

void CFrameStatusBar::SetPaneText(int index, const QString& text) {
    QLabel* l = Pane(index);
    if (!l) return;
    l->setText(text);
    // The brand pane stretches to show its whole text.
    if (index == STATUS_PANE_LOGO)
        l->setMinimumWidth(std::max(PaneWidth(index), l->fontMetrics().horizontalAdvance(text) + 8));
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
