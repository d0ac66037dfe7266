/*
 * Collects the twelve adjustments and a password and sends them on request. Fill loads the fields
 * from the caller's values. OnAdjust checks the password, then all the values, then stores them in
 * gInfo and sends them. Ok and Cancel only close the dialog.
 */
#include "setup/K247adjustDlg.h"

#include "app/FrameServices.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "setup/DialogRequests.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CK247adjustDlg::CK247adjustDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("K247 Adjustment"));
    auto* form = new QFormLayout;
    for (int i = 0; i < kK247AdjustCount; ++i) {
        m_editAdjust[size_t(i)] = new QLineEdit(this);
        form->addRow(K247AdjustCaption(i), m_editAdjust[size_t(i)]);
    }
    m_editPassword = new QLineEdit(this);
    m_editPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), m_editPassword);
    m_btnAdjust = new QPushButton(QStringLiteral("Adjust"), this);
    // Keeps Enter in a field from triggering a send; the button must be pressed itself.
    m_btnAdjust->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole emits neither accepted nor rejected, so sending does not close the dialog.
    buttons->addButton(m_btnAdjust, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_btnAdjust, &QPushButton::clicked, this, &CK247adjustDlg::OnAdjust);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
}

void CK247adjustDlg::Fill(const K247AdjustValues& tenths) {
    for (int i = 0; i < kK247AdjustCount; ++i)
        m_editAdjust[size_t(i)]->setText(K247AdjustText(tenths[size_t(i)]));
    m_editPassword->clear();
}

void CK247adjustDlg::OnAdjust() {
    if (!K247AdjustPasswordMatches(m_editPassword->text())) {
        GetPrompts().Warning(this, QStringLiteral("password error."));
        return;
    }
    QStringList texts;
    for (QLineEdit* e : m_editAdjust)
        texts << e->text();
    K247AdjustValues values{};
    const std::vector<QString> refused = K247AdjustFromTexts(texts, values);
    if (!refused.empty()) {
        // Only the first refused field is named; the next one shows up at the next try.
        GetPrompts().Warning(this, refused.front());
        return;
    }
    // The copy checks no bound, so gInfo.m_k247Adjust needs room for kK247AdjustCount values. They
    // stay stored even if sending fails.
    std::copy(values.begin(), values.end(), gInfo.m_k247Adjust);
    FrameServices* frame = Frame();
    // Progress is shown only for a request the frame has taken.
    if (frame && frame->SendDialogRequest({{}, K247AdjustRequest(values)}))
        frame->ShowProgress(GetMsgBoxText("51382", "Synchronizing the configuration to the logger..."));
}
