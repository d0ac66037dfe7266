/*
 * Holds one program-wide serial that stays pending until it is replaced, cleared or adopted from
 * an acknowledged write.
 */
#include "panes/PendingEdits.h"

#include "setup/ConfigWriter.h"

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

// If AdoptWrittenSerial returns false, the pending serial stays.
void AdoptAcknowledgedSerial(DEVICE_SETTINGS& s, const uint8_t* txFrame, int txLen) {
    if (AdoptWrittenSerial(s, txFrame, txLen)) ClearPendingSerial();
}
