/*
 * A modal message box that also serves as the progress window of a running operation. DoModal
 * fills in the text, registers the box in gInfo.m_hMsgDlg and runs it; the operation then calls
 * MsgDlgUpdate from any thread, which moves to the UI thread, stores the text in gInfo and
 * refreshes the registered box. m_bButtonsEnabled decides whether the user may close it: while it
 * is zero, buttons, Escape and the title bar have no effect, until an update with lParam 1 sets
 * it.
 */
#include "app/MsgDlg.h"

#include "base/GlobalInfo.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

// Builds the controls only. Text and button state are applied by OnInitDialog, so callers set them
// between construction and DoModal.
CMsgDlg::CMsgDlg(QWidget* parent) : QDialog(parent) {
    // Comes first because the icon paths below refer to the program's resources.
    InitQuendaResources();
    setObjectName(QStringLiteral("QuendaMsgDlg"));
    setWindowTitle(QStringLiteral("Message"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_edMsg = new QPlainTextEdit(this);
    SetControlId(m_edMsg, 1001);
    m_edMsg->setReadOnly(true);
    m_edMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(m_btnOK, IDOK);
    m_btnOK->setDefault(true);
    m_btnOK->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    m_btnOK->setIconSize(QSize(24, 24));
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(m_btnCancel, IDCANCEL);
    m_btnCancel->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
    m_btnCancel->setIconSize(QSize(24, 24));
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CMsgDlg::reject);

    auto* buttons = new QHBoxLayout;
    // Stretches of 1, 2 and 1 share out the spare width: of 200 pixels, 50 go to each side and 100
    // between the buttons.
    buttons->addStretch(1);
    buttons->addWidget(m_btnOK);
    buttons->addStretch(2);
    buttons->addWidget(m_btnCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(m_edMsg, 1);
    layout->addLayout(buttons);
    // 230 x 78 dialog units.
    resize(400, 170);
}

// Runs at every DoModal, so the box shown last is the one that receives progress updates.
void CMsgDlg::OnInitDialog() {
    m_edMsg->setPlainText(m_strMsg);
    gInfo.m_hMsgDlg = this;
    m_btnOK->setEnabled(m_bButtonsEnabled != 0);
    m_btnCancel->setEnabled(m_bButtonsEnabled != 0);
    TranslateDialog(this, "QuendaMsgDlg");
}

int CMsgDlg::DoModal() {
    OnInitDialog();
    int result = GetPrompts().RunDialog(this);
    // Anything other than Accepted, Escape included, is reported as IDCANCEL.
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Shows the text held in gInfo. An lParam of 1 marks the end of the operation: it unlocks the box
// and clears m_bDownloading. The first argument is unused.
int CMsgDlg::OnMsgDlgUpdate(int, int lParam) {
    m_edMsg->setPlainText(gInfo.m_strProgressText);
    if (lParam == 1) {
        m_bButtonsEnabled = 1;
        m_btnOK->setEnabled(true);
        m_btnCancel->setEnabled(true);
        gInfo.m_bDownloading = 0;
    }
    // Paints at once, since an operation running on the UI thread would otherwise hold the paint
    // event back.
    m_edMsg->repaint();
    return 1;
}

QString CMsgDlg::ShownText() const {
    return m_edMsg->toPlainText();
}

void CMsgDlg::reject() {
    // While its operation runs, a progress dialog stays open: closing it
    // would let the caller go on before the operation has ended.
    if (!m_bButtonsEnabled) return;
    QDialog::reject();
}

void CMsgDlg::closeEvent(QCloseEvent* event) {
    if (!m_bButtonsEnabled) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

namespace {

// Must run on the UI thread. A null text keeps the stored one, and with no box registered the text
// is still stored.
void UpdateOnUiThread(const QString* text, int lParam) {
    if (text) gInfo.m_strProgressText = *text;
    if (auto* dlg = qobject_cast<CMsgDlg*>(gInfo.m_hMsgDlg.data())) dlg->OnMsgDlgUpdate(1, lParam);
}

// Runs directly on the UI thread, where a blocking queued call would wait for itself forever. From
// another thread it waits until the update is done, which keeps the caller's string alive while
// the pointer is in use.
void Deliver(const QString* text, int lParam) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        UpdateOnUiThread(text, lParam);
        return;
    }
    QMetaObject::invokeMethod(
        app, [text, lParam] { UpdateOnUiThread(text, lParam); }, Qt::BlockingQueuedConnection);
}

} // namespace

// Refreshes or ends the display without changing the text: MsgDlgUpdate(1) unlocks the box under
// its last message.
void MsgDlgUpdate(int lParam) {
    Deliver(nullptr, lParam);
}

void MsgDlgUpdate(const QString& text, int lParam) {
    Deliver(&text, lParam);
}
