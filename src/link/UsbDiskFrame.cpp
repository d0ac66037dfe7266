/*
 * Builds and checks the USB-disk logger's messages. UsbDiskFrame joins head, command and payload
 * and then appends the CRC over all of them. For answers, head and CRC are tested by separate
 * functions, so a caller can tell a foreign answer from a damaged one.
 */
#include "link/UsbDiskFrame.h"

uint16_t Crc16Modbus(std::span<const uint8_t> bytes) {
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        // The bits leave at the low end; each 1 shifted out XORs the polynomial into the rest.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

std::vector<uint8_t> UsbDiskFrame(uint8_t command, std::span<const uint8_t> payload) {
    std::vector<uint8_t> frame{USB_FRAME_HEAD[0], USB_FRAME_HEAD[1], command};
    frame.insert(frame.end(), payload.begin(), payload.end());
    const uint16_t crc = Crc16Modbus(frame);
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

bool UsbDiskFrameHasHead(std::span<const uint8_t> frame) {
    return frame.size() >= 2 && frame[0] == USB_FRAME_HEAD[0] && frame[1] == USB_FRAME_HEAD[1];
}

bool UsbDiskFrameCrcValid(std::span<const uint8_t> frame) {
    // Without this test the unsigned size minus 2 would wrap to a huge length.
    if (frame.size() < 2) return false;
    const size_t n = frame.size() - 2;
    const uint16_t crc = Crc16Modbus(frame.first(n));
    return frame[n] == uint8_t(crc & 0xFF) && frame[n + 1] == uint8_t(crc >> 8);
}

std::vector<uint8_t> UsbDiskReadInfoRequest() {
    return UsbDiskFrame(USB_CMD_READ_INFO);
}

std::vector<uint8_t> UsbDiskReadPackageRequest(uint16_t package) {
    // Low byte first: package 300 is sent as 2C 01.
    const uint8_t payload[2] = {uint8_t(package & 0xFF), uint8_t(package >> 8)};
    return UsbDiskFrame(USB_CMD_READ_PACKAGE, payload);
}
