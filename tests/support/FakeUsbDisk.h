#pragma once
// A USB-disk logger played in memory behind the transport interface: an
// information answer, records served six to a package, the messages
// written, and the faults a real disk can show.

#include "link/UsbDiskRecords.h"
#include "link/UsbDiskTransport.h"

#include <atomic>
#include <mutex>

class FakeUsbDisk : public UsbDiskTransport {
  public:
    struct Faults {
        int badCrcPackage = 0;      // this package's answer fails its CRC ...
        int badCrcTimes = 0;        // ... this many times (a large number: always)
        int wrongNumberPackage = 0; // this package is answered with its number - 1
        int tooManyPackage = 0;     // this package claims 7 records
        int notDeliveredPackage = 0;
        int goneAfterOpens = -1; // the disk vanishes after this many opens
        bool refuseWrites = false;
        bool badInfoCrc = false;
    };

    UsbDiskInfo info;
    std::vector<UsbDiskRecord> records;
    Faults faults;
    std::atomic<bool> attached{true};

    // Every message written, in order.
    std::vector<std::vector<uint8_t>> Written() const;
    int Opens() const { return m_opens; }

    bool Present() override;
    std::unique_ptr<UsbDiskLink> Open() override;

    // The 58-byte information answer of info.
    std::vector<uint8_t> InfoAnswer() const;
    // The 59-byte answer for package number (from 1).
    std::vector<uint8_t> PackageAnswer(int number);
    int PackageCount() const;

  private:
    friend class FakeUsbDiskLink;
    void Take(const std::vector<uint8_t>& message);
    std::vector<uint8_t> Answer(int length);

    mutable std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_written;
    std::vector<uint8_t> m_pending;
    std::atomic<int> m_opens{0};
    int m_crcFailures = 0;
};

// Packs a record time as the logger does.
uint32_t PackUsbTime(int year, int month, int day, int hour, int minute, int second);
