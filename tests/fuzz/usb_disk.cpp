// The USB-disk logger's answers: the first byte chooses the information
// answer or the download loop, and whether each answer gets a valid CRC
// (so the fuzzer reaches the fields behind it). The download reads one
// 59-byte answer per fetch from the rest until it runs out; it must end,
// keep within its table and count packages forward only.
#include "FuzzSeeds.h"
#include "link/UsbDiskDownload.h"
#include "link/UsbDiskFrame.h"
#include "link/UsbDiskRecords.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Plays a USB-disk logger whose answers come from the fuzz input, or parses a single information
// answer. Bit 0 of the first byte picks the download, bit 1 asks for a fresh CRC on each answer,
// and the upper six bits set the row limit. FuzzDisk opens FuzzLink objects that draw on one
// shared FuzzInput, so the download moves forward through the bytes until none are left. Seal
// writes the CRC of everything before the last two bytes, low byte first, and needs at least two
// bytes.
void Seal(std::vector<uint8_t>& f) {
    const uint16_t crc = Crc16Modbus(std::span<const uint8_t>(f.data(), f.size() - 2));
    f[f.size() - 2] = uint8_t(crc & 0xFF);
    f[f.size() - 1] = uint8_t(crc >> 8);
}

class FuzzLink : public UsbDiskLink {
  public:
    FuzzLink(FuzzInput& in, bool seal) : m_in(in), m_seal(seal) {}
    bool Write(std::span<const uint8_t>) override { return true; }
    // An empty input makes the read fail, which is how the download runs out of answers. A shorter
    // remainder is padded with zeros: 10 bytes left still make a full answer of the requested
    // length. The CRC is written last so that it covers the padding too.
    bool Read(std::vector<uint8_t>& answer, int length) override {
        if (m_in.RestSize() == 0) return false;
        answer.assign(size_t(length), 0);
        const size_t n = std::min(size_t(length), m_in.RestSize());
        for (size_t i = 0; i < n; ++i)
            answer[i] = m_in.Byte();
        if (m_seal) Seal(answer);
        return true;
    }

  private:
    FuzzInput& m_in;
    bool m_seal;
};

// Holds a reference to the caller's input, which must outlive it. A link opened later carries on
// where the earlier one stopped.
class FuzzDisk : public UsbDiskTransport {
  public:
    FuzzDisk(FuzzInput& in, bool seal) : m_in(in), m_seal(seal) {}
    bool Present() override { return true; }
    std::unique_ptr<UsbDiskLink> Open() override { return std::make_unique<FuzzLink>(m_in, m_seal); }

  private:
    FuzzInput& m_in;
    bool m_seal;
};

// Number, total and record count must each fit in one byte. Records take 8 bytes from offset 9, so
// six of them end at byte 56 and leave the last two of the 59 bytes for the CRC; a seventh would
// not fit.
std::vector<uint8_t> Package(uint16_t number, uint16_t total, int records) {
    std::vector<uint8_t> f(USB_PACKAGE_ANSWER_SIZE, 0);
    f[0] = 0x5A, f[1] = 0xA5, f[2] = USB_CMD_READ_PACKAGE, f[3] = 1;
    f[4] = uint8_t(number), f[6] = uint8_t(total), f[8] = uint8_t(records);
    for (int i = 0; i < records; ++i) {
        const int at = 9 + 8 * i;
        // The values 24, 3, 5 and 10 sit at bits 26, 22, 17 and 12, and the record index at bit 6,
        // so successive times differ by 64.
        const uint32_t time = (24u << 26) | (3u << 22) | (5u << 17) | (10u << 12) | (uint32_t(i) << 6);
        std::memcpy(&f[size_t(at)], &time, 4);
        f[size_t(at + 4)] = uint8_t(200 + i), f[size_t(at + 6)] = uint8_t(100 + i);
    }
    Seal(f);
    return f;
}

QByteArray Seed(uint8_t choice, const std::vector<std::vector<uint8_t>>& answers) {
    QByteArray s(1, char(choice));
    for (const auto& a : answers)
        s += Bytes(a);
    return s;
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<uint8_t> info(USB_INFO_ANSWER_SIZE, 0);
    info[0] = 0x5A, info[1] = 0xA5, info[2] = USB_CMD_READ_INFO;
    std::memcpy(&info[3], "UD00000001", 10);
    std::memcpy(&info[13], "Freezer", 7);
    info[23] = 2, info[29] = 10, info[30] = 60, info[32] = 12, info[34] = 0x40, info[36] = 1, info[39] = 3;
    Seal(info);
    // The third seed announces three packages but carries two, so its input ends before the
    // announced total. Its choice of 3 also has each answer sealed again.
    return {Seed(0, {info}), Seed(1, {Package(1, 2, 6), Package(2, 2, 3)}),
            Seed(3, {Package(1, 3, 6), Package(2, 3, 6)}), Seed(1, {Package(1, 1, 0)})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const bool seal = choice & 2;
    if (!(choice & 1)) {
        std::vector<uint8_t> answer(in.Rest(), in.Rest() + in.RestSize());
        // The size test keeps Seal from subtracting 2 from a shorter length and writing out of
        // bounds.
        if (seal && answer.size() >= 2) Seal(answer);
        UsbDiskInfo info;
        // Text lengths matter only for an accepted answer; a refused one ends the run without
        // further checks.
        if (ParseUsbDiskInfo(answer, info) == UsbDiskParse::Ok &&
            (info.serial.size() > 10 || info.name.size() > 10))
            std::abort();
        return 0;
    }
    // The limit is at least 1 and goes up in steps of 3: a choice of 1 allows 1 row, 255 allows 1
    // + 63 * 3 = 190.
    const uint32_t maxRows = 1 + (choice >> 2) * 3;
    FuzzDisk disk(in, seal);
    int calls = 0;
    const UsbDiskDownloadResult r = RunUsbDiskDownload(
        disk, [&](const QString&) { ++calls; }, maxRows);
    if (r.rows.size() > maxRows || r.packagesDone > r.packagesTotal || r.text.isEmpty()) std::abort();
    if (r.Succeeded() && r.end != UsbDownloadEnd::Complete) std::abort();
    // One answer per fetch, at most two texts per fetch and one more.
    const size_t fetches = (size + USB_PACKAGE_ANSWER_SIZE - 1) / USB_PACKAGE_ANSWER_SIZE;
    // The fetch count is rounded up from the whole input, choice byte included, so it errs on the
    // high side. An input of 60 bytes counts as 2 fetches and allows 5 texts.
    if (size_t(calls) > 2 * fetches + 1) std::abort();
    return 0;
}
