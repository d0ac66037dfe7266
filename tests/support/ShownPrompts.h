#pragma once
// Prompts that keep every text the user is shown, in order, marked by how
// it was shown.

#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"

#include <functional>
#include <vector>

// Every text the user is shown, in order, marked by how: "D:" the message
// dialog, "P:" the end of a progress dialog, "F:" a frame box, "A:" the
// application box without icon, "I:"/"E:" with the information or error
// icon, "Q:" a question. A progress dialog is held open until its
// operation ends it.
class ShownPrompts : public PromptsRecorder {
  public:
    void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        PromptsRecorder::Message(parent, text, title, icon);
        QString how = QStringLiteral("?:");
        if (icon == Icon::Information)
            how = QStringLiteral("I:");
        else if (icon == Icon::Error)
            how = QStringLiteral("E:");
        else if (icon == Icon::None)
            how = title.isEmpty() ? QStringLiteral("F:") : QStringLiteral("A:");
        events.push_back(how + text);
    }
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::StandardButtons buttons, Icon icon) override {
        events.push_back(QStringLiteral("Q:") + text);
        return PromptsRecorder::Ask(parent, text, title, buttons, icon);
    }
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            if (msg->m_bButtonsEnabled) {
                events.push_back(QStringLiteral("D:") + msg->m_strMsg);
                dialogsRun.push_back(QStringLiteral("QuendaMsgDlg"));
                if (onMessageDialog) onMessageDialog();
                return okAnswers-- > 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            RunUntil([msg] { return msg->m_bButtonsEnabled != 0; }, 50000);
            events.push_back(QStringLiteral("P:") + gInfo.m_strProgressText);
            return int(QDialog::Accepted);
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    // Events since the mark, and a new mark.
    std::vector<QString> Take() {
        std::vector<QString> out(events.begin() + long(mark), events.end());
        mark = events.size();
        return out;
    }
    std::vector<QString> events;
    size_t mark = 0;
    int okAnswers = 0; // message dialogs answered with OK
    // Runs while a message dialog is open (its nested loop).
    std::function<void()> onMessageDialog;
};
