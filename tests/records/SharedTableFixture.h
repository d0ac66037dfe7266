/*
 * Overwrites the global gInfo in place and restores nothing afterwards, so fields not assigned
 * here keep what earlier code left; SetSerial can follow FillShared to swap only the serial.
 */
#pragma once
// The shared record table filled with a small known set: three records of
// a two-channel logger "ABCDEFGHIJ", the last one at 2024-01-31 23:59:59.

#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

inline void SetSerial(const QByteArray& serial) {
    // Clearing first leaves zeros after a serial shorter than 10 bytes; a longer one is cut to 10.
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    std::memcpy(gInfo.m_deviceSN, serial.constData(), size_t(std::min<qsizetype>(serial.size(), 10)));
}

inline void FillShared(const QString& baseDir) {
    gInfo.m_strBaseDir = baseDir;
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    std::memcpy(gInfo.m_deviceName, "VR536", 5);
    std::memcpy(gInfo.m_firmware, "V1.02", 5);
    SetSerial("ABCDEFGHIJ");
    gInfo.m_deviceType = 6;
    gInfo.m_nLoggType = 0;
    gInfo.m_bKeepChannelChoice = 0;
    gInfo.CHNUM = 2;
    gInfo.CHTYPES[0] = CHTYPE_TEMP_C;
    gInfo.CHTYPES[1] = CHTYPE_HUMIDITY;
    gInfo.CHUNIT[0] = "oC";
    gInfo.CHUNIT[1] = "%RH";
    gInfo.CHDECIMAL[0] = 1;
    gInfo.CHDECIMAL[1] = 1;
    gInfo.DIAGRAMMODE = 4;
    const char* times[] = {"20240131235957", "20240131235958", "20240131235959"};
    for (int r = 0; r < 3; ++r) {
        // Copies the 14 digits without a terminating null, so readers must pass the length.
        std::memcpy(gInfo.LOGTIME[r], times[r], 14);
        // Channel 0 rises 20, 21, 22 while channel 1 falls 50, 49, 48.
        gInfo.LOGDATA[r][0] = 20.0f + float(r);
        gInfo.LOGDATA[r][1] = 50.0f - float(r);
    }
    // Must match the rows filled above.
    gInfo.LOGNUM = 3;
    gInfo.m_strFilePath = "previous path";
    gInfo.m_strFileName = "previous name";
}
