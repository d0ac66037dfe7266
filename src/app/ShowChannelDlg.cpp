#include "app/ShowChannelDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QPushButton* ThemedButton(QWidget* parent, const QString& text, int id, const char* icon) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

CShowChannelDlg::CShowChannelDlg(QWidget* parent) : QDialog(parent) {
    InitQuendaResources();
    setObjectName(QStringLiteral("QuendaShowChannelDlg"));
    setWindowTitle(QStringLiteral("Show Channels"));
    setFont(ShellDlgFont(8));
    setFixedSize(DluRect(0, 0, 176, 112, 8).size());

    static const char* const kTexts[8] = {"Channel 1st", "Channel 2nd", "Channel 3rd", "Channel 4th",
                                          "Channel 5th", "Channel 6th", "Channel 7th", "Channel 8th"};
    static const int kY[4] = {17, 31, 46, 61};
    for (int i = 0; i < 8; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromLatin1(kTexts[i]), this);
        SetControlId(m_boxes[i], 1086 + i);
        m_boxes[i]->setGeometry(DluRect(i < 4 ? 25 : 101, kY[i % 4], 64, 10, 8));
    }
    m_btnOK = ThemedButton(this, QStringLiteral("OK"), IDOK, ":/icons/ok.svg");
    m_btnOK->setDefault(true);
    m_btnOK->setGeometry(DluRect(28, 85, 50, 18, 8));
    m_btnCancel = ThemedButton(this, QStringLiteral("Cancel"), IDCANCEL, ":/icons/cancel.svg");
    m_btnCancel->setGeometry(DluRect(96, 85, 50, 18, 8));
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CShowChannelDlg::OnInitDialog() {
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        m_nShow[i] = gInfo.CHSHOW[i];
        if (i < 8) m_boxes[i]->setChecked(m_nShow[i] != 0);
    }
    TranslateDialog(this, "QuendaShowChannelDlg");
}

int CShowChannelDlg::DoModal() {
    OnInitDialog();
    if (GetPrompts().RunDialog(this) != QDialog::Accepted) return IDCANCEL;
    for (int i = 0; i < 8; ++i)
        m_nShow[i] = m_boxes[i]->isChecked() ? 1 : 0;
    return IDOK;
}
