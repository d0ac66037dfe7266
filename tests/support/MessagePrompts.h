#pragma once
// Prompts that record the texts of the program's message dialogs and
// answer them: OK to the first okDialogs since the texts were last
// cleared, No to the later ones. Other dialogs run their scripts.

#include "app/MsgDlg.h"
#include "support/PromptsRecorder.h"

#include <cstddef>
#include <limits>
#include <vector>

class MessagePrompts : public PromptsRecorder {
  public:
    int RunDialog(QDialog* dialog) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(dialog)) {
            messages.push_back(msg->m_strMsg);
            return messages.size() <= okDialogs ? QDialog::Accepted : QDialog::Rejected;
        }
        return PromptsRecorder::RunDialog(dialog);
    }
    // The message dialogs' texts, then the message boxes' texts.
    std::vector<QString> Said() const {
        std::vector<QString> said = messages;
        for (const QString& text : Texts())
            said.push_back(text);
        return said;
    }
    void Clear() {
        messages.clear();
        shown.clear();
    }

    std::vector<QString> messages;
    size_t okDialogs = std::numeric_limits<size_t>::max();
};
