/*
 * Lets the user read, edit and write the logger's remote IP, port and APN. The texts pass through
 * gInfo both ways: OnWrite copies the fields there before it builds the request, and
 * OnReplyMessage fills the fields from there. OnRead shows no texts itself; they appear when
 * WM_GPRS_INFO arrives. The width of the port field is shared through gInfo too: On4Bit and OnRead
 * set it and OnWrite passes it on.
 */
#include "setup/GprsDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "replies/DialogReply.h"
#include "setup/DialogRequests.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kFont = 10;
}

CGprsDlg::CGprsDlg(QWidget* parent) : CSetupDialog(gInfo.m_hGprsDlg, parent) {
    SetupFrame(this, "QuendaGprsDlg", QStringLiteral("GPRS Setup"), kFont);
    m_btnWrite = SetupButton(this, QStringLiteral("Write"), 1071, {50, 16}, kFont);
    m_btnCancel = SetupButton(this, QStringLiteral("Cancel"), IDCANCEL, {50, 16}, kFont);
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 1070, {50, 16}, kFont);
    m_edIp = SetupEdit(this, 1019, 83, kFont);
    m_edPort = SetupEdit(this, 1020, 83, kFont);
    m_edApn = SetupEdit(this, 1021, 83, kFont);
    QLabel* ip = SetupLabel(this, QStringLiteral("Remote IP:"));
    QLabel* port = SetupLabel(this, QStringLiteral("Remote Port:"));
    QLabel* apn = SetupLabel(this, QStringLiteral("APN:"));
    m_chk4Bit = new QCheckBox(QStringLiteral("4Bit"), this);
    SetControlId(m_chk4Bit, 1109);
    auto* fields = new QGridLayout;
    fields->addWidget(ip, 0, 0);
    fields->addWidget(m_edIp, 0, 1);
    fields->addWidget(port, 1, 0);
    fields->addWidget(m_edPort, 1, 1);
    fields->addWidget(m_chk4Bit, 1, 2);
    fields->addWidget(apn, 2, 0);
    fields->addWidget(m_edApn, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(fields);
    box->addLayout(SetupButtonRow({m_btnRead, m_btnWrite, m_btnCancel}));
    SetupFixedLayout(box);
    connect(m_btnRead, &QPushButton::clicked, this, &CGprsDlg::OnRead);
    connect(m_btnWrite, &QPushButton::clicked, this, &CGprsDlg::OnWrite);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chk4Bit, &QCheckBox::clicked, this, &CGprsDlg::On4Bit);
}

void CGprsDlg::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnWrite, m_btnCancel);
    TranslateDialog(this, "QuendaGprsDlg");
}

void CGprsDlg::OnRead() {
    FrameServices* frame = Frame();
    // Without a frame, or when the request is not taken, the check box and the port width stay as
    // they were.
    if (!frame || !frame->SendDialogRequest({{}, NetReadRequest()})) return;
    // The logger reports its port in 4 characters.
    if (gInfo.PROP_PANE_TYPE != LOGGER_K931) {
        // setChecked does not emit clicked, so On4Bit does not run here and the width has to be
        // set by hand to agree with the box.
        m_chk4Bit->setChecked(true);
        gInfo.m_nGprsPortWidth = 4;
    }
}

void CGprsDlg::OnWrite() {
    // The texts go to gInfo as typed and stay there even when no frame is present to send them.
    gInfo.m_strGprsIp = m_edIp->text();
    gInfo.m_strGprsPort = m_edPort->text();
    gInfo.m_strGprsApn = m_edApn->text();
    FrameServices* frame = Frame();
    if (!frame) return;
    // The braces fill GprsSettings by position, so their order must follow its members.
    const GprsSettings s = {gInfo.m_strGprsIp,      gInfo.m_strGprsPort,  gInfo.m_strGprsApn,
                            gInfo.m_nGprsPortWidth, gInfo.PROP_PANE_TYPE, frame->NetLayout85()};
    if (frame->SendDialogRequest(GprsWriteRequest(s)))
        QDIAG << "GPRS_COMM_SYNC send to device:" << MaskedFrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
}

void CGprsDlg::On4Bit() {
    // Nothing is sent here; the new width counts from the next OnWrite.
    gInfo.m_nGprsPortWidth = m_chk4Bit->isChecked() ? 4 : 5;
}

void CGprsDlg::OnReplyMessage(int message, int, int lParam) {
    if (message != WM_GPRS_INFO || lParam != 9) return;
    m_edIp->setText(gInfo.m_strGprsIp);
    m_edPort->setText(gInfo.m_strGprsPort);
    m_edApn->setText(gInfo.m_strGprsApn);
}
