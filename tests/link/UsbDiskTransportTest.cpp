// Finding the logger's disk in sysfs, and the download through a fake disk
// with the faults a real one shows.

#include "link/UsbDiskTransport.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "link/UsbDiskDownload.h"
#include "link/UsbDiskFrame.h"
#include "support/FakeUsbDisk.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Builds a small sysfs tree and a dev folder in a temporary directory. The search takes both roots
// as arguments, so it never meets the disks of the machine running the test.
class FakeSysfs : public ::testing::Test {
  protected:
    // Each text file ends in a newline, as sysfs attributes do, so the search has to trim that as
    // well as the padding spaces. The node under dev is an empty plain file.
    void AddDisk(const QString& node, const QByteArray& vendor, const QByteArray& model) {
        const QString device = dir.path() + "/sys/class/scsi_generic/" + node + "/device";
        ASSERT_TRUE(QDir().mkpath(device));
        Write(device + "/vendor", vendor + "\n");
        Write(device + "/model", model + "\n");
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/dev"));
        Write(dir.path() + "/dev/" + node, "");
    }
    // The file is closed when f goes out of scope, so the bytes are on hand for the code under
    // test.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::string Sys() const { return (dir.path() + "/sys").toStdString(); }
    std::string Dev() const { return (dir.path() + "/dev").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(FakeSysfs, FindsTheLoggerByTrimmedVendorAndModelInAnyCase) {
    AddDisk("sg0", "ATA     ", "Samsung SSD 870 ");
    AddDisk("sg1", "HOLTEK  ", "DataLogger      ");
    EXPECT_EQ(FindUsbLoggerDisk(Sys(), Dev()), Dev() + "/sg1");
}

// Vendor and model must both match: the first disk has just the right vendor, the second just the
// right model.
TEST_F(FakeSysfs, NoLoggerAmongOtherDisks) {
    AddDisk("sg0", "Holtek  ", "Mass Storage    ");
    AddDisk("sg1", "Kingston", "DataLogger      ");
    EXPECT_EQ(FindUsbLoggerDisk(Sys(), Dev()), "");
    // A sysfs folder that doesn't exist gives an empty path, the same as no logger found.
    EXPECT_EQ(FindUsbLoggerDisk(dir.path().toStdString() + "/none", Dev()), "");
}

TEST_F(FakeSysfs, ADiskOfAnotherVendorIsNeverOpened) {
    AddDisk("sg0", "ATA     ", "DataLogger      ");
    AddDisk("sg1", "Holtek", "DataLogger");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watch is set after AddDisk has written the file, so the opening done there is not
    // counted.
    ASSERT_GE(inotify_add_watch(watch, (dir.path() + "/dev/sg0").toUtf8().constData(), IN_OPEN), 0);
    std::unique_ptr<UsbDiskTransport> transport = MakeScsiUsbDiskTransport(Sys(), Dev());
    EXPECT_TRUE(transport->Present());
    std::unique_ptr<UsbDiskLink> link = transport->Open();
    ASSERT_TRUE(link);
    // A plain file is no SCSI device: the command fails instead of hanging.
    EXPECT_FALSE(link->Write(UsbDiskReadInfoRequest()));
    char events[256];
    // The descriptor doesn't block, so read returns -1 at once when no open was recorded. A
    // positive count would mean that sg0 had been opened.
    EXPECT_LT(read(watch, events, sizeof events), 0) << "sg0 was opened";
    close(watch);
}

// A logger with n records, the k-th at 2025-12-15 08:00:k and k/10 degrees.
void FillRecords(FakeUsbDisk& disk, int n) {
    for (int k = 0; k < n; ++k) {
        UsbDiskRecord r;
        // Seconds carry over into minutes, so k = 75 gives 08:01:15.
        r.time = PackedTime::FromWord(PackUsbTime(2025, 12, 15, 8, k / 60, k % 60));
        // Channel 1 starts at -0.5 and is negative for the first five records. Channel 2 starts at
        // 50.0, so record 13 has 51.3.
        r.ch1Tenths = int16_t(k - 5);
        r.ch2Tenths = int16_t(500 + k);
        disk.records.push_back(r);
    }
}

// Runs a whole download in one call. Progress texts are collected if the caller gives a list, and
// max is the number of rows the table may take.
UsbDiskDownloadResult Download(FakeUsbDisk& disk, std::vector<QString>* texts = nullptr,
                               uint32_t max = 140000) {
    return RunUsbDiskDownload(
        disk,
        [&](const QString& t) {
            if (texts) texts->push_back(t);
        },
        max);
}

TEST(UsbDiskDownload, SeveralPackagesInOrder) {
    FakeUsbDisk disk;
    FillRecords(disk, 14);
    std::vector<QString> texts;
    const UsbDiskDownloadResult r = Download(disk, &texts);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.text, "\r\nSuccess.");
    EXPECT_EQ(r.packagesDone, 3);
    ASSERT_EQ(r.rows.size(), 14u);
    EXPECT_EQ(std::string(r.rows[13].time.data(), 14), "20251215080013");
    EXPECT_FLOAT_EQ(r.rows[0].values[0], -0.5f);
    EXPECT_FLOAT_EQ(r.rows[13].values[1], 51.3f);
    ASSERT_EQ(texts.size(), 3u);
    // One text comes before each package. The total is known only from the first answer, so the
    // first text still says 1 and the third says 3.
    EXPECT_EQ(texts[0], "\r\nDownloading 0 packages, total 1 packages...");
    EXPECT_EQ(texts[2], "\r\nDownloading 2 packages, total 3 packages...");
    const auto written = disk.Written();
    // Three requests for three packages: the total ends the loop, with no extra request to find
    // the end.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], UsbDiskReadPackageRequest(3));
}

// A translated text with format signs shows as it is, the counts in their
// places.
TEST(UsbDiskDownload, TranslatedProgressTextKeepsItsFormatSigns) {
    TempProgramFolder home;
    // The texts contain %1, %2, %5 and %% on purpose. Filling in the counts with chained
    // QString::arg calls would replace such signs inside the translation.
    home.Write("english.ini", "[QuendaMSGBOX]\n51014=Lade %5\n51015=von %2 %%\n51313=Pakete %1\n");
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    ReadSystemConfiguration();
    FakeUsbDisk disk;
    FillRecords(disk, 14);
    std::vector<QString> texts;
    Download(disk, &texts);
    // Reset before the checks, because a failing ASSERT leaves the test at once and the
    // translation would stay loaded for later tests.
    ClearLanguageFile();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Lade %5 2 von %2 %% 3 Pakete %1");
}

TEST(UsbDiskDownload, EmptyLoggerHasNoData) {
    FakeUsbDisk disk;
    const UsbDiskDownloadResult r = Download(disk);
    EXPECT_FALSE(r.Succeeded());
    // The download itself ran to its end, yet it doesn't count as a success, because that takes
    // records as well.
    EXPECT_EQ(r.end, UsbDownloadEnd::Complete);
    EXPECT_EQ(r.text, "\r\n no data...");
}

TEST(UsbDiskDownload, OneBadCrcFetchesThePackageAgain) {
    FakeUsbDisk disk;
    FillRecords(disk, 14);
    disk.faults.badCrcPackage = 2;
    disk.faults.badCrcTimes = 1;
    std::vector<QString> texts;
    const UsbDiskDownloadResult r = Download(disk, &texts);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.rows.size(), 14u);
    // Three packages and one repeat make four requests. The rows still number 14, so the bad
    // answer added none.
    EXPECT_EQ(disk.Written().size(), 4u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\r\n USB CRC detection abnormal..."), texts.end());
}

// Besides the text, each case fixes the end code and the rows kept from the packages before the
// fault.
struct FaultCase {
    const char* name;
    void (*set)(FakeUsbDisk::Faults&);
    UsbDownloadEnd end;
    const char* text;
    size_t rows;
};

TEST(UsbDiskDownload, EachFaultEndsWithItsTextAndNoSuccess) {
    // The rows come in steps of six: a fault at package 2 leaves 6, one at package 3 leaves 12. A
    // package not delivered has two texts, depending on whether records have already arrived. Each
    // package takes one open, so a disk gone after two opens has delivered two packages.
    const FaultCase cases[] = {
        {"last package always bad CRC",
         [](FakeUsbDisk::Faults& f) { f.badCrcPackage = 3, f.badCrcTimes = 1000; },
         UsbDownloadEnd::CrcExhausted, "\r\n data packet download exception...", 12},
        {"wrong package number", [](FakeUsbDisk::Faults& f) { f.wrongNumberPackage = 2; },
         UsbDownloadEnd::BadPackage, "\r\n data packet download exception...", 6},
        {"too many records", [](FakeUsbDisk::Faults& f) { f.tooManyPackage = 3; }, UsbDownloadEnd::BadPackage,
         "\r\n data packet download exception...", 12},
        {"disk gone mid-download", [](FakeUsbDisk::Faults& f) { f.goneAfterOpens = 2; },
         UsbDownloadEnd::DiskGone, "\r\n USB communication anomaly...", 12},
        {"commands refused", [](FakeUsbDisk::Faults& f) { f.refuseWrites = true; },
         UsbDownloadEnd::ExchangeFail, "\r\n USB communication anomaly...", 0},
        {"first package not delivered", [](FakeUsbDisk::Faults& f) { f.notDeliveredPackage = 1; },
         UsbDownloadEnd::NotDelivered, "\r\n no data...", 0},
        {"later package not delivered", [](FakeUsbDisk::Faults& f) { f.notDeliveredPackage = 3; },
         UsbDownloadEnd::NotDelivered, "\r\n data packet download exception...", 12},
    };
    for (const FaultCase& c : cases) {
        // A new disk for each case, so faults and counters don't carry over.
        FakeUsbDisk disk;
        FillRecords(disk, 14);
        c.set(disk.faults);
        const UsbDiskDownloadResult r = Download(disk);
        EXPECT_FALSE(r.Succeeded()) << c.name;
        EXPECT_EQ(r.end, c.end) << c.name;
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(r.rows.size(), c.rows) << c.name;
    }
}

TEST(UsbDiskDownload, AFullTableEndsTheDownload) {
    FakeUsbDisk disk;
    FillRecords(disk, 14);
    // A limit of 8 falls inside the second package: six rows from the first and two from the
    // second are kept, and the rest is dropped.
    const UsbDiskDownloadResult r = Download(disk, nullptr, 8);
    EXPECT_EQ(r.end, UsbDownloadEnd::TableFull);
    EXPECT_EQ(r.rows.size(), 8u);
    EXPECT_FALSE(r.Succeeded());
}

} // namespace
