#pragma once
// Building blocks of the setup dialogs: controls placed by their template's
// dialog units and carrying their control ids (so the language file can
// translate them), and the one way a dialog tells values it cannot send.

#include <QRect>
#include <QString>

#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Dialog units of the dialog's font size (8 or 10).
QRect SetupRect(QRect dlu, int fontPoints);
QPushButton* SetupButton(QDialog* dialog, const QString& text, int id, QRect dlu, int fontPoints,
                         const char* icon = nullptr);
QLineEdit* SetupEdit(QDialog* dialog, int id, QRect dlu, int fontPoints);
QLabel* SetupLabel(QDialog* dialog, const QString& text, QRect dlu, int fontPoints);
QGroupBox* SetupGroup(QDialog* dialog, const QString& title, QRect dlu, int fontPoints);
QComboBox* SetupCombo(QDialog* dialog, int id, QRect dlu, int fontPoints);

// Sizes the dialog, names it and sets its font.
void SetupFrame(QDialog* dialog, const char* objectName, const QString& title, QRect dlu, int fontPoints);

// One warning listing every refused value; nothing when there is none.
// True when something was refused.
bool TellRefused(QWidget* parent, const std::vector<QString>& refused);

// The text of a numeric key, shown in a message box with an OK button.
void TellResult(QWidget* parent, const QString& text, bool success);
