#pragma once
// Building blocks of the setup dialogs: controls placed by their template's
// dialog units and carrying their control ids (so the language file can
// translate them), and the one way a dialog tells values it cannot send.

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class QComboBox;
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

// A setup dialog the reply handlers reach through its gInfo pointer: the
// pointer names it while it runs and nothing after, so a reply that comes
// late goes nowhere.
class CSetupDialog : public QDialog {
    Q_OBJECT
  public:
    // Runs the dialog, published while it runs.
    int DoModal();

  protected:
    CSetupDialog(QPointer<QObject>& published, QWidget* parent) : QDialog(parent), m_published(published) {}
    // Before the dialog shows: icons, lists, texts of the language file.
    virtual void OnInitDialog() = 0;

  private:
    QPointer<QObject>& m_published;
};

// The icons of a dialog's Read, Write and Cancel buttons.
void SetupActionIcons(QPushButton* read, QPushButton* write, QPushButton* cancel);
