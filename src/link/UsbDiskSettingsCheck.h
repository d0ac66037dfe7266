#pragma once
// The checks the USB-disk logger's settings pass before they are written.

#include "link/UsbDiskRecords.h"

#include <QString>

// The local time as hour x 10000 + minute x 100 + second.
int CurrentTimeHhmmss();

// The numbered list of violations under "Configuration is invalid.", or an
// empty text when the settings may be written. nowHhmmss is the clock of
// the start-time check.
QString ValidateUsbDiskSettings(const UsbDiskSettings& s, int nowHhmmss);
