/*
 * Checks the fixed mapping between port numbers and device paths in both directions, then the
 * catalog built from it. Numbers 1 to 48 belong to three device families of 16 each, and 49 to 64
 * to a comma-separated list of extra paths.
 */
#include "link/PortCatalog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

TEST(PortCatalog, NumbersFromDeviceNames) {
    // Zero means no number: an index above 15, a leading zero or a missing /dev/ prefix all give
    // it.
    const std::pair<const char*, int> cases[] = {
        {"/dev/ttyUSB0", 1},   {"/dev/ttyUSB15", 16}, {"/dev/ttyUSB16", 0}, {"/dev/ttyACM0", 17},
        {"/dev/ttyACM15", 32}, {"/dev/ttyS0", 33},    {"/dev/ttyS15", 48},  {"/dev/ttyS16", 0},
        {"/dev/ttyUSB01", 0},  {"/dev/ttyAMA0", 0},   {"/dev/pts/3", 0},    {"ttyUSB0", 0},
    };
    for (auto [path, number] : cases) {
        EXPECT_EQ(PortNumberForDevice(path), number) << path;
        if (number) {
            EXPECT_EQ(PortDevicePath(number, QString()), path) << number;
        }
    }
}

TEST(PortCatalog, ExtraPortsTakeNumbersFrom49) {
    // Blank entries take no number, so /tmp/b gets 50, not 51.
    const QString extra = " /tmp/a , ,/tmp/b,";
    EXPECT_EQ(ExtraPortPaths(extra), QStringList({"/tmp/a", "/tmp/b"}));
    EXPECT_EQ(PortDevicePath(49, extra), "/tmp/a");
    EXPECT_EQ(PortDevicePath(50, extra), "/tmp/b");
    EXPECT_EQ(PortDevicePath(51, extra), "");
    for (int bad : {0, 65, -1})
        EXPECT_EQ(PortDevicePath(bad, extra), "") << bad;
    // Only 16 extras fit: p15 gets 49 + 15 = 64, and p16 onwards are dropped.
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QString("/tmp/p%1").arg(i);
    EXPECT_EQ(ExtraPortPaths(many.join(',')).size(), 16);
    EXPECT_EQ(PortDevicePath(64, many.join(',')), "/tmp/p15");
}

TEST(PortCatalog, ScanListsExistingPortsInAscendingNumber) {
    QTemporaryDir dir;
    const QString present = dir.filePath("line");
    QFile(present).open(QIODevice::WriteOnly);
    const QString extra = dir.filePath("gone") + "," + present;
    auto ports =
        BuildPortCatalog({"/dev/ttyS1", "/dev/ttyUSB2", "/dev/pts/4", "/dev/ttyACM0", "/dev/ttyUSB2"}, extra);
    // The missing first extra still uses up 49, so the existing one stays 50; the repeated ttyUSB2
    // appears once.
    std::vector<PortEntry> expected = {
        {3, "/dev/ttyUSB2"}, {17, "/dev/ttyACM0"}, {34, "/dev/ttyS1"}, {50, present}};
    EXPECT_EQ(ports, expected);
}

} // namespace
