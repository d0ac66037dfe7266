#include "setup/GprsPrintDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "link/FrameCodec.h"
#include "replies/DialogReply.h"
#include "setup/SetupDialogKit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFont = 8;

void SendWrite(const DialogRequest& request) {
    if (FrameServices* frame = Frame()) frame->SendDialogRequest(request);
}

void SendRead(int group) {
    SendWrite({{}, GprsPrintReadRequest(group)});
}

} // namespace

CGprsPrintDlg::CGprsPrintDlg(QWidget* parent) : CSetupDialog(gInfo.m_hGprsPrintDlg, parent) {
    SetupFrame(this, "QuendaGprsPrintDlg", QStringLiteral("GPRS Printer"), {0, 0, 330, 236}, kFont);
    SetupGroup(this, QStringLiteral("Group 1"), {7, 5, 316, 84}, kFont);
    const int ids1[3] = {1019, 1020, 1023};
    for (int i = 0; i < 3; ++i) {
        SetupLabel(this, QStringLiteral("Field %1:").arg(i + 1), {15, 18 + 18 * i, 40, 8}, kFont);
        m_edGroup1[i] = SetupEdit(this, ids1[i], {58, 16 + 18 * i, 190, 13}, kFont);
    }
    m_chkGroup1 = new QCheckBox(QStringLiteral("Check"), this);
    SetControlId(m_chkGroup1, 1109);
    m_chkGroup1->setGeometry(SetupRect({58, 70, 80, 10}, kFont));
    m_btnRead1 = SetupButton(this, QStringLiteral("Read"), 1002, {256, 16, 60, 16}, kFont);
    m_btnWrite1 = SetupButton(this, QStringLiteral("Write"), 1078, {256, 36, 60, 16}, kFont);

    SetupGroup(this, QStringLiteral("Group 2"), {7, 93, 316, 42}, kFont);
    SetupLabel(this, QStringLiteral("Field 1:"), {15, 108, 40, 8}, kFont);
    m_edGroup2 = SetupEdit(this, 1021, {58, 106, 190, 13}, kFont);
    m_btnRead2 = SetupButton(this, QStringLiteral("Read"), 1000, {256, 100, 60, 14}, kFont);
    m_btnWrite2 = SetupButton(this, QStringLiteral("Write"), 1076, {256, 117, 60, 14}, kFont);

    SetupGroup(this, QStringLiteral("Group 3"), {7, 139, 316, 72}, kFont);
    const int ids3[3] = {1022, 1025, 1024};
    for (int i = 0; i < 3; ++i) {
        SetupLabel(this, QStringLiteral("Field %1:").arg(i + 1), {15, 152 + 18 * i, 40, 8}, kFont);
        m_edGroup3[i] = SetupEdit(this, ids3[i], {58, 150 + 18 * i, 190, 13}, kFont);
    }
    m_btnRead3 = SetupButton(this, QStringLiteral("Read"), 1001, {256, 150, 60, 16}, kFont);
    m_btnWrite3 = SetupButton(this, QStringLiteral("Write"), 1077, {256, 170, 60, 16}, kFont);
    auto* close =
        SetupButton(this, QStringLiteral("Exit"), IDCANCEL, {256, 216, 60, 14}, kFont, ":/icons/cancel.svg");

    connect(m_btnRead1, &QPushButton::clicked, this, &CGprsPrintDlg::OnRead1);
    connect(m_btnRead2, &QPushButton::clicked, this, &CGprsPrintDlg::OnRead2);
    connect(m_btnRead3, &QPushButton::clicked, this, &CGprsPrintDlg::OnRead3);
    connect(m_btnWrite1, &QPushButton::clicked, this, &CGprsPrintDlg::OnWrite1);
    connect(m_btnWrite2, &QPushButton::clicked, this, &CGprsPrintDlg::OnWrite2);
    connect(m_btnWrite3, &QPushButton::clicked, this, &CGprsPrintDlg::OnWrite3);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CGprsPrintDlg::OnInitDialog() {
    for (QPushButton* b : {m_btnRead1, m_btnRead2, m_btnRead3})
        b->setIcon(QIcon(QStringLiteral(":/icons/property.svg")));
    for (QPushButton* b : {m_btnWrite1, m_btnWrite2, m_btnWrite3})
        b->setIcon(QIcon(QStringLiteral(":/icons/save.svg")));
}

void CGprsPrintDlg::UpdateData(bool fromControls) {
    GprsPrintFields& f = m_fields;
    if (fromControls) {
        for (int i = 0; i < 3; ++i) {
            f.group1[i] = m_edGroup1[i]->text();
            f.group3[i] = m_edGroup3[i]->text();
        }
        f.group2 = m_edGroup2->text();
        f.group1Check = m_chkGroup1->isChecked() ? 1 : 0;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        m_edGroup1[i]->setText(f.group1[i]);
        m_edGroup3[i]->setText(f.group3[i]);
    }
    m_edGroup2->setText(f.group2);
    m_chkGroup1->setChecked(f.group1Check != 0);
}

void CGprsPrintDlg::OnRead1() {
    SendRead(1);
}

void CGprsPrintDlg::OnRead2() {
    SendRead(2);
}

void CGprsPrintDlg::OnRead3() {
    SendRead(3);
}

void CGprsPrintDlg::OnWrite1() {
    UpdateData(true);
    SendWrite(GprsPrintWrite_82(m_fields.group1[0], m_fields.group1[1], m_fields.group1[2],
                                m_fields.group1Check == 0 ? 1 : 0));
}

void CGprsPrintDlg::OnWrite2() {
    UpdateData(true);
    SendWrite(GprsPrintWrite_86(m_fields.group2));
}

void CGprsPrintDlg::OnWrite3() {
    UpdateData(true);
    SendWrite(GprsPrintWrite_92(m_fields.group3[0], m_fields.group3[1], m_fields.group3[2]));
}

void CGprsPrintDlg::OnReplyMessage(int message, int wParam, int) {
    if (message != WM_GPRS_PRINT_REPLY) return;
    // A handler that forwards without the code still leaves its reply here.
    const int code = wParam == 9 ? gInfo.m_rxFrame[FRAME_CODE_OFFSET] : wParam;
    TakeGprsPrintReply(gInfo.m_rxFrame, gInfo.m_rxLen, code, m_fields);
    UpdateData(false);
}
