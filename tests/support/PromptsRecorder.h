#pragma once
// Prompts that record every message and answer from a script, so widget
// tests run headless and can check the texts a user would see.

#include "app/Prompts.h"

#include <deque>
#include <functional>
#include <vector>

class PromptsRecorder : public Prompts {
  public:
    struct Shown {
        QString text;
        QString title;
        Icon icon;
        bool question;
    };

    PromptsRecorder();  // installs itself
    ~PromptsRecorder(); // restores the real dialogs

    void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::StandardButtons buttons, Icon icon) override;
    int RunDialog(QDialog* dialog) override;
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString ExistingDirectory(QWidget*, const QString&, const QString&) override;

    // Answers, used in order; a question without a scripted answer gets No
    // (or Cancel), a dialog without a script is rejected, a chooser returns "".
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<std::function<int(QDialog*)>> dialogScripts;
    std::deque<QString> chosenPaths;

    std::vector<Shown> shown;
    std::vector<QString> dialogsRun; // object names or class names

    // The texts shown, in order.
    std::vector<QString> Texts() const;
};
