/*
 * Shows three groups of printer settings and reads or writes one group at a time. m_fields stands
 * between the controls and the wire: a write first collects every control into it with
 * UpdateData(true) and then sends just its own group. A read sends only the group number. The
 * answer arrives in OnReplyMessage, which has TakeGprsPrintReply put the reply into m_fields and
 * then refreshes all controls with UpdateData(false).
 */
#include "setup/GprsPrintDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "link/FrameCodec.h"
#include "replies/DialogReply.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFont = 8;

// The result of SendDialogRequest is dropped, and without a frame the click does nothing; m_fields
// keeps what UpdateData collected in either case.
void SendWrite(const DialogRequest& request) {
    if (FrameServices* frame = Frame()) frame->SendDialogRequest(request);
}

// The empty first member means that no refusal texts go along with the request. Groups count from
// 1 here, as in the captions.
void SendRead(int group) {
    SendWrite({{}, GprsPrintReadRequest(group)});
}

} // namespace

CGprsPrintDlg::CGprsPrintDlg(QWidget* parent) : CSetupDialog(gInfo.m_hGprsPrintDlg, parent) {
    SetupFrame(this, "QuendaGprsPrintDlg", QStringLiteral("GPRS Printer"), kFont);
    // Each group: its fields on the left, its Read and Write on the right.
    auto group = [this](const QString& title, QGridLayout*& fields, QVBoxLayout*& buttons) {
        QGroupBox* box = SetupGroup(this, title);
        auto* row = new QHBoxLayout(box);
        // fields and buttons are references to the caller's pointers, so each call points them at
        // the new group's layouts. A group's widgets must therefore be added before the lambda is
        // called for the next group.
        fields = new QGridLayout;
        fields->setColumnStretch(1, 1);
        buttons = new QVBoxLayout;
        // The stretch of 1 gives spare width to the fields, while the button column keeps its own
        // size.
        row->addLayout(fields, 1);
        row->addLayout(buttons);
        return box;
    };
    QGridLayout* fields = nullptr;
    QVBoxLayout* buttons = nullptr;
    QGroupBox* group1 = group(QStringLiteral("Group 1"), fields, buttons);
    // The control ids do not run on with the rows: the third field has 1023, because 1021 and 1022
    // belong to groups 2 and 3.
    const int ids1[3] = {1019, 1020, 1023};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(SetupLabel(group1, QStringLiteral("Field %1:").arg(i + 1)), i, 0);
        m_edGroup1[i] = SetupEdit(group1, ids1[i], 190, kFont);
        fields->addWidget(m_edGroup1[i], i, 1);
    }
    m_chkGroup1 = new QCheckBox(QStringLiteral("Check"), group1);
    SetControlId(m_chkGroup1, 1109);
    fields->addWidget(m_chkGroup1, 3, 1);
    m_btnRead1 = SetupButton(group1, QStringLiteral("Read"), 1002, {60, 16}, kFont);
    m_btnWrite1 = SetupButton(group1, QStringLiteral("Write"), 1078, {60, 16}, kFont);
    buttons->addWidget(m_btnRead1);
    buttons->addWidget(m_btnWrite1);
    buttons->addStretch(1);

    QGroupBox* group2 = group(QStringLiteral("Group 2"), fields, buttons);
    fields->addWidget(SetupLabel(group2, QStringLiteral("Field 1:")), 0, 0);
    m_edGroup2 = SetupEdit(group2, 1021, 190, kFont);
    fields->addWidget(m_edGroup2, 0, 1);
    m_btnRead2 = SetupButton(group2, QStringLiteral("Read"), 1000, {60, 14}, kFont);
    m_btnWrite2 = SetupButton(group2, QStringLiteral("Write"), 1076, {60, 14}, kFont);
    buttons->addWidget(m_btnRead2);
    buttons->addWidget(m_btnWrite2);

    QGroupBox* group3 = group(QStringLiteral("Group 3"), fields, buttons);
    // The order matters: row 1 has id 1025 and row 2 has 1024, so sorting this table would swap
    // the ids of the last two fields.
    const int ids3[3] = {1022, 1025, 1024};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(SetupLabel(group3, QStringLiteral("Field %1:").arg(i + 1)), i, 0);
        m_edGroup3[i] = SetupEdit(group3, ids3[i], 190, kFont);
        fields->addWidget(m_edGroup3[i], i, 1);
    }
    m_btnRead3 = SetupButton(group3, QStringLiteral("Read"), 1001, {60, 16}, kFont);
    m_btnWrite3 = SetupButton(group3, QStringLiteral("Write"), 1077, {60, 16}, kFont);
    buttons->addWidget(m_btnRead3);
    buttons->addWidget(m_btnWrite3);
    buttons->addStretch(1);
    auto* close = SetupButton(this, QStringLiteral("Exit"), IDCANCEL, {60, 14}, kFont, ":/icons/cancel.svg");

    auto* box = new QVBoxLayout(this);
    for (QGroupBox* g : {group1, group2, group3})
        box->addWidget(g);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    box->addLayout(closeRow);
    SetupFixedLayout(box);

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
    // A reference, not a copy: the assignments below must reach m_fields itself.
    GprsPrintFields& f = m_fields;
    if (fromControls) {
        for (int i = 0; i < 3; ++i) {
            f.group1[i] = m_edGroup1[i]->text();
            f.group3[i] = m_edGroup3[i]->text();
        }
        f.group2 = m_edGroup2->text();
        f.group1Check = m_chkGroup1->isChecked() ? 1 : 0;
        // One direction per call; running on would write the texts just collected back into their
        // controls.
        return;
    }
    // This rewrites all three groups, so text typed since the last UpdateData(true) is replaced by
    // the stored text, also in groups the reply was not about.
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
    // The members must be brought up to date first, since the request is built from m_fields and
    // not from the controls.
    UpdateData(true);
    // The flag goes out inverted: a ticked box gives group1Check 1 and passes 0, a clear box gives
    // 0 and passes 1.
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
    // The frame is read straight from gInfo.m_rxFrame, so this has to run while the reply is still
    // in that buffer.
    TakeGprsPrintReply(gInfo.m_rxFrame, gInfo.m_rxLen, code, m_fields);
    UpdateData(false);
}
