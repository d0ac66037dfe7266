/*
 * Decides from connection, serial number and device type which display options stay editable, and
 * turns the two typed axis limits into floats.
 */
#include "app/GraphSetupRules.h"

#include <QLocale>

#include <cmath>

bool DisplayOptionsChangeable(const QString& serial, int deviceType) {
    // Without a serial the device type is not looked at: type 5 with an empty serial still returns
    // true.
    if (serial.isEmpty()) return true;
    for (int type : {1, 5, 6, 13, 14129, 21569})
        if (deviceType == type) return false;
    for (const char* word : {"VR29", "K586", "K539", "K617", "K247", "VIREOS"})
        if (serial.contains(QLatin1String(word))) return false;
    return true;
}

bool DewPointOptionChangeable(bool connected, const QString& serial, int deviceType) {
    return !connected && DisplayOptionsChangeable(serial, deviceType);
}

bool ParseYAxisLimits(const QString& upperText, const QString& lowerText, float& upper, float& lower) {
    bool okUpper = false, okLower = false;
    // A comma is taken as the decimal sign too.
    const double u = QString(upperText).replace(',', '.').trimmed().toDouble(&okUpper);
    const double l = QString(lowerText).replace(',', '.').trimmed().toDouble(&okLower);
    if (!okUpper || !okLower || !std::isfinite(u) || !std::isfinite(l) || u <= l) return false;
    if (std::fabs(u) > 1e9 || std::fabs(l) > 1e9) return false;
    upper = float(u);
    lower = float(l);
    return true;
}
