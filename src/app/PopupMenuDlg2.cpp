/*
 * Shows a title and four buttons that send record commands to the logger through the frame.
 * OnInitDialog sets texts and places and leaves the four buttons disabled until the opener enables
 * them. A press hides the popups, notes the command in gInfo.m_nRecordCommand and then calls the
 * frame. That number is what RecordPopupStates later uses to choose the buttons.
 */
#include "app/PopupMenuDlg2.h"

#include "app/FrameServices.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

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

// Top edges by index in kButtons, so both tables must keep the same length and order.
const int kRows[] = {10, 39, 65, 91, 117};
constexpr int kRealtimeState = 4; // m_opState

} // namespace

CPopupMenuDlg2::CPopupMenuDlg2() : CPopupMenuFrame(QStringLiteral("CPopupMenuDlg2")) {
    for (const ButtonSpec& spec : kButtons)
        AddButton(spec.control, new QPushButton(this));
    // The title shows on the red brush.
    m_buttons[POPUP_TITLE]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); color: white; border: none; }"));
}

// The loop that disables the buttons counts on the record control ids being consecutive, 1000 to
// 1003. The title stays enabled, but OnButton ignores it.
void CPopupMenuDlg2::OnInitDialog() {
    for (const ButtonSpec& spec : kButtons)
        m_buttons[spec.control]->setText(GetMsgBoxText(spec.key, QString::fromUtf8(spec.text)));
    // Nothing can be pressed until the opening pane has set the states for
    // the connected logger.
    for (int control = RECORD_BTN_START; control <= RECORD_BTN_RESET; ++control)
        m_buttons[control]->setEnabled(false);

    const float scale = gInfo.m_fScale;
    // Uses the scale held in gInfo and does not measure the screen itself.
    m_font = LabelFont(scale > 1.25f ? (gInfo.m_nLanguage == 1 ? 8.0 : 7.5) : scale > 1.0f ? 9.0 : 10.0);
    const int height = scale > 1.25f ? 27 : 24;
    int row = 0;
    for (const ButtonSpec& spec : kButtons) {
        m_buttons[spec.control]->setGeometry(10, kRows[row++], 238, height);
        m_buttons[spec.control]->setFont(m_font);
    }
    // The height ends 10 pixels below the last button: 117 + 27 + 10 = 154 above a scale of 1.25,
    // otherwise 117 + 24 + 10 = 151.
    setGeometry(2, 218, 330, kRows[4] + height + 10);
}

void CPopupMenuDlg2::OnButton(int control) {
    if (control == POPUP_TITLE) return;
    HideRecordPopups();
    FrameServices* frame = Frame();
    switch (control) {
    case RECORD_BTN_START:
        // The command is noted even when there is no frame to send it.
        gInfo.m_nRecordCommand = 1;
        if (frame) frame->SendStateCommand(1);
        break;
    case RECORD_BTN_STANDBY:
        gInfo.m_nRecordCommand = 2;
        if (frame) {
            // Realtime work is wound up before the state command goes out: the timer stops first,
            // then the records are saved, provided the logger is in the realtime state and there
            // are any.
            if (gInfo.m_bRealtime) frame->StopRealtimeTimer();
            if (gInfo.m_opState == kRealtimeState && gInfo.LOGNUM > 0) frame->SaveLogsToFile();
            frame->SendStateCommand(2);
        }
        // Cleared last, because the test above still needs the old value.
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

void CPopupMenuDlg2::HideOwnKind() {
    HideRecordPopups();
}

void CPopupMenuDlg2::CloseByPointer() {
    ClosePopupsByMouse(false, true);
}

void CPopupMenuDlg2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(255, 0, 0));
    // Outlines the title and the start button with a gap of one pixel. A button covering x 10 to
    // 247 gets its lines at 8 and 249, since drawRect draws its right edge one pixel beyond the
    // rectangle's width.
    for (int control : {POPUP_TITLE, RECORD_BTN_START})
        p.drawRect(m_buttons[control]->geometry().adjusted(-2, -2, 1, 1));
}
