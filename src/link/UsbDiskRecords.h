#pragma once
// The records the USB-disk logger exchanges: its information answer, its
// package answers, the settings and probe-code messages. Parsers check the
// head and CRC before reading a field; builders give whole messages.

#include "records/PackedTime.h"

#include <QDateTime>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class UsbDiskParse { Ok, NoHead, BadCrc };

struct UsbDiskInfo {
    std::string serial; // up to 10 characters, to the first zero byte
    std::string name;   // up to 10 characters
    uint8_t deviceType = 0;
    std::array<char, 5> model{};
    uint8_t sampleInterval = 0;
    uint16_t logInterval = 0;
    uint16_t logCount = 0;
    uint16_t logCapacity = 0;
    uint8_t tempUnit = 0; // 0 Fahrenheit, other Celsius
    uint8_t workState = 0;
    uint8_t repeatStart = 0;
    uint8_t startOption = 0;
    int32_t startValue = 0;              // options 0 to 2
    std::array<float, 3> startTemp{};    // options 3 to 5, in degrees
    std::array<int16_t, 2> highTenths{}; // CH1, CH2 alarm limits in tenths
    std::array<int16_t, 2> lowTenths{};
    std::array<int16_t, 2> offsetTenths{};
};

// The 58-byte answer to USB_CMD_READ_INFO (shorter input is NoHead).
UsbDiskParse ParseUsbDiskInfo(std::span<const uint8_t> answer, UsbDiskInfo& info);

struct UsbDiskRecord {
    PackedTime time;
    int16_t ch1Tenths = 0;
    int16_t ch2Tenths = 0;
};

inline constexpr int USB_RECORDS_PER_PACKAGE = 6;

enum class UsbPackageParse { Ok, NoHead, BadCrc, TooManyRecords };

struct UsbDiskPackage {
    uint8_t status = 0; // 1: package delivered
    uint16_t number = 0;
    uint16_t total = 0;
    std::vector<UsbDiskRecord> records;
};

// The 59-byte answer to USB_CMD_READ_PACKAGE. A record count above six does
// not fit the answer and is refused, never read past its end.
UsbPackageParse ParseUsbDiskPackage(std::span<const uint8_t> answer, UsbDiskPackage& package);

struct UsbDiskSettings {
    std::string name; // the first 10 bytes are sent
    uint8_t deviceType = 0;
    std::array<char, 5> model{};
    uint8_t sampleInterval = 0;
    uint16_t logInterval = 0;
    uint8_t tempUnit = 0;
    uint8_t repeatStart = 0;
    uint8_t startOption = 0;
    int32_t startValue = 0;
    std::array<float, 3> startTemp{};
    int channelCount = 2;
    std::array<int32_t, 2> highTenths{};
    std::array<int32_t, 2> lowTenths{};
    std::array<int32_t, 2> offsetTenths{};
};

// 50 bytes for start options 0 to 5, 46 for any other (no start parameter).
std::vector<uint8_t> BuildUsbDiskSettingsRecord(const UsbDiskSettings& s, const QDateTime& now);

// 5A A5 16, "PB604PB517", the 5-byte model text and the CRC.
std::vector<uint8_t> BuildUsbDiskProbeRecord(const std::array<char, 5>& model);

// Tenths of a degree as the logger's integer, rounded half away from zero.
int32_t ToTenths(double value);
