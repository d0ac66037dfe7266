/*
 * Copies a parsed information answer into the global gInfo and gathers the settings to write back
 * out of it. Each limit is held there twice, as whole degrees and as an exact value, and the way
 * back compares the two to see whether the whole degrees were changed in between.
 */
#include "link/UsbDiskDevice.h"

#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whole 25 with exact 25.5 gives 255, while whole 30 with exact 25.5 gives 300. Truncation must
// match the integer division in StoreUsbDiskInfo, also below zero: -55 tenths are stored as -5 and
// -5.5.
int32_t LimitTenths(int32_t whole, float exact) {
    return int32_t(std::trunc(exact)) == whole ? ToTenths(exact) : whole * 10;
}

} // namespace

void StoreUsbDiskInfo(const UsbDiskInfo& info) {
    // Cleared first so that a shorter serial number leaves no tail of the previous one.
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    std::memcpy(gInfo.m_deviceSN, info.serial.data(), std::min<size_t>(10, info.serial.size()));
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    std::memcpy(gInfo.m_deviceName, info.name.data(), std::min<size_t>(10, info.name.size()));
    gInfo.m_deviceType = info.deviceType;
    std::memcpy(gInfo.m_modelText, info.model.data(), 5);
    gInfo.m_modelText[5] = 0;
    // The answer has no firmware field; the settings and probe messages echo
    // this logger's own model text, not a previous logger's firmware.
    std::memcpy(gInfo.m_firmware, info.model.data(), 5);
    gInfo.m_sampleInterval = info.sampleInterval;
    gInfo.m_logInterval = info.logInterval;
    gInfo.m_logCount = info.logCount;
    gInfo.m_logCapacity = info.logCapacity;
    gInfo.m_tempUnit = info.tempUnit;
    gInfo.m_usbWorkState = info.workState;
    gInfo.m_usbRepeatStart = info.repeatStart;
    gInfo.m_startOption = info.startOption;
    // Only the start fields that belong to the option are replaced; the others keep their earlier
    // gInfo values.
    if (info.startOption <= 2) gInfo.m_startValue = info.startValue;
    if (info.startOption >= 3 && info.startOption <= 4) gInfo.m_usbStartTemp[0] = info.startTemp[0];
    if (info.startOption == 5) {
        gInfo.m_usbStartTemp[1] = info.startTemp[1];
        gInfo.m_usbStartTemp[2] = info.startTemp[2];
    }
    for (int ch = 0; ch < 2; ++ch) {
        gInfo.m_chHigh[ch] = info.highTenths[ch] / 10;
        gInfo.m_chLow[ch] = info.lowTenths[ch] / 10;
        gInfo.m_chHighF[ch] = float(info.highTenths[ch]) / 10.0f;
        gInfo.m_chLowF[ch] = float(info.lowTenths[ch]) / 10.0f;
        gInfo.m_chOffset[ch] = info.offsetTenths[ch] / 10.0;
    }

    gInfo.PROP_PANE_TYPE = LOGGER_USB_DISK;
    // Must be set before the loop below, which sets up just the channels the logger has.
    gInfo.CHNUM = (info.deviceType == 32 || info.deviceType == 33) ? 1 : 2;
    gInfo.CHTYPES[0] = info.tempUnit == 0 ? 5 : 0;
    gInfo.CHTYPES[1] = 1;
    for (uint32_t ch = 0; ch < gInfo.CHNUM; ++ch) {
        gInfo.CHDECIMAL[ch] = 1;
        SetChannelType(int(ch), char(gInfo.CHTYPES[ch]));
        gInfo.CHSHOW[ch] = 1;
    }
}

UsbDiskSettings UsbDiskSettingsFromDevice() {
    UsbDiskSettings s;
    // The length is bounded by the array, so a name that fills it needs no terminating zero.
    s.name = std::string(gInfo.m_deviceName, strnlen(gInfo.m_deviceName, sizeof gInfo.m_deviceName));
    s.deviceType = uint8_t(gInfo.m_deviceType);
    // Copies the whole source array, so m_firmware must not be longer than the five characters of
    // s.model.
    std::copy(std::begin(gInfo.m_firmware), std::end(gInfo.m_firmware), s.model.begin());
    s.sampleInterval = gInfo.m_sampleInterval;
    // Clamped because a plain cast would wrap: 65536 would be sent as 0.
    s.logInterval = uint16_t(std::clamp(gInfo.m_logInterval, 0, 65535));
    s.tempUnit = gInfo.m_tempUnit;
    s.repeatStart = gInfo.m_usbRepeatStart;
    s.startOption = gInfo.m_startOption;
    s.startValue = gInfo.m_startValue;
    std::copy(std::begin(gInfo.m_usbStartTemp), std::end(gInfo.m_usbStartTemp), s.startTemp.begin());
    s.channelCount = int(gInfo.CHNUM);
    for (int ch = 0; ch < 2; ++ch) {
        s.highTenths[ch] = LimitTenths(gInfo.m_chHigh[ch], gInfo.m_chHighF[ch]);
        s.lowTenths[ch] = LimitTenths(gInfo.m_chLow[ch], gInfo.m_chLowF[ch]);
        s.offsetTenths[ch] = ToTenths(gInfo.m_chOffset[ch]);
    }
    return s;
}
