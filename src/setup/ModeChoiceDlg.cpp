/*
 * Builds a three-button question from a Layout and reports which button ended it. The constructor
 * makes the note and buttons, DoModal fills in icons and translated texts through OnInitDialog and
 * then runs the dialog, and each button closes it with its control id as the result. Closing any
 * other way ends as the third button does.
 */
#include "setup/ModeChoiceDlg.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* ModeButton(QDialog* dialog, const QString& text, int id, const QRect& dlu) {
    auto* button = new QPushButton(text, dialog);
    SetControlId(button, id);
    // A minimum, not a fixed size, so a longer translated text can widen the button.
    button->setMinimumSize(DluRect(0, 0, dlu.width(), dlu.height(), 8).size());
    return button;
}

} // namespace

// The Layout is copied, but its texts are plain pointers: section and modeIcon are read again in
// OnInitDialog, so those strings must outlive the dialog.
CModeChoiceDlg::CModeChoiceDlg(const Layout& layout, QWidget* parent) : QDialog(parent), m_layout(layout) {
    InitQuendaResources();
    setObjectName(QString::fromLatin1(layout.section));
    setWindowTitle(QString::fromLatin1(layout.title));
    // The same 8 points go into every DluRect call here; change them together or the sizes no
    // longer fit the font.
    setFont(ShellDlgFont(8));
    auto* box = new QVBoxLayout(this);
    const QSize margin = DluRect(0, 0, 10, 10, 8).size();
    box->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    box->setSpacing(margin.height());
    if (layout.note) {
        auto* note = new QLabel(QString::fromLatin1(layout.note), this);
        note->setWordWrap(true);
        note->setMinimumWidth(DluRect(0, 0, layout.noteRect.width(), 0, 8).width());
        box->addWidget(note);
    }
    m_btnAuto = ModeButton(this, QStringLiteral("Auto"), layout.autoId, layout.buttons[0]);
    m_btnManu = ModeButton(this, QStringLiteral("Manu"), layout.manuId, layout.buttons[1]);
    m_btnCancel = ModeButton(this, QString::fromLatin1(layout.exitText), IDCANCEL, layout.buttons[2]);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_btnAuto, m_btnManu, m_btnCancel})
        buttons->addWidget(b);
    box->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows with its texts and the user cannot
    // resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnAuto, &QPushButton::clicked, this, [this] { done(m_layout.autoId); });
    connect(m_btnManu, &QPushButton::clicked, this, [this] { done(m_layout.manuId); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CModeChoiceDlg::reject);
}

void CModeChoiceDlg::OnInitDialog() {
    const QIcon mode(QString::fromLatin1(m_layout.modeIcon));
    const QIcon exit(QStringLiteral(":/icons/cancel.svg"));
    for (QPushButton* b : {m_btnAuto, m_btnManu, m_btnCancel}) {
        b->setIcon(b == m_btnCancel ? exit : mode);
        b->setIconSize(QSize(24, 24));
    }
    TranslateDialog(this, m_layout.section);
}

// QDialog's own reject would end with 0, which is neither button's id nor IDCANCEL.
void CModeChoiceDlg::reject() {
    // Esc and the close box end the dialog as the third button does.
    done(IDCANCEL);
}

int CModeChoiceDlg::DoModal() {
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    // Any result other than the two mode ids becomes IDCANCEL, so callers need to test only three
    // values.
    return result == m_layout.autoId || result == m_layout.manuId ? result : IDCANCEL;
}
