/*
 * Converts between the USB-disk logger's byte messages and plain structures. The parsers check
 * size, head and CRC, then read fields at fixed offsets; the builders append fields strictly in
 * order and add the CRC last. Numbers travel low byte first and temperatures as tenths of a
 * degree. The information answer and the settings record have different layouts, so an offset of
 * one does not hold for the other.
 */
#include "link/UsbDiskRecords.h"

#include "link/UsbDiskFrame.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// Stops at the first zero or at the width, so a field using all its bytes needs no terminator.
std::string FieldText(const uint8_t* p, int width) {
    const auto end = std::find(p, p + width, uint8_t(0));
    return std::string(p, end);
}

int16_t I16(const uint8_t* p) {
    return qFromLittleEndian<int16_t>(p);
}

// Keeps the low 16 bits, so a negative value passed as uint32_t leaves in two's complement: -50
// goes out as CE FF, which I16 reads back as -50.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

// Puts the two decimal digits into the two half bytes: 59 becomes 0x59. Meant for 0 to 99;
// hundreds are dropped.
uint8_t Bcd(int v) {
    return uint8_t(((v / 10) % 10) << 4 | (v % 10));
}

void AppendCrc(std::vector<uint8_t>& out) {
    const uint16_t crc = Crc16Modbus(out);
    PutU16(out, crc);
}

} // namespace

int32_t ToTenths(double value) {
    // Rounded because a float limit may lie just below its decimal value: 25.3f times 10 is
    // slightly under 253 and would truncate to 252.
    return int32_t(std::lround(value * 10.0));
}

UsbDiskParse ParseUsbDiskInfo(std::span<const uint8_t> a, UsbDiskInfo& info) {
    // The size test covers every offset read below: the last field ends at byte 55 and the CRC
    // takes bytes 56 and 57.
    if (a.size() < size_t(USB_INFO_ANSWER_SIZE) || !UsbDiskFrameHasHead(a)) return UsbDiskParse::NoHead;
    if (!UsbDiskFrameCrcValid(a.first(USB_INFO_ANSWER_SIZE))) return UsbDiskParse::BadCrc;
    const uint8_t* p = a.data();
    info.serial = FieldText(p + 3, 10);
    info.name = FieldText(p + 13, 10);
    info.deviceType = p[23];
    std::copy(p + 24, p + 29, info.model.begin());
    info.sampleInterval = p[29];
    info.logInterval = qFromLittleEndian<uint16_t>(p + 30);
    info.logCount = qFromLittleEndian<uint16_t>(p + 32);
    info.logCapacity = qFromLittleEndian<uint16_t>(p + 34);
    info.tempUnit = p[36];
    info.workState = p[37];
    info.repeatStart = p[38];
    info.startOption = p[39];
    // The four bytes from offset 40 hold either one 32-bit number or two 16-bit ones, depending on
    // the option. Above 5 the start fields of info keep what the caller passed in.
    if (info.startOption <= 2) {
        info.startValue = qFromLittleEndian<int32_t>(p + 40);
    } else if (info.startOption <= 4) {
        // Written as a signed number, so read as one: -5.0 stays -5.0.
        info.startTemp[0] = float(qFromLittleEndian<int32_t>(p + 40)) / 10.0f;
    } else if (info.startOption == 5) {
        // The first word belongs to startTemp[2] and the second to startTemp[1];
        // BuildUsbDiskSettingsRecord writes them in the same order.
        info.startTemp[2] = float(I16(p + 40)) / 10.0f;
        info.startTemp[1] = float(I16(p + 42)) / 10.0f;
    }
    // Limits alternate by channel: CH1 high and low at 44 and 46, CH2 high and low at 48 and 50.
    info.highTenths = {I16(p + 44), I16(p + 48)};
    info.lowTenths = {I16(p + 46), I16(p + 50)};
    info.offsetTenths = {I16(p + 52), I16(p + 54)};
    return UsbDiskParse::Ok;
}

UsbPackageParse ParseUsbDiskPackage(std::span<const uint8_t> a, UsbDiskPackage& package) {
    if (a.size() < size_t(USB_PACKAGE_ANSWER_SIZE) || !UsbDiskFrameHasHead(a)) return UsbPackageParse::NoHead;
    if (!UsbDiskFrameCrcValid(a.first(USB_PACKAGE_ANSWER_SIZE))) return UsbPackageParse::BadCrc;
    const uint8_t* p = a.data();
    package.status = p[3];
    package.number = qFromLittleEndian<uint16_t>(p + 4);
    package.total = qFromLittleEndian<uint16_t>(p + 6);
    package.records.clear();
    const int count = p[8];
    // Six records of 8 bytes from offset 9 end at 57, where the CRC begins; a seventh would run
    // over it.
    if (count > USB_RECORDS_PER_PACKAGE) return UsbPackageParse::TooManyRecords;
    for (int i = 0; i < count; ++i) {
        // Each record is four bytes of packed time followed by the two channel values.
        const uint8_t* r = p + 9 + 8 * i;
        package.records.push_back({PackedTime::FromBytes(r), I16(r + 4), I16(r + 6)});
    }
    return UsbPackageParse::Ok;
}

std::vector<uint8_t> BuildUsbDiskSettingsRecord(const UsbDiskSettings& s, const QDateTime& now) {
    std::vector<uint8_t> out{USB_FRAME_HEAD[0], USB_FRAME_HEAD[1], USB_CMD_WRITE_SETTINGS};
    // A shorter name is padded with zeros to exactly 10 bytes, which keeps the following fields in
    // place.
    for (size_t i = 0; i < 10; ++i)
        out.push_back(i < s.name.size() ? uint8_t(s.name[i]) : 0);
    out.push_back(s.deviceType);
    out.insert(out.end(), s.model.begin(), s.model.end());
    out.push_back(s.sampleInterval);
    PutU16(out, s.logInterval);
    const QDate d = now.date();
    const QTime t = now.time();
    // Seconds go first and the year is split: 2024 is sent as the BCD bytes 20 and 24.
    for (int v : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() / 100, d.year() % 100})
        out.push_back(Bcd(v));
    out.push_back(s.tempUnit);
    out.push_back(s.repeatStart);
    out.push_back(s.startOption);
    if (s.startOption <= 5) {
        int32_t value = s.startValue;
        if (s.startOption == 3 || s.startOption == 4) value = ToTenths(s.startTemp[0]);
        if (s.startOption == 5) {
            PutU16(out, uint32_t(ToTenths(s.startTemp[2])));
            PutU16(out, uint32_t(ToTenths(s.startTemp[1])));
        } else {
            // Low word, then high word, which together form the little-endian 32-bit number the
            // information parser reads.
            PutU16(out, uint32_t(value));
            PutU16(out, uint32_t(value) >> 16);
        }
    }
    const bool oneChannel = s.channelCount == 1;
    PutU16(out, uint32_t(s.highTenths[0]));
    PutU16(out, uint32_t(s.lowTenths[0]));
    // With one channel, fixed limits of 100.0 and 0.0 replace whatever the settings hold for
    // channel 2.
    PutU16(out, oneChannel ? 1000u : uint32_t(s.highTenths[1]));
    PutU16(out, oneChannel ? 0u : uint32_t(s.lowTenths[1]));
    PutU16(out, uint32_t(s.offsetTenths[0]));
    PutU16(out, uint32_t(s.offsetTenths[1]));
    AppendCrc(out);
    return out;
}

std::vector<uint8_t> BuildUsbDiskProbeRecord(const std::array<char, 5>& model) {
    std::vector<uint8_t> out{USB_FRAME_HEAD[0], USB_FRAME_HEAD[1], USB_CMD_WRITE_PROBE};
    // The view leaves out the terminating zero, so exactly 10 characters are sent and the message
    // is 20 bytes long.
    for (char c : std::string_view("PB604PB517"))
        out.push_back(uint8_t(c));
    out.insert(out.end(), model.begin(), model.end());
    AppendCrc(out);
    return out;
}
