#include "app/RenameDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CRenameDlg::CRenameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CRenameDlg"));
    setWindowTitle(QStringLiteral("Rename"));
    setFont(ShellDlgFont(10));
    setFixedSize(DluRect(0, 0, 192, 97, 10).size());

    auto* format = new QLabel(
        QStringLiteral("Format: *_*.qnda  (* The asterisk part is replaced with a rename character)"), this);
    format->setWordWrap(true);
    format->setGeometry(DluRect(24, 17, 149, 20, 10));
    auto* label = new QLabel(QStringLiteral("New Name:"), this);
    label->setGeometry(DluRect(25, 43, 50, 10, 10));
    m_edName = new QLineEdit(this);
    SetControlId(m_edName, 1019);
    m_edName->setGeometry(DluRect(76, 40, 80, 14, 10));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    ok->setGeometry(DluRect(28, 72, 48, 18, 10));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, IDCANCEL);
    cancel->setGeometry(DluRect(115, 72, 48, 18, 10));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CRenameDlg::DoModal() {
    m_edName->setText(m_strNewName);
    TranslateDialog(this, "CRenameDlg");
    const int result = GetPrompts().RunDialog(this);
    if (result != QDialog::Accepted) return IDCANCEL;
    m_strNewName = m_edName->text();
    return IDOK;
}
