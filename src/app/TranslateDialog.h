#pragma once
// Replaces the texts of an open dialog from its section of the language file.
// Translatable widgets carry their control id as a property; labels are
// numbered from 1000 in creation order instead.

class QWidget;

// The control id of a widget (0 when it has none).
void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);

// Does nothing without a language file or with an empty section name.
void TranslateDialog(QWidget* dialog, const char* section);
