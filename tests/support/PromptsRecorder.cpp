/*
 * Makes itself the program's prompts while it lives, logs what is shown and answers from queues
 * the test fills beforehand. A request takes the front entry of its queue, so a script must follow
 * the order in which the program asks; an empty queue gives a refusal or an empty path.
 */
#include "support/PromptsRecorder.h"

#include <QDialog>

PromptsRecorder::PromptsRecorder() {
    SetPrompts(this);
}

PromptsRecorder::~PromptsRecorder() {
    SetPrompts(nullptr);
}

void PromptsRecorder::Message(QWidget*, const QString& text, const QString& title, Icon icon) {
    shown.push_back({text, title, icon, false});
}

QMessageBox::StandardButton PromptsRecorder::Ask(QWidget*, const QString& text, const QString& title,
                                                 QMessageBox::StandardButtons buttons, Icon icon) {
    shown.push_back({text, title, icon, true});
    if (!answers.empty()) {
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    return (buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
}

int PromptsRecorder::RunDialog(QDialog* dialog) {
    dialogsRun.push_back(dialog->objectName().isEmpty()
                             ? QString::fromLatin1(dialog->metaObject()->className())
                             : dialog->objectName());
    if (dialogScripts.empty()) return QDialog::Rejected;
    auto script = dialogScripts.front();
    // Taken off the queue before it runs, so a script that opens a further dialog reaches the next
    // entry, not itself.
    dialogScripts.pop_front();
    return script(dialog);
}

// Open, save and folder choosers share one queue, so the paths must be in call order whatever the
// kind of chooser.
static QString NextPath(std::deque<QString>& paths) {
    if (paths.empty()) return QString();
    QString p = paths.front();
    paths.pop_front();
    return p;
}

QString PromptsRecorder::OpenFileName(QWidget*, const QString&, const QString&, const QString&) {
    return NextPath(chosenPaths);
}

QString PromptsRecorder::SaveFileName(QWidget*, const QString&, const QString&, const QString&) {
    return NextPath(chosenPaths);
}

QString PromptsRecorder::ExistingDirectory(QWidget*, const QString&, const QString&) {
    return NextPath(chosenPaths);
}

std::vector<QString> PromptsRecorder::Texts() const {
    std::vector<QString> out;
    for (const auto& s : shown)
        out.push_back(s.text);
    return out;
}
