#include "app/TranslateDialog.h"

#include "base/TextLookup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

constexpr const char* kIdProperty = "quendaCtrlId";
constexpr int kDialogBuffer = 501;

QString HexKey(int key) {
    return QString::asprintf("%06X", unsigned(key));
}

bool TakesPart(const QString& text) {
    return text.size() >= 2 && !text.contains("[ ]");
}

// The translated text for key, or null when the key is missing (then the
// text is written back with the marker and the control keeps its text).
QString Lookup(const QString& section, int key, const QString& current) {
    QString value;
    if (ReadLangString(section, HexKey(key), QString(), value, kDialogBuffer) > 0) return value;
    QString written = WriteBackMissingText(section, HexKey(key), current);
    return written == current + kMissingTextMarker ? QString() : written;
}

void TranslateCombo(const QString& section, QComboBox* combo) {
    const int count = combo->count();
    const int selection = combo->currentIndex();
    int runningKey = ControlId(combo) * 100;
    for (int i = 0; i < count; ++i) {
        QString item = combo->itemText(i);
        if (item.isEmpty()) continue;
        runningKey += i;
        QString value = Lookup(section, runningKey, item);
        if (!value.isNull()) combo->setItemText(i, value);
    }
    combo->setCurrentIndex(selection);
}

} // namespace

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kIdProperty, id);
}

int ControlId(const QWidget* widget) {
    return widget->property(kIdProperty).toInt();
}

void TranslateDialog(QWidget* dialog, const char* sectionName) {
    if (!dialog || !sectionName || !*sectionName || LanguageFilePath().empty()) return;
    const QString section = QString::fromUtf8(sectionName);
    // The dialog's missing texts go into the file in one write.
    LanguageWriteBatch writeBack;

    QString caption = Lookup(section, ControlId(dialog), dialog->windowTitle());
    if (!caption.isNull()) dialog->setWindowTitle(caption);

    int staticKey = 1000;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            if (!TakesPart(label->text())) continue;
            QString value = Lookup(section, staticKey++, label->text());
            if (!value.isNull()) label->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // Buttons made by Qt itself (no id) are not ours to translate.
            if (ControlId(button) == 0 || !TakesPart(button->text())) continue;
            QString value = Lookup(section, ControlId(button), button->text());
            if (!value.isNull()) button->setText(value);
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            // A frame without an id would share one key with every other; skip it.
            if (ControlId(group) == 0 || !TakesPart(group->title())) continue;
            QString value = Lookup(section, ControlId(group), group->title());
            if (!value.isNull()) group->setTitle(value);
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            if (!TakesPart(combo->currentText())) continue;
            TranslateCombo(section, combo);
        }
    }
}
