#include "replies/PropertyParsers.h"

#include <cstring>

void ReadSerialAndName(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName) {
    r.CopyBytes(4, 10, s.m_deviceSN);
    s.m_deviceSN[10] = 0;
    if (clearName) std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
    r.CopyBytes(16, 24, s.m_deviceName);
    s.m_deviceName[24] = 0;
}

void AdoptDeviceCode(const ReplyView& r, DEVICE_SETTINGS& s) {
    s.m_deviceType = r.U8(40);
}

void ReadModelText(const ReplyView& r, DEVICE_SETTINGS& s, int modelChars) {
    // The rest of the field keeps what it held.
    r.CopyBytes(41, modelChars, s.m_modelText);
}

void ReadCommonHead(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName, int modelChars) {
    ReadSerialAndName(r, s, clearName);
    AdoptDeviceCode(r, s);
    ReadModelText(r, s, modelChars);
}

void ReadFirmware(const ReplyView& r, DEVICE_SETTINGS& s, int offset) {
    r.CopyBytes(offset, int(sizeof s.m_firmware), s.m_firmware);
}
