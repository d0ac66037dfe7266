/*
 * Translates between serial device paths and the port numbers 1 to 64, and builds the sorted list
 * of ports to scan. Both directions read the same group table, so the paths of the three fixed
 * groups convert there and back. An extra path gets its number only from its position in the
 * comma-separated text. The catalog joins the two sources and is ordered by number.
 */
#include "link/PortCatalog.h"

#include "link/SystemPorts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

struct DeviceGroup {
    const char* prefix;
    int firstNumber;
};

// Must stay ascending and without gaps in steps of kGroupSize, because PortDevicePath takes the
// first group whose end lies above the number.
constexpr DeviceGroup kGroups[] = {{"/dev/ttyUSB", 1}, {"/dev/ttyACM", 17}, {"/dev/ttyS", 33}};
constexpr int kGroupSize = 16;

} // namespace

int PortNumberForDevice(const QString& path) {
    static const QRegularExpression pattern(QStringLiteral("^(/dev/tty(?:USB|ACM|S))(\\d{1,2})$"));
    auto match = pattern.match(path);
    if (!match.hasMatch()) return 0;
    const QString prefix = match.captured(1);
    const QString digits = match.captured(2);
    // With a leading zero allowed, ttyUSB07 would share number 8 with ttyUSB7.
    if (digits.size() > 1 && digits.startsWith('0')) return 0;
    const int k = digits.toInt();
    // Without this limit ttyUSB16 would become 17, the number of ttyACM0.
    if (k >= kGroupSize) return 0;
    for (const DeviceGroup& g : kGroups)
        if (prefix == QLatin1String(g.prefix)) return g.firstNumber + k;
    return 0;
}

QStringList ExtraPortPaths(const QString& extraPorts) {
    QStringList paths;
    for (const QString& item : extraPorts.split(',')) {
        QString path = item.trimmed();
        if (path.isEmpty()) continue;
        if (paths.size() == MAX_PORT_NUMBER - FIRST_EXTRA_PORT + 1) break;
        paths << path;
    }
    return paths;
}

QString PortDevicePath(int number, const QString& extraPorts) {
    if (number < MIN_PORT_NUMBER || number > MAX_PORT_NUMBER) return {};
    if (number >= FIRST_EXTRA_PORT) {
        QStringList extra = ExtraPortPaths(extraPorts);
        int index = number - FIRST_EXTRA_PORT;
        return index < extra.size() ? extra[index] : QString();
    }
    // Number 20 is past the USB group (below 17) but inside the ACM group (below 33), so it gives
    // /dev/ttyACM3.
    for (const DeviceGroup& g : kGroups)
        if (number < g.firstNumber + kGroupSize)
            return QLatin1String(g.prefix) + QString::number(number - g.firstNumber);
    return {};
}

QString PortDevicePath(int number) {
    return PortDevicePath(number, qEnvironmentVariable(EXTRA_PORTS_VARIABLE));
}

std::vector<PortEntry> BuildPortCatalog(const QStringList& systemDevices, const QString& extraPorts) {
    std::vector<PortEntry> ports;
    // Uniqueness goes by number, not by path; the first path added under a number wins.
    auto add = [&](int number, const QString& path) {
        bool known =
            std::any_of(ports.begin(), ports.end(), [&](const PortEntry& p) { return p.number == number; });
        if (!known) ports.push_back({number, path});
    };
    for (const QString& device : systemDevices)
        if (int number = PortNumberForDevice(device)) add(number, device);
    QStringList extra = ExtraPortPaths(extraPorts);
    // A path that does not exist is left out but keeps its place, so the numbers of the paths
    // after it do not shift.
    for (int i = 0; i < extra.size(); ++i)
        if (QFileInfo::exists(extra[i])) add(FIRST_EXTRA_PORT + i, extra[i]);
    std::sort(ports.begin(), ports.end(),
              [](const PortEntry& a, const PortEntry& b) { return a.number < b.number; });
    return ports;
}

std::vector<PortEntry> ScanPortCatalog() {
    return BuildPortCatalog(SystemSerialDevices(), qEnvironmentVariable(EXTRA_PORTS_VARIABLE));
}
