#include "setup/CommProgressDlg.h"

#include "app/TranslateDialog.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

int NextProgressPosition(int pos) {
    return ((pos + 1) & 31) + 1;
}

CCommProgressDlg::CCommProgressDlg(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), m_strTitle(title) {
    setObjectName(QStringLiteral("QuendaCommProgressDlg"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);

    m_editText = new QLineEdit(this);
    SetControlId(m_editText, 1005);
    m_editText->setReadOnly(true);
    m_editText->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    SetControlId(m_progress, 1006);
    m_progress->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editText);
    layout->addWidget(m_progress);
    // 228 x 43 dialog units.
    resize(342, 70);

    m_progress->setRange(0, 32);
    m_nPos = 1;
    m_progress->setValue(m_nPos);
    setWindowTitle(m_strTitle);
    TranslateDialog(this, "QuendaCommProgressDlg");
    // The box is never a place for input; disabling keeps it from taking
    // focus or clicks while a reply is awaited.
    setEnabled(false);

    // The bar runs from creation to destruction, shown or hidden, so showing
    // the box again goes on where the bar stood.
    connect(&m_timer, &QTimer::timeout, this, &CCommProgressDlg::Step);
    m_timer.start(kStepMs);
}

void CCommProgressDlg::SetText(const QString& text) {
    m_editText->setText(text);
}

QString CCommProgressDlg::Text() const {
    return m_editText->text();
}

void CCommProgressDlg::Step() {
    m_nPos = NextProgressPosition(m_nPos);
    m_progress->setValue(m_nPos);
}
