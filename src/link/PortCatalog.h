#pragma once
// Ports are named by a number 1 to 64, as the settings and the texts need:
// /dev/ttyUSBk is k+1, /dev/ttyACMk is 17+k, /dev/ttySk is 33+k (k < 16
// each), and 49 to 64 are the extra device paths listed, in order, in
// QUENDA_EXTRA_PORTS (comma-separated).

#include <QString>
#include <QStringList>

#include <vector>

inline constexpr int MIN_PORT_NUMBER = 1;
inline constexpr int MAX_PORT_NUMBER = 64;
inline constexpr int FIRST_EXTRA_PORT = 49;
inline constexpr const char* EXTRA_PORTS_VARIABLE = "QUENDA_EXTRA_PORTS";

struct PortEntry {
    int number = 0;
    QString path;
    bool operator==(const PortEntry&) const = default;
};

// The number of a device path by the fixed rule, 0 when it has none.
int PortNumberForDevice(const QString& path);

// The device path of a port number; extra ports come from extraPorts (the
// text of QUENDA_EXTRA_PORTS). Empty for a number without a device.
QString PortDevicePath(int number, const QString& extraPorts);
// The same with the environment's extra ports.
QString PortDevicePath(int number);

// The extra paths of QUENDA_EXTRA_PORTS: blanks trimmed, empty items
// skipped, at most 16.
QStringList ExtraPortPaths(const QString& extraPorts);

// The ports to scan: the numbered system devices and the extra paths that
// exist, in ascending number, each number once.
std::vector<PortEntry> BuildPortCatalog(const QStringList& systemDevices, const QString& extraPorts);

// The catalog of this machine: system serial devices plus the environment's
// extra paths.
std::vector<PortEntry> ScanPortCatalog();
