#pragma once
// Long work done on the user-interface thread over a count of items (a PDF
// report, a database export) shows how far it has come in the frame's
// progress window.

#include <QString>

// "text done / total", the language text taken as it is.
QString WorkProgressText(const QString& text, int done, int total);

// Shows WorkProgressText in the frame's progress window and lets it paint.
// No user input is handled meanwhile, so no command changes the records
// under the work. The caller hides the window when the work ends.
void ShowWorkProgress(const QString& text, int done, int total);
