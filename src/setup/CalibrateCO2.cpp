/*
 * Builds the one-value calibration form and runs its two exchanges with the logger. OnRead and
 * OnSyns only send a request and return; OnReplyMessage later closes the wait and reports the
 * result. m_nCaliValue keeps the number between these steps, set from the edit on a write and from
 * the received frame on a read.
 */
#include "setup/CalibrateCO2.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "replies/DialogReply.h"
#include "setup/DialogRequests.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFont = 8;

// Shared by both failure cases: a read reply that yields no value and a write whose status is not
// 1.
QString CommErrorText() {
    return GetMsgBoxText("51420", "COMM error!");
}

} // namespace

CCalibrateCO2::CCalibrateCO2(QWidget* parent) : CSetupDialog(gInfo.m_hCo2CaliDlg, parent) {
    SetupFrame(this, "QuendaCalibrateCO2Dlg", QStringLiteral("K804 Calibrate"), kFont);
    m_lblValue = SetupLabel(this, QStringLiteral("Calibrate Value:"));
    m_edValue = SetupEdit(this, 1019, 100, kFont);
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 1000, {60, 18}, kFont);
    m_btnSyns = SetupButton(this, QStringLiteral("Syns"), 1076, {60, 18}, kFont);
    m_btnCancel = SetupButton(this, QStringLiteral("Cancel"), IDCANCEL, {60, 18}, kFont);
    auto* value = new QHBoxLayout;
    value->addWidget(m_lblValue);
    value->addWidget(m_edValue, 1);
    auto* box = new QVBoxLayout(this);
    box->addSpacing(SetupSize({0, 12}, kFont).height());
    box->addLayout(value);
    box->addSpacing(SetupSize({0, 20}, kFont).height());
    box->addLayout(SetupButtonRow({m_btnRead, m_btnSyns, m_btnCancel}));
    SetupFixedLayout(box);
    connect(m_btnRead, &QPushButton::clicked, this, &CCalibrateCO2::OnRead);
    connect(m_btnSyns, &QPushButton::clicked, this, &CCalibrateCO2::OnSyns);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCalibrateCO2::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnSyns, m_btnCancel);
    // Shows the member's value, which is 0 in a newly built dialog.
    m_edValue->setText(QString::number(m_nCaliValue));
    TranslateDialog(this, "QuendaCalibrateCO2Dlg");
    // The label's place in the language file is the Read button's id
    // (1000): it has a text of its own.
    m_lblValue->setText(GetMsgBoxText("59425", "Calibrate Value:"));
}

void CCalibrateCO2::OnRead() {
    if (FrameServices* frame = Frame()) frame->SendDialogRequest({{}, Co2ReadRequest()});
}

void CCalibrateCO2::OnSyns() {
    const DialogRequest request = Co2WriteRequest(m_edValue->text());
    // A refused text sends nothing and leaves m_nCaliValue as it was.
    if (TellRefused(this, request.refused)) return;
    // Zero decimals here, unlike the tenths of the other calibration dialog: the value is a whole
    // number.
    m_nCaliValue = ScaledDecimal(m_edValue->text(), 0).value_or(0);
    if (FrameServices* frame = Frame()) frame->SendDialogRequest(request);
}

void CCalibrateCO2::OnReplyMessage(int message, int wParam, int lParam) {
    // Checked before anything else, so an unrelated message neither stops the reply timer nor
    // hides the progress box.
    if (message != WM_CO2_CALI_REPLY || (lParam != 0x11 && lParam != 0x13)) return;
    // This reply ends the wait of the request it answers.
    if (FrameServices* frame = Frame()) {
        frame->StopReplyTimer();
        frame->HideProgress();
    }
    gInfo.m_expectedReply = 0;
    if (lParam == 0x11) {
        // The value comes from the frame in gInfo, not from the message. Without one, the edit and
        // m_nCaliValue keep what they had.
        const std::optional<uint16_t> value = Co2ReadValue(gInfo.m_rxFrame, gInfo.m_rxLen);
        if (!value) {
            TellResult(this, CommErrorText(), false);
            return;
        }
        m_nCaliValue = *value;
        m_edValue->setText(QString::number(m_nCaliValue));
        TellResult(this, GetMsgBoxText("51457", "read success!"), true);
        return;
    }
    // Success only on the logger's word.
    if (wParam == 1)
        TellResult(this, GetMsgBoxText("51462", "syns success!"), true);
    else
        TellResult(this, CommErrorText(), false);
}
