/*
 * Defines the logging category and switches its debug level at run time.
 */
#include "base/Diagnostics.h"

Q_LOGGING_CATEGORY(lcQuenda, "quenda", QtInfoMsg)

void EnableDiagnosticOutput(bool on) {
    const_cast<QLoggingCategory&>(lcQuenda()).setEnabled(QtDebugMsg, on);
}
