#pragma once
// Diagnostic output of the program: one logging category on standard error.
// Debug lines are off unless the debug console is switched on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQuenda)

#define QDIAG qCDebug(lcQuenda).noquote()

// Turns the category's debug lines on or off.
void EnableDiagnosticOutput(bool on);
