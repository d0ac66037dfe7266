/*
 * Makes the controls, rows and frame that setup dialogs are put together from, and runs those
 * dialogs. Sizes come in as dialog units and pass through SetupSize, which turns them into pixels
 * for the given font size, so a dialog should use one font size for its frame and its controls.
 * Refused values and results are told through the shared prompts.
 */
#include "setup/SetupDialogKit.h"

#include "app/DialogUnits.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

QSize SetupSize(QSize dlu, int fontPoints) {
    return DluRect(0, 0, dlu.width(), dlu.height(), fontPoints).size();
}

QPushButton* SetupButton(QWidget* parent, const QString& text, int id, QSize dlu, int fontPoints,
                         const char* icon) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    // In a QDialog push buttons are auto-default, so Enter in an edit would press one of them;
    // this turns that off.
    button->setAutoDefault(false);
    button->setMinimumSize(SetupSize(dlu, fontPoints));
    if (icon) {
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(22, 22));
    }
    return button;
}

namespace {

// A control with its id, named after it ("edit1019").
template <class Control>
Control* IdControl(QWidget* parent, const char* kind, int id, int dluWidth, int fontPoints) {
    // Shared by edits and combo boxes. Only the width gets a minimum; the height passed to
    // SetupSize is 0 and its result is dropped.
    auto* control = new Control(parent);
    SetControlId(control, id);
    control->setObjectName(QString::fromLatin1(kind) + QString::number(id));
    control->setMinimumWidth(SetupSize({dluWidth, 0}, fontPoints).width());
    return control;
}

} // namespace

QLineEdit* SetupEdit(QWidget* parent, int id, int dluWidth, int fontPoints) {
    return IdControl<QLineEdit>(parent, "edit", id, dluWidth, fontPoints);
}

QComboBox* SetupCombo(QWidget* parent, int id, int dluWidth, int fontPoints) {
    return IdControl<QComboBox>(parent, "combo", id, dluWidth, fontPoints);
}

QLabel* SetupLabel(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QGroupBox* SetupGroup(QWidget* parent, const QString& title) {
    return new QGroupBox(title, parent);
}

void SetupFrame(QDialog* dialog, const char* objectName, const QString& title, int fontPoints) {
    InitQuendaResources();
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(title);
    dialog->setFont(ShellDlgFont(fontPoints));
}

QHBoxLayout* SetupButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // Equal stretches at both ends keep the buttons together in the middle.
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

QHBoxLayout* SpreadButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // A stretch follows each button as well as leading the row, so three buttons sit between four
    // equal gaps.
    for (QPushButton* button : buttons) {
        row->addWidget(button);
        row->addStretch(1);
    }
    return row;
}

void SetupFixedLayout(QLayout* layout) {
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An empty list shows nothing and returns false, so a caller can use the result to decide whether
// to go on.
bool TellRefused(QWidget* parent, const std::vector<QString>& refused) {
    if (refused.empty()) return false;
    QStringList lines;
    for (const QString& r : refused)
        lines << r;
    GetPrompts().Warning(parent, lines.join('\n'));
    return true;
}

void TellResult(QWidget* parent, const QString& text, bool success) {
    GetPrompts().Message(parent, text, QString(),
                         success ? Prompts::Icon::Information : Prompts::Icon::Warning);
}

// The pointer is set before OnInitDialog, so the dialog can already be reached while it fills
// itself, and cleared as soon as the run ends. m_published is a reference to the caller's pointer,
// which must outlive the dialog.
int CSetupDialog::DoModal() {
    m_published = this;
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    m_published = nullptr;
    return result;
}

// All three buttons must exist; none is tested for null.
void SetupActionIcons(QPushButton* read, QPushButton* write, QPushButton* cancel) {
    read->setIcon(QIcon(QStringLiteral(":/icons/property.svg")));
    write->setIcon(QIcon(QStringLiteral(":/icons/save.svg")));
    cancel->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
}
