#include "base/GlobalInfo.h"

#include <cstring>

// Static storage is zeroed before this constructor runs, so only the values
// that are not zero are set here.
GLOBAL_INFO::GLOBAL_INFO() {
    m_fScale = 1.0f;
    m_nFileOpenState = FILE_STATE_START;
}

GLOBAL_INFO gInfo;

std::string DeviceSerialText() {
    return std::string(gInfo.m_deviceSN, strnlen(gInfo.m_deviceSN, sizeof gInfo.m_deviceSN));
}
