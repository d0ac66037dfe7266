#pragma once
// Serial devices of this machine that have a driver (pseudo-terminals are
// never listed; tests reach them through the extra ports).

#include <QStringList>

QStringList SystemSerialDevices();
