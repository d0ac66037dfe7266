/*
 * Builds a form with one group of controls per analog input and exchanges its contents with the
 * logger in two steps, request and reply. OnRead and OnSync only start a request through the
 * frame; the answer comes later through OnReplyMessage. A read reply is shown from the range, type
 * and unit fields of gInfo, while a write keeps what it sent in m_pending and copies it to gInfo
 * once the acknowledgement says success. The position of an entry in a type list is also its
 * stored value, so the order of the entries is part of the data.
 */
#include "setup/K468VASetupDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "replies/DialogReply.h"
#include "replies/VaConfigReply.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kFont = 10;

// Control ids of one input's group. The rows of kIds are filled by position, so a member added or
// moved here has to move in every row as well.
struct InputIds {
    int type, thermo, measureLow, measureHigh, displayLow, displayHigh, unit;
};
constexpr InputIds kIds[VA_INPUTS] = {{1069, 1073, 1003, 1075, 1005, 1006, 1016},
                                      {1070, 1074, 1004, 1076, 1007, 1008, 1017},
                                      {1071, 1085, 1009, 1077, 1010, 1011, 1018},
                                      {1072, 1080, 1012, 1083, 1013, 1014, 1019}};
constexpr const char* kTitles[VA_INPUTS] = {"1st", "2nd", "3rd", "4th"};

// Rounds to whole thousandths before formatting, so 19.9996 becomes 20000 and not 19999. The
// factor 1000 has to agree with VA_DECIMALS.
QString RangeText(double value) {
    return ScaledText(std::llround(value * 1000.0), VA_DECIMALS);
}

// An edit as wide as its template and as the widest text it shows, not a
// line edit's default of about seventeen characters: with that default the
// four groups side by side were wider than a 1920 x 1080 screen at 200 %.
// It still grows with its column.
QLineEdit* FittedEdit(QWidget* parent, int id, int dluWidth, const QString& widest) {
    QLineEdit* edit = SetupEdit(parent, id, dluWidth, kFont);
    // The smallest natural width of a line edit is one of the font's widest
    // characters beside its frame and margins; one pixel more for the cursor.
    const QFontMetrics metrics = edit->fontMetrics();
    // With a minimum hint of 40, a widest character of 20 and a text of 70 pixels this gives 40 -
    // 20 + 70 + 1 = 91.
    const int needed =
        edit->minimumSizeHint().width() - metrics.maxWidth() + metrics.horizontalAdvance(widest) + 1;
    // The template's width stays when it is the larger one; the text can only widen the edit.
    edit->setMinimumWidth(std::max(edit->minimumWidth(), needed));
    // Ignored makes the layout disregard the edit's wide size hint, which leaves the minimum set
    // above as the only lower limit.
    edit->setSizePolicy(QSizePolicy::Ignored, edit->sizePolicy().verticalPolicy());
    return edit;
}

// The widest range a read shows: a display high of INT32_MIN thousandths.
QLineEdit* RangeEdit(QWidget* parent, int id) {
    return FittedEdit(parent, id, 36, ScaledText(INT32_MIN, VA_DECIMALS));
}

// An index at or past the end of the list clears the selection: with the seven thermocouple
// entries, 6 selects the last one and 7 shows an empty box. A value the list doesn't know is thus
// never shown as some other entry.
void Select(QComboBox* combo, int index) {
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

} // namespace

CK468VASetupDlg::CK468VASetupDlg(QWidget* parent) : CSetupDialog(gInfo.m_hVaSetupDlg, parent) {
    SetupFrame(this, "QuendaK468VASetupDlg", QStringLiteral("K468 Universal Setup"), kFont);
    auto* inputs = new QGridLayout;
    for (int i = 0; i < VA_INPUTS; ++i) {
        Input& in = m_inputs[i];
        in.caption = QString::fromLatin1(kTitles[i]);
        in.group = SetupGroup(this, in.caption);
        // Each range's low and high edit side by side; the lists and the
        // unit span both columns' width.
        auto* rows = new QGridLayout(in.group);
        rows->addWidget(SetupLabel(in.group, QStringLiteral("Input Type:")), 0, 0);
        in.type = SetupCombo(in.group, kIds[i].type, 74, kFont);
        rows->addWidget(in.type, 0, 1, 1, 2);
        rows->addWidget(SetupLabel(in.group, QStringLiteral("Thermocouple Type:")), 1, 0);
        in.thermo = SetupCombo(in.group, kIds[i].thermo, 74, kFont);
        // The position is the value kept in m_vaTcType: K is 0 and B is 6. Append new types at the
        // end, or stored values change their meaning.
        in.thermo->addItems({"K", "J", "E", "T", "R", "S", "B"});
        in.thermo->setCurrentIndex(-1);
        rows->addWidget(in.thermo, 1, 1, 1, 2);
        rows->addWidget(SetupLabel(in.group, QStringLiteral("Measuring Range:")), 2, 0);
        in.measureLow = RangeEdit(in.group, kIds[i].measureLow);
        in.measureHigh = RangeEdit(in.group, kIds[i].measureHigh);
        rows->addWidget(in.measureLow, 2, 1);
        rows->addWidget(in.measureHigh, 2, 2);
        rows->addWidget(SetupLabel(in.group, QStringLiteral("Display Value:")), 3, 0);
        in.displayLow = RangeEdit(in.group, kIds[i].displayLow);
        in.displayHigh = RangeEdit(in.group, kIds[i].displayHigh);
        rows->addWidget(in.displayLow, 3, 1);
        rows->addWidget(in.displayHigh, 3, 2);
        rows->addWidget(SetupLabel(in.group, QStringLiteral("Unit Symbol(max 3 chars):")), 4, 0);
        in.unit = FittedEdit(in.group, kIds[i].unit, 44, QString());
        rows->addWidget(in.unit, 4, 1, 1, 2);
        rows->setColumnStretch(1, 1);
        rows->setColumnStretch(2, 1);
        // Two groups to a row: the 3rd input, i = 2, lands in row 1, column 0.
        inputs->addWidget(in.group, i / 2, i % 2);
    }
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 1065, {60, 16}, kFont);
    m_btnSync = SetupButton(this, QStringLiteral("Sync"), 3, {60, 16}, kFont);
    m_btnCancel = SetupButton(this, QStringLiteral("Cancel"), IDCANCEL, {60, 16}, kFont);
    auto* box = new QVBoxLayout(this);
    box->addLayout(inputs);
    box->addLayout(SetupButtonRow({m_btnRead, m_btnSync, m_btnCancel}));
    SetupFixedLayout(box);
    connect(m_btnRead, &QPushButton::clicked, this, &CK468VASetupDlg::OnRead);
    connect(m_btnSync, &QPushButton::clicked, this, &CK468VASetupDlg::OnSync);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills what depends on the language. The order of the six input types matters, since OnSync
// passes the list position on and a read selects by it.
void CK468VASetupDlg::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnSync, m_btnCancel);
    const QStringList types = {
        GetMsgBoxText("54211", "1.Current(mA)"),  GetMsgBoxText("54212", "2.Voltage(V)"),
        GetMsgBoxText("54213", "3.Thermocouple"), GetMsgBoxText("54214", "4.RTD (PT100)"),
        GetMsgBoxText("54215", "5.COUNT"),        GetMsgBoxText("54216", "6.Rate")};
    for (Input& in : m_inputs) {
        in.type->addItems(types);
        // Filling an empty combo box selects its first entry; -1 undoes that, so no type seems to
        // be set before one is read or chosen.
        in.type->setCurrentIndex(-1);
    }
    TranslateDialog(this, "QuendaK468VASetupDlg");
    // Has to follow TranslateDialog, because the constructor's captions are still the English
    // titles. OnSync hands these captions on with each input's texts.
    for (Input& in : m_inputs)
        in.caption = in.group->title();
}

void CK468VASetupDlg::OnRead() {
    if (FrameServices* frame = Frame()) frame->ReadVaConfig();
}

// Collects the raw texts and list positions of all the inputs and lets VaWriteRequest check and
// convert them. It returns the request and fills written with the values OnReplyMessage later
// stores.
void CK468VASetupDlg::OnSync() {
    VaInputTexts texts[VA_INPUTS];
    for (int i = 0; i < VA_INPUTS; ++i) {
        const Input& in = m_inputs[i];
        texts[i] = {
            in.type->currentIndex(), in.thermo->currentIndex(), in.measureLow->text(), in.measureHigh->text(),
            in.displayLow->text(),   in.displayHigh->text(),    in.unit->text(),       in.caption};
    }
    VaWritten written;
    const DialogRequest request = VaWriteRequest(texts, written);
    if (TellRefused(this, request.refused)) return;
    // Wipes the receive buffer so that the success check in OnReplyMessage can't find the bytes of
    // an earlier reply.
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    FrameServices* frame = Frame();
    if (!frame || !frame->SendDialogRequest(request)) return;
    // Kept only once the frame has accepted the request; a refused or failed send leaves gInfo and
    // m_pending as they were.
    m_pending = written;
    m_bPending = true;
}

void CK468VASetupDlg::OnReplyMessage(int message, int, int lParam) {
    if (message != WM_VA_REPLY) return;
    if (lParam == VA_REPLY_READ) {
        for (int i = 0; i < VA_INPUTS; ++i) {
            Input& in = m_inputs[i];
            // The types go through Select because they come from the logger and may lie outside
            // the lists.
            Select(in.type, gInfo.m_vaInputType[i]);
            Select(in.thermo, gInfo.m_vaTcType[i]);
            in.measureLow->setText(RangeText(gInfo.m_vaMeasureLow[i]));
            in.measureHigh->setText(RangeText(gInfo.m_vaMeasureHigh[i]));
            in.displayLow->setText(RangeText(gInfo.m_vaDisplayLow[i]));
            in.displayHigh->setText(RangeText(gInfo.m_vaDisplayHigh[i]));
            in.unit->setText(gInfo.CHUNIT[i]);
        }
        TellResult(this, GetMsgBoxText("51457", "Read Success"), true);
        return;
    }
    if (lParam != VA_REPLY_WRITTEN) return;
    // Success only on the logger's word; the settings and the channels'
    // units change only then.
    if (!ReplySaysSuccess(gInfo.m_rxFrame, gInfo.m_rxLen)) {
        // Drops the unconfirmed values, so that a later success reply can't store a write that
        // failed.
        m_bPending = false;
        TellResult(this, GetMsgBoxText("51420", "COMM error!"), false);
        return;
    }
    // Without a pending write a success reply is still reported, but no setting changes. Clearing
    // the flag afterwards makes each Sync count once.
    if (m_bPending) {
        for (int i = 0; i < VA_INPUTS; ++i) {
            gInfo.CHUNIT[i] = m_pending.unit[i];
            gInfo.CHTITLE[i] = m_pending.unit[i];
            gInfo.m_vaInputType[i] = m_pending.inputType[i];
            gInfo.m_vaTcType[i] = m_pending.thermoType[i];
            gInfo.m_vaMeasureLow[i] = m_pending.measureLow[i];
            gInfo.m_vaMeasureHigh[i] = m_pending.measureHigh[i];
            gInfo.m_vaDisplayLow[i] = m_pending.displayLow[i];
            gInfo.m_vaDisplayHigh[i] = m_pending.displayHigh[i];
        }
        m_bPending = false;
    }
    TellResult(this, GetMsgBoxText("51393", "Synchronization set successfully"), true);
}
