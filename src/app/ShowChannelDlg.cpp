/*
 * Lets the user tick eight channels and leaves the choice in m_nShow. DoModal() copies
 * gInfo.CHSHOW into m_nShow and the boxes, translates the texts, runs the dialog through
 * GetPrompts() and on OK overwrites the first eight slots. gInfo is only read here, so applying
 * the choice is left to the caller.
 */
#include "app/ShowChannelDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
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
    // Has to come before the buttons are made, as their icons are loaded from ":/icons/" resource
    // paths.
    InitQuendaResources();
    setObjectName(QStringLiteral("QuendaShowChannelDlg"));
    setWindowTitle(QStringLiteral("Show Channels"));
    setFont(ShellDlgFont(8));

    static const char* const kTexts[8] = {"Channel 1st", "Channel 2nd", "Channel 3rd", "Channel 4th",
                                          "Channel 5th", "Channel 6th", "Channel 7th", "Channel 8th"};
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(DluRect(0, 0, 12, 0, 8).width());
    for (int i = 0; i < 8; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromLatin1(kTexts[i]), this);
        // Check boxes are translated as buttons, by id: 1086 for the first channel to 1093 for the
        // eighth.
        SetControlId(m_boxes[i], 1086 + i);
        // Fills column by column, four rows each: i = 5 (the sixth channel) goes to row 1, column
        // 1.
        boxes->addWidget(m_boxes[i], i % 4, i / 4);
    }
    m_btnOK = ThemedButton(this, QStringLiteral("OK"), IDOK, ":/icons/ok.svg");
    m_btnOK->setDefault(true);
    m_btnCancel = ThemedButton(this, QStringLiteral("Cancel"), IDCANCEL, ":/icons/cancel.svg");
    for (QPushButton* b : {m_btnOK, m_btnCancel})
        b->setMinimumSize(DluRect(0, 0, 50, 18, 8).size());
    QHBoxLayout* buttons = SpreadButtonRow({m_btnOK, m_btnCancel});
    auto* box = new QVBoxLayout(this);
    const QSize margin = DluRect(0, 0, 20, 10, 8).size();
    box->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height() / 2);
    box->addLayout(boxes);
    box->addSpacing(margin.height());
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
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
    // After a cancel m_nShow holds the fresh copy of CHSHOW, not the choice of an earlier run.
    if (GetPrompts().RunDialog(this) != QDialog::Accepted) return IDCANCEL;
    // Any non-zero value ticked a box, but a ticked box is read back as 1, so a 2 in CHSHOW comes
    // out as 1.
    for (int i = 0; i < 8; ++i)
        m_nShow[i] = m_boxes[i]->isChecked() ? 1 : 0;
    return IDOK;
}
