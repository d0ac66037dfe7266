/*
 * Lists the system device path of each serial port Qt reports.
 */
#include "link/SystemPorts.h"

#include <QSerialPortInfo>

QStringList SystemSerialDevices() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths << info.systemLocation();
    return paths;
}
