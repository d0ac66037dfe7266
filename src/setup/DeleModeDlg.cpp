#include "setup/DeleModeDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* ModeButton(QDialog* dialog, const QString& text, int id, const QRect& rect) {
    auto* button = new QPushButton(text, dialog);
    SetControlId(button, id);
    button->setGeometry(rect);
    return button;
}

} // namespace

CDeleModeDlg::CDeleModeDlg(QWidget* parent) : QDialog(parent) {
    InitQuendaResources();
    setObjectName(QStringLiteral("QuendaDeleteModeDlg"));
    setWindowTitle(QStringLiteral("Delete"));
    setFont(ShellDlgFont(8));
    setFixedSize(DluRect(0, 0, 233, 79, 8).size());
    auto* note = new QLabel(QStringLiteral("Please make sure to delete the logs from the logger."), this);
    note->setWordWrap(true);
    note->setGeometry(DluRect(16, 16, 194, 23, 8));
    m_btnAuto = ModeButton(this, QStringLiteral("Auto"), IDC_AUTO, DluRect(12, 52, 57, 16, 8));
    m_btnManu = ModeButton(this, QStringLiteral("Manu"), IDC_MANU, DluRect(87, 52, 57, 16, 8));
    m_btnCancel = ModeButton(this, QStringLiteral("Cancel"), IDCANCEL, DluRect(165, 52, 57, 16, 8));
    connect(m_btnAuto, &QPushButton::clicked, this, [this] { done(IDC_AUTO); });
    connect(m_btnManu, &QPushButton::clicked, this, [this] { done(IDC_MANU); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CDeleModeDlg::reject);
}

void CDeleModeDlg::OnInitDialog() {
    const QIcon mode(QStringLiteral(":/icons/delete.svg"));
    const QIcon exit(QStringLiteral(":/icons/cancel.svg"));
    for (QPushButton* b : {m_btnAuto, m_btnManu, m_btnCancel}) {
        b->setIcon(b == m_btnCancel ? exit : mode);
        b->setIconSize(QSize(24, 24));
    }
    TranslateDialog(this, "QuendaDeleteModeDlg");
}

void CDeleModeDlg::reject() {
    // Esc and the close box end the dialog as Cancel does.
    done(IDCANCEL);
}

int CDeleModeDlg::DoModal() {
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    return result == IDC_AUTO || result == IDC_MANU ? result : IDCANCEL;
}
