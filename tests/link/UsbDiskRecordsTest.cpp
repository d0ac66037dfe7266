// The USB-disk logger's messages byte for byte.

#include "link/UsbDiskRecords.h"
#include "link/UsbDiskFrame.h"

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Turns hex text into bytes. Spaces are dropped first, so the expected frames can be grouped
// freely.
std::vector<uint8_t> Hex(const char* text) {
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A fixed clock for the settings records. It goes out as decimal digits packed two to a byte,
// seconds first: 45 30 08 15 12 20 25.
const QDateTime kNow(QDate(2025, 12, 15), QTime(8, 30, 45));

struct FrameCase {
    std::vector<uint8_t> built;
    const char* expected;
};

// Each frame is the head 5A A5, a command byte, the content and a two-byte CRC. Numbers go low
// byte first: package 300 is 0x012C and appears as 2C 01.
TEST(UsbDiskFrame, RequestsAndProbeByteForByte) {
    const FrameCase cases[] = {
        {UsbDiskReadInfoRequest(), "5A A5 09 EA 85"},
        {UsbDiskReadPackageRequest(1), "5A A5 14 01 00 1F 55"},
        {UsbDiskReadPackageRequest(300), "5A A5 14 2C 01 C3 C5"},
        {BuildUsbDiskProbeRecord({'V', '1', '.', '0', '2'}),
         "5A A5 16 50 42 36 30 34 50 42 35 31 37 56 31 2E 30 32 29 6B"},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(c.built, Hex(c.expected)) << c.expected;
}

TEST(UsbDiskFrame, CrcCheckFindsAnyChangedByte) {
    std::vector<uint8_t> frame = UsbDiskReadPackageRequest(7);
    EXPECT_TRUE(UsbDiskFrameCrcValid(frame));
    for (size_t i = 0; i < frame.size(); ++i) {
        std::vector<uint8_t> bad = frame;
        // One bit is flipped at each position in turn, the head and the two CRC bytes included. A
        // CRC detects any single flipped bit.
        bad[i] ^= 0x10;
        EXPECT_FALSE(UsbDiskFrameCrcValid(bad)) << i;
    }
    // One byte can't even hold the CRC, so the check has to refuse it without reading past the
    // end.
    EXPECT_FALSE(UsbDiskFrameCrcValid(std::vector<uint8_t>{0x5A}));
}

// A complete answer of 58 bytes: three of head and command, 53 of fields and two of CRC.
const char* kInfoAnswer =
    "5AA50948543230323530303031467265657A65722033001F56312E30320A3C00D204803E01020103CEFFFFFF"
    "31019CFF2003C8000500F4FF4FB6";

TEST(UsbDiskInfoRecord, EveryField) {
    UsbDiskInfo info;
    ASSERT_EQ(ParseUsbDiskInfo(Hex(kInfoAnswer), info), UsbDiskParse::Ok);
    EXPECT_EQ(info.serial, "HT20250001");
    EXPECT_EQ(info.name, "Freezer 3");
    EXPECT_EQ(info.deviceType, 31);
    EXPECT_EQ(std::string(info.model.begin(), info.model.end()), "V1.02");
    EXPECT_EQ(info.sampleInterval, 10);
    EXPECT_EQ(info.logInterval, 60);
    // Two-byte numbers are low byte first: D2 04 is 0x04D2 = 1234, and 80 3E is 0x3E80 = 16000.
    EXPECT_EQ(info.logCount, 1234);
    EXPECT_EQ(info.logCapacity, 16000);
    EXPECT_EQ(info.tempUnit, 1);
    EXPECT_EQ(info.workState, 2);
    EXPECT_EQ(info.repeatStart, 1);
    EXPECT_EQ(info.startOption, 3);
    // CE FF read as a signed number is -50 tenths. Read unsigned it would be 65486.
    EXPECT_FLOAT_EQ(info.startTemp[0], -5.0f); // a signed start temperature
    EXPECT_EQ(info.highTenths, (std::array<int16_t, 2>{305, 800}));
    EXPECT_EQ(info.lowTenths, (std::array<int16_t, 2>{-100, 200}));
    EXPECT_EQ(info.offsetTenths, (std::array<int16_t, 2>{5, -12}));
}

TEST(UsbDiskInfoRecord, RefusesMissingHeadShortAnswerAndBadCrc) {
    UsbDiskInfo info;
    std::vector<uint8_t> answer = Hex(kInfoAnswer);
    std::vector<uint8_t> noHead = answer;
    noHead[1] = 0xA4;
    // Changing the head also spoils the CRC, so this result shows that the head is tested first.
    // One byte short of 58 is reported as NoHead too.
    EXPECT_EQ(ParseUsbDiskInfo(noHead, info), UsbDiskParse::NoHead);
    EXPECT_EQ(ParseUsbDiskInfo(std::span(answer).first(57), info), UsbDiskParse::NoHead);
    // Changes the low byte of the log interval and leaves the stored CRC as it was.
    answer[30] ^= 1;
    EXPECT_EQ(ParseUsbDiskInfo(answer, info), UsbDiskParse::BadCrc);
}

// Nine bytes of header, room for six records of eight bytes and the CRC make 59. Each record is a
// four-byte time and two signed values in tenths: 3B FE is 0xFE3B, or -453.
TEST(UsbDiskPackageRecord, RecordsAndPackedTime) {
    UsbDiskPackage p;
    ASSERT_EQ(ParseUsbDiskPackage(
                  Hex("5AA514010200030002AD871E67D7003BFEAD871E67FBFF0000000000000000000000000000000000"
                      "00000000000000000000000000000000000903"),
                  p),
              UsbPackageParse::Ok);
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.number, 2);
    EXPECT_EQ(p.total, 3);
    ASSERT_EQ(p.records.size(), 2u);
    char text[15] = {};
    p.records[0].time.ToText(text);
    // The time word is 0x671E87AD. From the lowest bit up it holds 6 bits of seconds (45), 6 of
    // minutes (30), 5 of hours (8), 5 of the day (15), 4 of the month (12) and the year after 2000
    // (25).
    EXPECT_STREQ(text, "20251215083045");
    EXPECT_EQ(p.records[0].ch1Tenths, 215);
    EXPECT_EQ(p.records[0].ch2Tenths, -453);
    EXPECT_EQ(p.records[1].ch1Tenths, -5);
}

TEST(UsbDiskPackageRecord, CountAboveSixIsRefused) {
    std::vector<uint8_t> a(59, 0);
    a[0] = 0x5A;
    a[1] = 0xA5;
    a[3] = 1;
    // Claims 255 records where six fit. The CRC is then made to match, so the count alone is the
    // reason for the refusal, and no record may have been taken over.
    a[8] = 255;
    const uint16_t crc = Crc16Modbus(std::span(a).first(57));
    a[57] = uint8_t(crc);
    a[58] = uint8_t(crc >> 8);
    UsbDiskPackage p;
    EXPECT_EQ(ParseUsbDiskPackage(a, p), UsbPackageParse::TooManyRecords);
    EXPECT_TRUE(p.records.empty());
}

// Common start for the layout cases, with values for two channels. A start value of 3600 is 0x0E10
// and goes out as 10 0E 00 00.
UsbDiskSettings BaseSettings() {
    UsbDiskSettings s;
    s.name = "LAB-A";
    s.deviceType = 31;
    s.model = {'V', '1', '.', '0', '2'};
    s.sampleInterval = 10;
    s.logInterval = 60;
    s.tempUnit = 1;
    s.startOption = 1;
    s.startValue = 3600;
    s.highTenths = {305, 800};
    s.lowTenths = {-100, 200};
    s.offsetTenths = {5, -12};
    return s;
}

// The start option decides what follows it: option 1 sends the four-byte start value, option 5 two
// temperatures of two bytes, option 7 nothing. That gives 50, 50 and 46 bytes.
TEST(UsbDiskSettingsRecord, LayoutsByStartOption) {
    UsbDiskSettings option7 = BaseSettings();
    option7.name = "ABCDEFGHIJKLMNO"; // only ten characters go
    option7.deviceType = 33;
    // With one channel the limits of channel 2 are not taken from the settings: E8 03 00 00 stands
    // for 1000 and 0, not for 800 and 200.
    option7.channelCount = 1;
    option7.startOption = 7;
    UsbDiskSettings option5 = BaseSettings();
    option5.startOption = 5;
    // Element 2 goes first, 12.5 as 7D 00, then element 1, -3.0 as E2 FF. Element 0 is not sent
    // for this option.
    option5.startTemp = {0.0f, -3.0f, 12.5f};
    const FrameCase cases[] = {
        {BuildUsbDiskSettingsRecord(BaseSettings(), kNow),
         "5A A5 12 4C 41 42 2D 41 00 00 00 00 00 1F 56 31 2E 30 32 0A 3C 00 45 30 08 15 12 20 25 01 00 01 10 "
         "0E 00 "
         "00 31 01 9C FF 20 03 C8 00 05 00 F4 FF 1A CD"},
        {BuildUsbDiskSettingsRecord(option7, kNow), "5A A5 12 41 42 43 44 45 46 47 48 49 4A 21 56 31 2E 30 "
                                                    "32 0A 3C 00 45 30 08 15 12 20 25 01 00 07 31 01 9C "
                                                    "FF E8 03 00 00 05 00 F4 FF 8C CC"},
        {BuildUsbDiskSettingsRecord(option5, kNow), "5A A5 12 4C 41 42 2D 41 00 00 00 00 00 1F 56 31 2E 30 "
                                                    "32 0A 3C 00 45 30 08 15 12 20 25 01 00 05 7D 00 E2 "
                                                    "FF 31 01 9C FF 20 03 C8 00 05 00 F4 FF 8C A9"},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(c.built, Hex(c.expected)) << c.expected;
    EXPECT_EQ(cases[1].built.size(), 46u);
}

TEST(UsbDiskSettingsRecord, TenthsRoundHalfAwayFromZero) {
    // 255.5 goes up to 256 and -50.5 down to -51. Cutting off the fraction would give 255 and -50.
    EXPECT_EQ(ToTenths(25.55), 256);
    EXPECT_EQ(ToTenths(-5.05), -51);
    EXPECT_EQ(ToTenths(-3.0), -30);
}

} // namespace
