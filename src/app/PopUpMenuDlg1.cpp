/*
 * Builds the column of buttons from kButtons, which ties a control id to its text and to the frame
 * command it runs. The constructor makes the buttons, and OnInitDialog, called through Create,
 * fills in texts, states and places. A press first hides the Options popups, then runs the command
 * through the frame or starts one of the two switches. Each switch asks the user twice, writes the
 * choice to the system settings and restarts the program if wanted. Colours, language and scale
 * are shared with the rest of the program through gInfo.
 */
#include "app/PopUpMenuDlg1.h"

#include "app/CommandTable.h"
#include "app/FrameServices.h"
#include "app/LoggerApp.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// One button: key looks up the text and text is the fallback. A null key marks a button whose
// label depends on the current setting.
struct ButtonSpec {
    int control;
    const char* key;
    const char* text;
    int command; // run through the frame; 0: handled here or nothing
};

// In the order shown, top to bottom; the language button stays hidden.
const ButtonSpec kButtons[] = {
    {POPUP_TITLE, "33100", "[      Options      ]", ID_OPTIONS},
    {POPUP_BTN_K468VA, "33101", "K468VA Set", ID_CMD_K468VA},
    {POPUP_BTN_CO2, "33102", "K804 Calibration", ID_CO2DATA},
    {POPUP_BTN_GPRS, "33103", "GPRS Set", ID_GPRS_SETUP},
    {POPUP_BTN_GSM, "33104", "GSM Set", ID_GSM_ALARMSETUP},
    {POPUP_BTN_CF, "33105", "C/F Conversion", ID_OTHERS_CF},
    {POPUP_BTN_COM, "331041", "COM Set", ID_LOG_COMCONFIG},
    {POPUP_BTN_IMPORT, "33106", "Data import", ID_EXCEL_LEAD},
    {POPUP_BTN_SERIAL, "33107", "Serial debug", ID_SERIAL_TRACE},
    {POPUP_BTN_UI_STYLE, nullptr, nullptr, 0},
    {POPUP_BTN_LANGUAGE, nullptr, nullptr, 0},
};

// Top edge of each button by its index in kButtons, the first table for scales above 1.25 and the
// second for the others. The hidden language button has a row too, so a new entry in kButtons
// needs one in both tables.
const int kRowsLarge[] = {13, 38, 63, 91, 119, 144, 169, 194, 225, 253, 281};
const int kRowsSmall[] = {10, 32, 57, 82, 107, 132, 160, 188, 216, 244, 272};

// The label names the style a press would switch to, not the one in use.
QString UiStyleText(bool toNewUi) {
    return toNewUi ? GetMsgBoxText("33109", "Switch to new UI")
                   : GetMsgBoxText("33108", "Switch to Classic UI");
}

// The value "1" stands for English in use, so the button then offers Chinese.
QString LanguageText() {
    return gInfo.m_strLanguageText == "1" ? GetMsgBoxText("33111", "Switch to Chinese")
                                          : GetMsgBoxText("33110", "Switch to English");
}

// The scheme is a number from 0 to 2 and not a colour value. For other numbers *defined becomes
// false and the returned colour is invalid.
QColor SchemeBackground(int scheme, bool* defined) {
    *defined = true;
    switch (scheme) {
    case 0:
        return QColor(240, 243, 251);
    case 1:
        return QColor(33, 33, 33);
    case 2:
        return QColor(31, 41, 56);
    default:
        *defined = false;
        return QColor();
    }
}

// Closes the main window and starts the program again once it has closed.
void RestartAfterClose() {
    FrameServices* frame = Frame();
    if (!frame) return;
    RestartProgram();
    // The close is queued, so the click handler that led here returns before the window closes.
    // The frame is looked up again at that point because it may have gone in the meantime.
    QMetaObject::invokeMethod(
        frame->Window(),
        [] {
            if (FrameServices* f = Frame()) f->CloseWindow();
        },
        Qt::QueuedConnection);
}

} // namespace

CPopUpMenuDlg1::CPopUpMenuDlg1() : CPopupMenuFrame(QStringLiteral("CPopUpMenuDlg1")) {
    for (const ButtonSpec& spec : kButtons)
        AddButton(spec.control, new CPopupMenuButton(this));
    // A child hidden explicitly stays hidden when the popup itself is shown.
    m_buttons[POPUP_BTN_LANGUAGE]->hide();
}

void CPopUpMenuDlg1::OnInitDialog() {
    for (const ButtonSpec& spec : kButtons)
        if (spec.key) m_buttons[spec.control]->setText(GetMsgBoxText(spec.key, QString::fromUtf8(spec.text)));
    // A style below 1 is the classic one, so the button offers the new one.
    m_buttons[POPUP_BTN_UI_STYLE]->setText(UiStyleText(gInfo.m_nUIStyle < 1));
    m_buttons[POPUP_BTN_LANGUAGE]->setText(LanguageText());
    UpdateButtonStates();

    QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dots per inch give 1.0, 120 give 1.25 and 144 give 1.5. CPopupMenuDlg2 reads the stored
    // value for its own layout.
    gInfo.m_fScale = screen ? float(screen->logicalDotsPerInchX() / 96.0) : 1.0f;
    const bool large = gInfo.m_fScale > 1.25f;
    // The comparisons are strict: 1.25 still takes the middle values, 70 to 353, which make a
    // height of 283. A scale of 1.0 gives 80 to 360, a height of 280.
    const int top = large ? 75 : (gInfo.m_fScale > 1.0f ? 70 : 80);
    const int bottom = large ? 358 : (gInfo.m_fScale > 1.0f ? 353 : 360);
    setGeometry(1, top, 250, bottom - top);

    m_font = LabelFont(large ? (gInfo.m_nLanguage == 1 ? 8.0 : 7.5) : 10.0);
    int row = 0;
    for (const ButtonSpec& spec : kButtons) {
        QPushButton* button = m_buttons[spec.control];
        const int y = large ? kRowsLarge[row] : kRowsSmall[row];
        button->setGeometry(10, y, large ? 238 : 230, large ? 27 : 22);
        button->setFont(m_font);
        ++row;
    }
}

// A command button is enabled when the frame handles its command and the rules for the logger and
// data allow it. Without a frame, each of them is disabled.
void CPopUpMenuDlg1::UpdateButtonStates() {
    FrameServices* frame = Frame();
    const OptionsButtonStates states =
        OptionsPopupStates(CurrentOptionsConditions(frame && frame->Connected()));
    const bool fileListPane = gInfo.m_nCurrentPane == 0;
    // A button is only as usable as the command it runs.
    for (const ButtonSpec& spec : kButtons) {
        // The style and language buttons run no frame command, so their state is left alone.
        if (!spec.command) continue;
        const bool handled = frame && frame->Commands().Handled(spec.command);
        // Rules exist for controls 1000 to 1005. Others, such as COM Set (1009) or the title
        // (1076), depend on the command being handled; C/F Conversion (1004) must also have
        // enabled[4] set.
        const bool ruled = spec.control < POPUP_BTN_K468VA || spec.control > POPUP_BTN_IMPORT ||
                           states.Enabled(spec.control);
        m_buttons[spec.control]->setEnabled(handled && ruled);
        // OptionsMapKey gives nullptr for controls outside 1000 to 1005, which keeps them out of
        // the map.
        if (fileListPane && OptionsMapKey(spec.control))
            gInfo.m_popupBtnMap.Set(OptionsMapKey(spec.control), handled && ruled);
    }
}

void CPopUpMenuDlg1::OnButton(int control) {
    // Hiding comes first, so the popup does not stay open over the questions asked below.
    HideOptionsPopups();
    if (control == POPUP_BTN_UI_STYLE) {
        SwitchUIStyle();
        return;
    }
    if (control == POPUP_BTN_LANGUAGE) {
        SwitchLanguage();
        return;
    }
    FrameServices* frame = Frame();
    if (!frame) return;
    for (const ButtonSpec& spec : kButtons)
        if (spec.control == control && spec.command) frame->RunCommand(spec.command);
}

// The first question can stop the switch with nothing changed. The second decides just whether to
// restart now, so answering No there does not cancel the switch.
void CPopUpMenuDlg1::SwitchUIStyle() {
    const QString tips = GetMsgBoxText("54507", "Tips");
    if (!GetPrompts().YesNo(FrameWindow(),
                            GetMsgBoxText("54508", "Are you sure you want to perform UI switching?"), tips))
        return;
    const bool toNewUi = gInfo.m_nUIStyle < 1;
    // toNewUi is inverted because the label now has to offer the way back.
    m_buttons[POPUP_BTN_UI_STYLE]->setText(UiStyleText(!toNewUi));
    const QString question =
        toNewUi ? GetMsgBoxText("54505",
                                "Restart the software and switch to the new UI. Do you want to restart now?")
                : GetMsgBoxText("54506",
                                "Restart the software and switch to the classic UI. Do you want to restart "
                                "now ? ");
    const bool restart = GetPrompts().YesNo(FrameWindow(), question, tips);
    // Written whatever the answer was, and before the restart is set off, so that the choice is
    // already stored when the program starts again.
    WriteSysConfig("Quenda", "UIStyle", toNewUi ? "1" : "0");
    if (restart) RestartAfterClose();
}

void CPopUpMenuDlg1::SwitchLanguage() {
    const QString tips = GetMsgBoxText("54507", "Tips");
    if (!GetPrompts().YesNo(FrameWindow(),
                            GetMsgBoxText("54513", "Are you sure you want to switch languages?"), tips))
        return;
    // With "1" (English) in use the target is Chinese and "0" is written below; otherwise "1" is
    // written. As with the style, a No to the second question still stores the choice.
    const bool toChinese = gInfo.m_strLanguageText == "1";
    const QString question =
        toChinese
            ? GetMsgBoxText(
                  "54512",
                  "Restart the software and switch to the Chinese version. Do you want to restart now? ")
            : GetMsgBoxText(
                  "54511",
                  "Restart the software and switch to the English version. Do you want to restart now? ");
    const bool restart = GetPrompts().YesNo(FrameWindow(), question, tips);
    WriteSysConfig("SystemSet", "Language", toChinese ? "0" : "1");
    if (restart) RestartAfterClose();
}

void CPopUpMenuDlg1::HideOwnKind() {
    HideOptionsPopups();
}

void CPopUpMenuDlg1::CloseByPointer() {
    ClosePopupsByMouse(true, false);
}

void CPopUpMenuDlg1::paintEvent(QPaintEvent*) {
    bool defined = false;
    const QColor back = SchemeBackground(gInfo.m_clrLeftMenuBack, &defined);
    // An unknown scheme paints nothing and leaves the widget's ordinary background.
    if (!defined) return;
    QPainter p(this);
    p.fillRect(rect(), back);
}

// Draws the whole button without calling the base class, so style, icon and focus marks do not
// appear.
void CPopupMenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(33, 33, 33));
    // A pressed button swaps its light and dark edges, and its text rectangle starts one pixel
    // further right and down, which makes it look sunk.
    const bool down = isDown();
    const QColor light = down ? Qt::black : Qt::white;
    const QColor dark = down ? Qt::white : Qt::black;
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Disabled buttons are greyed so the user can tell which options apply.
    p.setPen(isEnabled() ? QColor(Qt::white) : QColor(128, 128, 128));
    p.setFont(font());
    p.drawText(r.adjusted(down ? 1 : 0, down ? 1 : 0, 0, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
}
