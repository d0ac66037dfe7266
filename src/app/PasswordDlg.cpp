/*
 * Builds a small fixed-size dialog around one hidden-echo field and runs it through the prompts.
 * The constructor wires the Validate button to accept, and DoModal carries the text from
 * m_strPassword into the field and back. The result of DoModal tells the caller whether the text
 * was confirmed.
 */
#include "app/PasswordDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPasswordDlg::CPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuendaPasswordDlg"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(ShellDlgFont(10));

    auto* label = new QLabel(QStringLiteral("Password"), this);
    m_edPassword = new QLineEdit(this);
    SetControlId(m_edPassword, 1019);
    m_edPassword->setEchoMode(QLineEdit::Password);
    m_edPassword->setMinimumWidth(DluRect(0, 0, 78, 0, 10).width());
    auto* validate = new QPushButton(QStringLiteral("Validate"), this);
    SetControlId(validate, IDOK);
    validate->setDefault(true);
    validate->setMinimumSize(DluRect(0, 0, 50, 19, 10).size());
    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_edPassword, 1);
    auto* box = new QVBoxLayout(this);
    const QSize margin = DluRect(0, 0, 20, 12, 10).size();
    box->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height() / 2);
    box->addLayout(field);
    box->addSpacing(margin.height());
    box->addWidget(validate, 0, Qt::AlignHCenter);
    // The dialog follows the layout's size hint and cannot be resized by the user.
    box->setSizeConstraint(QLayout::SetFixedSize);
    connect(validate, &QPushButton::clicked, this, &QDialog::accept);
}

int CPasswordDlg::DoModal() {
    m_edPassword->setText(m_strPassword);
    TranslateDialog(this, "QuendaPasswordDlg");
    const int result = GetPrompts().RunDialog(this);
    // The text is copied back after a cancel as well, so a caller has to go by the returned value.
    m_strPassword = m_edPassword->text();
    // The dialog object can outlive the call, and the widget should not go on holding the
    // password.
    m_edPassword->clear();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}
