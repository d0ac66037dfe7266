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

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kFont = 10;
}

CGprsDlg::CGprsDlg(QWidget* parent) : CSetupDialog(gInfo.m_hGprsDlg, parent) {
    SetupFrame(this, "QuendaGprsDlg", QStringLiteral("GPRS Setup"), {0, 0, 217, 133}, kFont);
    m_btnWrite = SetupButton(this, QStringLiteral("Write"), 1071, {78, 103, 50, 16}, kFont);
    m_btnCancel = SetupButton(this, QStringLiteral("Cancel"), IDCANCEL, {139, 103, 50, 16}, kFont);
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 1070, {16, 103, 50, 16}, kFont);
    m_edIp = SetupEdit(this, 1019, {82, 20, 83, 14}, kFont);
    m_edPort = SetupEdit(this, 1020, {82, 44, 83, 14}, kFont);
    m_edApn = SetupEdit(this, 1021, {82, 68, 83, 14}, kFont);
    SetupLabel(this, QStringLiteral("Remote IP:"), {27, 23, 45, 8}, kFont);
    SetupLabel(this, QStringLiteral("Remote Port:"), {27, 46, 49, 8}, kFont);
    SetupLabel(this, QStringLiteral("APN:"), {27, 71, 39, 8}, kFont);
    m_chk4Bit = new QCheckBox(QStringLiteral("4Bit"), this);
    SetControlId(m_chk4Bit, 1109);
    m_chk4Bit->setGeometry(SetupRect({171, 47, 39, 10}, kFont));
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
    if (!frame || !frame->SendDialogRequest({{}, NetReadRequest()})) return;
    // The logger reports its port in 4 characters.
    if (gInfo.PROP_PANE_TYPE != LOGGER_K931) {
        m_chk4Bit->setChecked(true);
        gInfo.m_nGprsPortWidth = 4;
    }
}

void CGprsDlg::OnWrite() {
    gInfo.m_strGprsIp = m_edIp->text();
    gInfo.m_strGprsPort = m_edPort->text();
    gInfo.m_strGprsApn = m_edApn->text();
    FrameServices* frame = Frame();
    if (!frame) return;
    const GprsSettings s = {gInfo.m_strGprsIp,      gInfo.m_strGprsPort,  gInfo.m_strGprsApn,
                            gInfo.m_nGprsPortWidth, gInfo.PROP_PANE_TYPE, frame->NetLayout85()};
    if (frame->SendDialogRequest(GprsWriteRequest(s)))
        QDIAG << "GPRS_COMM_SYNC send to device:" << MaskedFrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
}

void CGprsDlg::On4Bit() {
    gInfo.m_nGprsPortWidth = m_chk4Bit->isChecked() ? 4 : 5;
}

void CGprsDlg::OnReplyMessage(int message, int, int lParam) {
    if (message != WM_GPRS_INFO || lParam != 9) return;
    m_edIp->setText(gInfo.m_strGprsIp);
    m_edPort->setText(gInfo.m_strGprsPort);
    m_edApn->setText(gInfo.m_strGprsApn);
}
