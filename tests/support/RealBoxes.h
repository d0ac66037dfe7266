#pragma once
// Prompts whose messages and questions open the program's real message
// boxes, so a test sees a box's text as the user does; each box is kept
// and closed at once. Choosers and dialogs are answered as the recorder's.

#include "support/PromptsRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include <vector>

// The text a label (or a tooltip) of this format shows: markup it takes
// for rich text is drawn, not shown.
inline QString SeenText(Qt::TextFormat format, const QString& text) {
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return text;
    QTextDocument shown;
    shown.setHtml(text);
    return shown.toPlainText();
}

class RealBoxes : public PromptsRecorder {
  public:
    // The texts of the boxes shown, as their labels show them.
    std::vector<QString> seen;

    void Message(QWidget* parent, const QString& text, const QString& title, Icon icon) override {
        PromptsRecorder::Message(parent, text, title, icon);
        ShowReal([&] { GetPrompts().Message(parent, text, title, icon); });
    }
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::StandardButtons buttons, Icon icon) override {
        const QMessageBox::StandardButton answer = PromptsRecorder::Ask(parent, text, title, buttons, icon);
        ShowReal([&] { GetPrompts().Ask(parent, text, title, buttons, icon); });
        return answer;
    }

  private:
    // The real dialogs show it; this box is closed once it is up.
    template <class Show> void ShowReal(Show show) {
        SetPrompts(nullptr);
        m_open = true;
        CloseWhenShown();
        show();
        m_open = false;
        SetPrompts(this);
    }
    // Runs in the box's own loop until the box is up.
    void CloseWhenShown() {
        QTimer::singleShot(5, qApp, [this] {
            if (!m_open) return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
            if (!label) return CloseWhenShown();
            seen.push_back(SeenText(label->textFormat(), label->text()));
            box->done(0);
        });
    }
    bool m_open = false;
};
