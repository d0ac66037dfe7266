#include "app/PasswordDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPasswordDlg::CPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuendaPasswordDlg"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(ShellDlgFont(10));
    setFixedSize(DluRect(0, 0, 163, 79, 10).size());

    auto* label = new QLabel(QStringLiteral("Password"), this);
    label->setGeometry(DluRect(22, 21, 40, 10, 10));
    m_edPassword = new QLineEdit(this);
    SetControlId(m_edPassword, 1019);
    m_edPassword->setEchoMode(QLineEdit::Password);
    m_edPassword->setGeometry(DluRect(63, 18, 78, 14, 10));
    auto* validate = new QPushButton(QStringLiteral("Validate"), this);
    SetControlId(validate, IDOK);
    validate->setDefault(true);
    validate->setGeometry(DluRect(56, 49, 50, 19, 10));
    connect(validate, &QPushButton::clicked, this, &QDialog::accept);
}

int CPasswordDlg::DoModal() {
    m_edPassword->setText(m_strPassword);
    TranslateDialog(this, "QuendaPasswordDlg");
    const int result = GetPrompts().RunDialog(this);
    m_strPassword = m_edPassword->text();
    m_edPassword->clear();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}
