/*
 * Answers the logger's USB messages from memory. A link's Write stores the message as the disk's
 * pending request, and the following Read builds the answer to it, so a Write has to come before
 * its Read. The request and the log of messages sit in the disk, not in the link, and are shared
 * by all links opened on it under one mutex. Faults are applied on the way, mostly while an answer
 * is built.
 */
#include "support/FakeUsbDisk.h"

#include "link/UsbDiskFrame.h"

#include <QtEndian>

#include <algorithm>

class FakeUsbDiskLink : public UsbDiskLink {
  public:
    explicit FakeUsbDiskLink(FakeUsbDisk& disk) : m_disk(disk) {}
    bool Write(std::span<const uint8_t> message) override {
        // A refused message is not recorded, so it neither shows in Written() nor replaces the
        // pending request.
        if (m_disk.faults.refuseWrites || !m_disk.attached) return false;
        m_disk.Take(std::vector<uint8_t>(message.begin(), message.end()));
        return true;
    }
    bool Read(std::vector<uint8_t>& answer, int length) override {
        if (!m_disk.attached) return false;
        answer = m_disk.Answer(length);
        // An unknown request or a length that does not fit it yields an empty answer, which fails
        // here for any positive length.
        return int(answer.size()) == length;
    }

  private:
    FakeUsbDisk& m_disk;
};

namespace {

// Low byte first; negative values keep their two's complement, so -55 is stored as C9 FF.
void Put16(std::vector<uint8_t>& f, size_t at, int v) {
    f[at] = uint8_t(v & 0xFF);
    f[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// Must run after the last field is set, since the CRC covers everything before the final two
// bytes.
void Seal(std::vector<uint8_t>& f) {
    const uint16_t crc = Crc16Modbus(std::span<const uint8_t>(f).first(f.size() - 2));
    Put16(f, f.size() - 2, crc);
}

} // namespace

uint32_t PackUsbTime(int year, int month, int day, int hour, int minute, int second) {
    // From bit 0: second and minute take 6 bits each, hour and day 5, month 4, then years since
    // 2000. One minute and 5 seconds gives 1 << 6 | 5 = 69.
    return uint32_t(second) | uint32_t(minute) << 6 | uint32_t(hour) << 12 | uint32_t(day) << 17 |
           uint32_t(month) << 22 | uint32_t(year - 2000) << 26;
}

std::vector<std::vector<uint8_t>> FakeUsbDisk::Written() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_written;
}

bool FakeUsbDisk::Present() {
    // A negative limit means no limit; with 2, two opens succeed and the disk is then absent.
    return attached && (faults.goneAfterOpens < 0 || m_opens < faults.goneAfterOpens);
}

std::unique_ptr<UsbDiskLink> FakeUsbDisk::Open() {
    if (!Present()) return nullptr;
    ++m_opens;
    return std::make_unique<FakeUsbDiskLink>(*this);
}

void FakeUsbDisk::Take(const std::vector<uint8_t>& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_written.push_back(message);
    m_pending = message;
}

std::vector<uint8_t> FakeUsbDisk::Answer(int length) {
    std::vector<uint8_t> request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        request = m_pending;
    }
    if (request.size() >= 3 && request[2] == USB_CMD_READ_INFO && length == USB_INFO_ANSWER_SIZE)
        return InfoAnswer();
    if (request.size() >= 5 && request[2] == USB_CMD_READ_PACKAGE && length == USB_PACKAGE_ANSWER_SIZE)
        return PackageAnswer(request[3] | request[4] << 8);
    return {};
}

int FakeUsbDisk::PackageCount() const {
    // Rounds up, so 7 records need 2 packages; an empty disk still reports one, with a record
    // count of 0.
    return std::max<int>(1, int((records.size() + 5) / 6));
}

std::vector<uint8_t> FakeUsbDisk::InfoAnswer() const {
    std::vector<uint8_t> f(USB_INFO_ANSWER_SIZE, 0);
    f[0] = 0x5A;
    f[1] = 0xA5;
    f[2] = USB_CMD_READ_INFO;
    std::copy_n(info.serial.begin(), std::min<size_t>(10, info.serial.size()), f.begin() + 3);
    std::copy_n(info.name.begin(), std::min<size_t>(10, info.name.size()), f.begin() + 13);
    f[23] = info.deviceType;
    std::copy(info.model.begin(), info.model.end(), f.begin() + 24);
    f[29] = info.sampleInterval;
    Put16(f, 30, info.logInterval);
    Put16(f, 32, info.logCount);
    Put16(f, 34, info.logCapacity);
    f[36] = info.tempUnit;
    f[37] = info.workState;
    f[38] = info.repeatStart;
    f[39] = info.startOption;
    qToLittleEndian<int32_t>(info.startValue, f.data() + 40);
    Put16(f, 44, info.highTenths[0]);
    Put16(f, 46, info.lowTenths[0]);
    Put16(f, 48, info.highTenths[1]);
    Put16(f, 50, info.lowTenths[1]);
    Put16(f, 52, info.offsetTenths[0]);
    Put16(f, 54, info.offsetTenths[1]);
    Seal(f);
    // Flipped after sealing, so the stored CRC no longer matches.
    if (faults.badInfoCrc) f[56] ^= 0xFF;
    return f;
}

std::vector<uint8_t> FakeUsbDisk::PackageAnswer(int number) {
    std::vector<uint8_t> f(USB_PACKAGE_ANSWER_SIZE, 0);
    f[0] = 0x5A;
    f[1] = 0xA5;
    f[2] = USB_CMD_READ_PACKAGE;
    const int total = PackageCount();
    f[3] = number == faults.notDeliveredPackage || number > total ? 0 : 1;
    Put16(f, 4, number == faults.wrongNumberPackage ? number - 1 : number);
    Put16(f, 6, total);
    const size_t first = size_t(number - 1) * 6;
    // With 8 records, package 2 starts at index 6 and carries 2; unused slots stay zero.
    const size_t count = first < records.size() ? std::min<size_t>(6, records.size() - first) : 0;
    f[8] = number == faults.tooManyPackage ? 7 : uint8_t(count);
    for (size_t i = 0; i < count; ++i) {
        const UsbDiskRecord& r = records[first + i];
        const size_t at = 9 + 8 * i;
        qToLittleEndian<uint32_t>(
            PackUsbTime(r.time.year, r.time.month, r.time.day, r.time.hour, r.time.minute, r.time.second),
            f.data() + at);
        Put16(f, at + 4, r.ch1Tenths);
        Put16(f, at + 6, r.ch2Tenths);
    }
    Seal(f);
    // The count runs across requests: with badCrcTimes at 2, the third answer for this package is
    // intact.
    if (number == faults.badCrcPackage && m_crcFailures < faults.badCrcTimes) {
        ++m_crcFailures;
        f[57] ^= 0xFF;
    }
    return f;
}
