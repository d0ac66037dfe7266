#include "setup/DownModeDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QPushButton>

namespace {

QPushButton* ModeButton(QDialog* dialog, const QString& text, int id, const QRect& rect) {
    auto* button = new QPushButton(text, dialog);
    SetControlId(button, id);
    button->setGeometry(rect);
    return button;
}

} // namespace

CDownModeDlg::CDownModeDlg(QWidget* parent) : QDialog(parent) {
    InitQuendaResources();
    setObjectName(QStringLiteral("QuendaDownModeDlg"));
    setWindowTitle(QStringLiteral("Download Logs"));
    setFont(ShellDlgFont(8));
    setFixedSize(DluRect(0, 0, 254, 57, 8).size());
    m_btnAuto = ModeButton(this, QStringLiteral("Auto"), IDC_AUTO, DluRect(10, 21, 67, 19, 8));
    m_btnManu = ModeButton(this, QStringLiteral("Manu"), IDC_MANU, DluRect(94, 21, 67, 19, 8));
    m_btnCancel = ModeButton(this, QStringLiteral("Exit"), IDCANCEL, DluRect(177, 21, 67, 19, 8));
    connect(m_btnAuto, &QPushButton::clicked, this, [this] { done(IDC_AUTO); });
    connect(m_btnManu, &QPushButton::clicked, this, [this] { done(IDC_MANU); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CDownModeDlg::reject);
}

void CDownModeDlg::OnInitDialog() {
    const QIcon mode(QStringLiteral(":/icons/download.svg"));
    const QIcon exit(QStringLiteral(":/icons/cancel.svg"));
    for (QPushButton* b : {m_btnAuto, m_btnManu, m_btnCancel}) {
        b->setIcon(b == m_btnCancel ? exit : mode);
        b->setIconSize(QSize(24, 24));
    }
    TranslateDialog(this, "QuendaDownModeDlg");
}

void CDownModeDlg::reject() {
    // Esc and the close box end the dialog as Exit does.
    done(IDCANCEL);
}

int CDownModeDlg::DoModal() {
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    return result == IDC_AUTO || result == IDC_MANU ? result : IDCANCEL;
}
