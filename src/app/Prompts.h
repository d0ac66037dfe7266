#pragma once
// Every message box, modal dialog run and file or folder chooser goes
// through this interface, so tests can answer from a script and check the
// texts shown.

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class Prompts {
  public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Prompts() = default;

    // A message with an OK button.
    virtual void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) = 0;

    // A question; returns the button pressed (one of buttons).
    virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                            QMessageBox::StandardButtons buttons, Icon icon) = 0;

    // Runs a modal dialog and returns its result code.
    virtual int RunDialog(QDialog* dialog) = 0;

    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString ExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;

    // Shortcuts for the common cases.
    void Information(QWidget* parent, const QString& text, const QString& title = QString()) {
        Message(parent, text, title, Icon::Information);
    }
    void Warning(QWidget* parent, const QString& text, const QString& title = QString()) {
        Message(parent, text, title, Icon::Warning);
    }
    void Error(QWidget* parent, const QString& text, const QString& title = QString()) {
        Message(parent, text, title, Icon::Error);
    }
    bool YesNo(QWidget* parent, const QString& text, const QString& title = QString()) {
        return Ask(parent, text, title, QMessageBox::Yes | QMessageBox::No, Icon::Question) ==
               QMessageBox::Yes;
    }
};

// The prompts in use: the real dialogs unless a test installed its own.
Prompts& GetPrompts();

// Installs prompts (nullptr restores the real dialogs). Not owned.
void SetPrompts(Prompts* prompts);
