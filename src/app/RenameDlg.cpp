/*
 * Builds a small fixed-size form and carries a name between m_strNewName and the line edit.
 * DoModal() fills the edit, translates the texts, runs the dialog through GetPrompts() and copies
 * the edit back only on acceptance, so after a cancel m_strNewName is unchanged.
 */
#include "app/RenameDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CRenameDlg::CRenameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CRenameDlg"));
    setWindowTitle(QStringLiteral("Rename"));
    setFont(ShellDlgFont(10));

    // TranslateDialog() numbers labels from 1000 in child order: this one gets key 1000 and "New
    // Name:" gets 1001. A label created before them would shift both keys.
    auto* format = new QLabel(
        QStringLiteral("Format: *_*.qnda  (* The asterisk part is replaced with a rename character)"), this);
    format->setWordWrap(true);
    format->setMinimumWidth(DluRect(0, 0, 149, 0, 10).width());
    auto* label = new QLabel(QStringLiteral("New Name:"), this);
    m_edName = new QLineEdit(this);
    SetControlId(m_edName, 1019);
    m_edName->setMinimumWidth(DluRect(0, 0, 80, 0, 10).width());
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // The id is also the button's translation key; TranslateDialog() skips a button whose id is 0.
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, IDCANCEL);
    for (QPushButton* b : {ok, cancel})
        b->setMinimumSize(DluRect(0, 0, 48, 18, 10).size());
    auto* name = new QHBoxLayout;
    name->addWidget(label);
    name->addWidget(m_edName, 1);
    QHBoxLayout* buttons = SpreadButtonRow({ok, cancel});
    auto* box = new QVBoxLayout(this);
    const QSize margin = DluRect(0, 0, 18, 10, 10).size();
    box->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height() / 2);
    box->addWidget(format);
    box->addLayout(name);
    box->addSpacing(margin.height());
    box->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows with longer translated texts and the
    // user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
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
