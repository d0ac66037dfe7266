#pragma once
// Messages of the USB-disk logger: 5A A5, a command, the payload and a
// CRC-16/MODBUS of everything before it, low byte first. Pure functions.

#include <cstdint>
#include <span>
#include <vector>

inline constexpr uint8_t USB_FRAME_HEAD[2] = {0x5A, 0xA5};
inline constexpr uint8_t USB_CMD_READ_INFO = 0x09;
inline constexpr uint8_t USB_CMD_READ_PACKAGE = 0x14;
inline constexpr uint8_t USB_CMD_WRITE_SETTINGS = 0x12;
inline constexpr uint8_t USB_CMD_WRITE_PROBE = 0x16;

inline constexpr int USB_INFO_ANSWER_SIZE = 58;
inline constexpr int USB_PACKAGE_ANSWER_SIZE = 59;

// CRC-16/MODBUS: reflected polynomial 0xA001, start 0xFFFF, no final XOR.
uint16_t Crc16Modbus(std::span<const uint8_t> bytes);

// The whole message of command with payload.
std::vector<uint8_t> UsbDiskFrame(uint8_t command, std::span<const uint8_t> payload = {});

// True when the bytes start with 5A A5.
bool UsbDiskFrameHasHead(std::span<const uint8_t> frame);
// True when the last two bytes are the CRC of the bytes before them.
bool UsbDiskFrameCrcValid(std::span<const uint8_t> frame);

std::vector<uint8_t> UsbDiskReadInfoRequest();
// Package numbers count from 1.
std::vector<uint8_t> UsbDiskReadPackageRequest(uint16_t package);
