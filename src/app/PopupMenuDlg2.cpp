#include "app/PopupMenuDlg2.h"

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

struct ButtonSpec {
    int control;
    const char* key;
    const char* text;
};

const ButtonSpec kButtons[] = {
    {POPUP_TITLE, "33130", "[   Record Operation   ]"}, {RECORD_BTN_START, "33131", "Start record"},
    {RECORD_BTN_STANDBY, "33132", "Standby"},           {RECORD_BTN_STOP, "33133", "stop"},
    {RECORD_BTN_RESET, "33134", "Factory data reset"},
};

const int kRows[] = {10, 39, 65, 91, 117};
constexpr int kRealtimeState = 4; // m_opState

} // namespace

CPopupMenuDlg2::CPopupMenuDlg2() : QFrame(nullptr) {
    setObjectName(QStringLiteral("CPopupMenuDlg2"));
    hide();
    for (const ButtonSpec& spec : kButtons) {
        auto* button = new QPushButton(this);
        SetControlId(button, spec.control);
        button->setFocusPolicy(Qt::NoFocus);
        const int control = spec.control;
        connect(button, &QPushButton::clicked, this, [this, control] { OnButton(control); });
        m_buttons[control] = button;
    }
    // The title shows on the red brush.
    m_buttons[POPUP_TITLE]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); color: white; border: none; }"));
}

void CPopupMenuDlg2::Create(QWidget* pane) {
    setParent(pane);
    hide();
    OnInitDialog();
}

QPushButton* CPopupMenuDlg2::Button(int control) const {
    auto it = m_buttons.find(control);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CPopupMenuDlg2::OnInitDialog() {
    for (const ButtonSpec& spec : kButtons)
        m_buttons[spec.control]->setText(GetMsgBoxText(spec.key, QString::fromUtf8(spec.text)));
    // Nothing can be pressed until the opening pane has set the states for
    // the connected logger.
    for (int control = RECORD_BTN_START; control <= RECORD_BTN_RESET; ++control)
        m_buttons[control]->setEnabled(false);

    const float scale = gInfo.m_fScale;
    m_font = QFont();
    m_font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("WenQuanYi Zen Hei")});
    m_font.setPointSizeF(scale > 1.25f ? (gInfo.m_nLanguage == 1 ? 8.0 : 7.5) : scale > 1.0f ? 9.0 : 10.0);
    const int height = scale > 1.25f ? 27 : 24;
    int row = 0;
    for (const ButtonSpec& spec : kButtons) {
        m_buttons[spec.control]->setGeometry(10, kRows[row++], 238, height);
        m_buttons[spec.control]->setFont(m_font);
    }
    setGeometry(2, 218, 330, kRows[4] + height + 10);
}

void CPopupMenuDlg2::OnButton(int control) {
    if (control == POPUP_TITLE) return;
    HideRecordPopups();
    FrameServices* frame = Frame();
    switch (control) {
    case RECORD_BTN_START:
        gInfo.m_nRecordCommand = 1;
        if (frame) frame->SendStateCommand(1);
        break;
    case RECORD_BTN_STANDBY:
        gInfo.m_nRecordCommand = 2;
        if (frame) {
            if (gInfo.m_bRealtime) frame->StopRealtimeTimer();
            if (gInfo.m_opState == kRealtimeState && gInfo.LOGNUM > 0) frame->SaveLogsToFile();
            frame->SendStateCommand(2);
        }
        gInfo.m_bRealtime = 0;
        break;
    case RECORD_BTN_STOP:
        gInfo.m_nRecordCommand = 3;
        if (frame) frame->SendStateCommand(3);
        break;
    case RECORD_BTN_RESET:
        gInfo.m_nRecordCommand = 4;
        if (frame) frame->Reset();
        break;
    default:
        break;
    }
}

void CPopupMenuDlg2::OnPointerLeft(const QPoint& globalPos) {
    if (rect().contains(mapFromGlobal(globalPos))) return;
    ClosePopupsByMouse(false, true);
}

void CPopupMenuDlg2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(255, 0, 0));
    for (int control : {POPUP_TITLE, RECORD_BTN_START})
        p.drawRect(m_buttons[control]->geometry().adjusted(-2, -2, 1, 1));
}

void CPopupMenuDlg2::leaveEvent(QEvent* event) {
    OnPointerLeft(QCursor::pos());
    QFrame::leaveEvent(event);
}

void CPopupMenuDlg2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) HideRecordPopups();
    QFrame::mouseReleaseEvent(event);
}
