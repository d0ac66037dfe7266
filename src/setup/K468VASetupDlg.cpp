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

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstring>

namespace {

constexpr int kFont = 10;

struct InputIds {
    int type, thermo, measureLow, measureHigh, displayLow, displayHigh, unit;
};
constexpr InputIds kIds[VA_INPUTS] = {{1069, 1073, 1003, 1075, 1005, 1006, 1016},
                                      {1070, 1074, 1004, 1076, 1007, 1008, 1017},
                                      {1071, 1085, 1009, 1077, 1010, 1011, 1018},
                                      {1072, 1080, 1012, 1083, 1013, 1014, 1019}};
constexpr const char* kTitles[VA_INPUTS] = {"1st", "2nd", "3rd", "4th"};

QString RangeText(double value) {
    return ScaledText(std::llround(value * 1000.0), VA_DECIMALS);
}

void Select(QComboBox* combo, int index) {
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

} // namespace

CK468VASetupDlg::CK468VASetupDlg(QWidget* parent) : CSetupDialog(gInfo.m_hVaSetupDlg, parent) {
    SetupFrame(this, "QuendaK468VASetupDlg", QStringLiteral("K468 Universal Setup"), {0, 0, 321, 294}, kFont);
    for (int i = 0; i < VA_INPUTS; ++i) {
        const int x = 7 + 157 * (i % 2);
        const int y = 6 + 134 * (i / 2);
        Input& in = m_inputs[i];
        in.caption = QString::fromLatin1(kTitles[i]);
        in.group = SetupGroup(this, in.caption, {x, y, 150, 128}, kFont);
        SetupLabel(this, QStringLiteral("Input Type:"), {x + 6, y + 14, 60, 8}, kFont);
        in.type = SetupCombo(this, kIds[i].type, {x + 70, y + 12, 74, 80}, kFont);
        SetupLabel(this, QStringLiteral("Thermocouple Type:"), {x + 6, y + 30, 64, 8}, kFont);
        in.thermo = SetupCombo(this, kIds[i].thermo, {x + 70, y + 28, 74, 80}, kFont);
        in.thermo->addItems({"K", "J", "E", "T", "R", "S", "B"});
        in.thermo->setCurrentIndex(-1);
        SetupLabel(this, QStringLiteral("Measuring Range:"), {x + 6, y + 48, 64, 8}, kFont);
        in.measureLow = SetupEdit(this, kIds[i].measureLow, {x + 70, y + 46, 36, 13}, kFont);
        in.measureHigh = SetupEdit(this, kIds[i].measureHigh, {x + 108, y + 46, 36, 13}, kFont);
        SetupLabel(this, QStringLiteral("Display Value:"), {x + 6, y + 66, 64, 8}, kFont);
        in.displayLow = SetupEdit(this, kIds[i].displayLow, {x + 70, y + 64, 36, 13}, kFont);
        in.displayHigh = SetupEdit(this, kIds[i].displayHigh, {x + 108, y + 64, 36, 13}, kFont);
        SetupLabel(this, QStringLiteral("Unit Symbol(max 3 chars):"), {x + 6, y + 86, 90, 8}, kFont);
        in.unit = SetupEdit(this, kIds[i].unit, {x + 100, y + 84, 44, 13}, kFont);
    }
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 1065, {60, 274, 60, 16}, kFont);
    m_btnSync = SetupButton(this, QStringLiteral("Sync"), 3, {130, 274, 60, 16}, kFont);
    m_btnCancel = SetupButton(this, QStringLiteral("Cancel"), IDCANCEL, {200, 274, 60, 16}, kFont);
    connect(m_btnRead, &QPushButton::clicked, this, &CK468VASetupDlg::OnRead);
    connect(m_btnSync, &QPushButton::clicked, this, &CK468VASetupDlg::OnSync);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CK468VASetupDlg::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnSync, m_btnCancel);
    const QStringList types = {
        GetMsgBoxText("54211", "1.Current(mA)"),  GetMsgBoxText("54212", "2.Voltage(V)"),
        GetMsgBoxText("54213", "3.Thermocouple"), GetMsgBoxText("54214", "4.RTD (PT100)"),
        GetMsgBoxText("54215", "5.COUNT"),        GetMsgBoxText("54216", "6.Rate")};
    for (Input& in : m_inputs) {
        in.type->addItems(types);
        in.type->setCurrentIndex(-1);
    }
    TranslateDialog(this, "QuendaK468VASetupDlg");
    for (Input& in : m_inputs)
        in.caption = in.group->title();
}

void CK468VASetupDlg::OnRead() {
    if (FrameServices* frame = Frame()) frame->ReadVaConfig();
}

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
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    FrameServices* frame = Frame();
    if (!frame || !frame->SendDialogRequest(request)) return;
    m_pending = written;
    m_bPending = true;
}

void CK468VASetupDlg::OnReplyMessage(int message, int, int lParam) {
    if (message != WM_VA_REPLY) return;
    if (lParam == VA_REPLY_READ) {
        for (int i = 0; i < VA_INPUTS; ++i) {
            Input& in = m_inputs[i];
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
        m_bPending = false;
        TellResult(this, GetMsgBoxText("51420", "COMM error!"), false);
        return;
    }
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
