#include "panes/PendingEdits.h"

namespace {
QString& Serial() {
    static QString serial;
    return serial;
}
} // namespace

QString PendingSerial() {
    return Serial();
}

void SetPendingSerial(const QString& serial) {
    Serial() = serial;
}

void ClearPendingSerial() {
    Serial().clear();
}
