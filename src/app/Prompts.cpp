/*
 * Implements the Prompts interface with Qt's own dialogs and holds the pointer that can replace
 * them. GetPrompts() returns the installed object, or g_dialogPrompts while the pointer is null.
 * Messages and questions both run through RunBox(), while the choosers go straight to QFileDialog.
 */
#include "app/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {

QMessageBox::Icon ToBoxIcon(Prompts::Icon icon) {
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QString TitleOr(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Quenda") : title;
}

// Messages name paths, files, sheets and loggers as they came: a box left
// to guess would take "m<i>q" for markup.
int RunBox(QWidget* parent, const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
           Prompts::Icon icon) {
    QMessageBox box(ToBoxIcon(icon), TitleOr(title), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // For standard buttons exec() returns the StandardButton value, which Ask() casts back. With
    // Yes and No, Escape counts as No, so YesNo() gives false.
    return box.exec();
}

class DialogPrompts : public Prompts {
  public:
    void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        RunBox(parent, text, title, QMessageBox::Ok, icon);
    }
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::StandardButtons buttons, Icon icon) override {
        return QMessageBox::StandardButton(RunBox(parent, text, title, buttons, icon));
    }
    int RunDialog(QDialog* dialog) override { return dialog->exec(); }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        // Cancelling gives a null string, here and in the two choosers below.
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString ExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

DialogPrompts g_dialogPrompts;
Prompts* g_prompts = nullptr;

} // namespace

Prompts& GetPrompts() {
    // The pointer is read on each call, so a reference kept from earlier does not follow a later
    // SetPrompts().
    return g_prompts ? *g_prompts : g_dialogPrompts;
}

void SetPrompts(Prompts* prompts) {
    // Only the pointer is stored: the object must outlive its use, and another SetPrompts() call
    // has to come before it is destroyed.
    g_prompts = prompts;
}
