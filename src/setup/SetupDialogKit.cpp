#include "setup/SetupDialogKit.h"

#include "app/DialogUnits.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

QRect SetupRect(QRect dlu, int fontPoints) {
    return DluRect(dlu.x(), dlu.y(), dlu.width(), dlu.height(), fontPoints);
}

QPushButton* SetupButton(QDialog* dialog, const QString& text, int id, QRect dlu, int fontPoints,
                         const char* icon) {
    auto* button = new QPushButton(text, dialog);
    SetControlId(button, id);
    button->setAutoDefault(false);
    button->setGeometry(SetupRect(dlu, fontPoints));
    if (icon) {
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(22, 22));
    }
    return button;
}

namespace {

// A control with its id, named after it ("edit1019").
template <class Control>
Control* IdControl(QDialog* dialog, const char* kind, int id, QRect dlu, int fontPoints) {
    auto* control = new Control(dialog);
    SetControlId(control, id);
    control->setObjectName(QString::fromLatin1(kind) + QString::number(id));
    control->setGeometry(SetupRect(dlu, fontPoints));
    return control;
}

} // namespace

QLineEdit* SetupEdit(QDialog* dialog, int id, QRect dlu, int fontPoints) {
    return IdControl<QLineEdit>(dialog, "edit", id, dlu, fontPoints);
}

QLabel* SetupLabel(QDialog* dialog, const QString& text, QRect dlu, int fontPoints) {
    auto* label = new QLabel(text, dialog);
    label->setGeometry(SetupRect(dlu, fontPoints));
    return label;
}

QGroupBox* SetupGroup(QDialog* dialog, const QString& title, QRect dlu, int fontPoints) {
    auto* group = new QGroupBox(title, dialog);
    group->setGeometry(SetupRect(dlu, fontPoints));
    group->lower(); // behind the controls placed over it
    return group;
}

QComboBox* SetupCombo(QDialog* dialog, int id, QRect dlu, int fontPoints) {
    return IdControl<QComboBox>(dialog, "combo", id, dlu, fontPoints);
}

void SetupFrame(QDialog* dialog, const char* objectName, const QString& title, QRect dlu, int fontPoints) {
    InitQuendaResources();
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(title);
    dialog->setFont(ShellDlgFont(fontPoints));
    dialog->setFixedSize(SetupRect(dlu, fontPoints).size());
}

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

int CSetupDialog::DoModal() {
    m_published = this;
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    m_published = nullptr;
    return result;
}

void SetupActionIcons(QPushButton* read, QPushButton* write, QPushButton* cancel) {
    read->setIcon(QIcon(QStringLiteral(":/icons/property.svg")));
    write->setIcon(QIcon(QStringLiteral(":/icons/save.svg")));
    cancel->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
}
