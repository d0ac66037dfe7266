#pragma once
// The WIFI requests of the K931 loggers (read, write, scan) and the two
// replies the WIFI dialog reads: the settings and the scan list. Pure.

#include "base/GlobalInfo.h"
#include "link/ReplyCodes.h"
#include "link/Requests.h"

#include <QString>

#include <cstdint>
#include <vector>

inline constexpr uint8_t REPLY_WIFI_SETTINGS = 0x8F;
inline constexpr int WIFI_SETUP_FRAME_SIZE = 204;

// Widths of the text fields, in bytes of UTF-8.
inline constexpr int WIFI_SSID_BYTES = 32;
inline constexpr int WIFI_KEY_BYTES = 64;
inline constexpr int WIFI_ADDRESS_BYTES = 15;
inline constexpr int WIFI_SERVER_BYTES = 32;
inline constexpr int WIFI_PORT_BYTES = 5;

// CMD_NET_READ with a zero serial; the settings reply 0x8F is awaited.
OperationRequest WifiReadRequest();
// CMD_WIFI_SCAN with a zero serial; the scan may take long (6.5 s).
OperationRequest WifiScanRequest();

struct WifiSetupWrite {
    std::vector<QString> refused; // fields the layout cannot carry; nothing is sent
    OperationRequest op;
};
// CMD_NET_WRITE 0x00 with the WIFI fields of the settings (204 bytes).
WifiSetupWrite WifiSetupRequest(const DEVICE_SETTINGS& s);

// The settings reply as the dialog shows it.
struct WifiSettingsReply {
    QString ssid;
    QString key;
    int security = 0;
    int dhcp = 0;
    QString ip, netmask, gateway, server, port;
};
// Fields beyond the reply's data read as empty or zero.
WifiSettingsReply ParseWifiSettingsReply(const uint8_t* frame, int n);

struct WifiNetwork {
    QString ssid;
    QString bssid;      // "%02X:%02X:%02X:%02X:%02X:%02X"
    QString rssi;       // "%ddbm"
    QString encryption; // "OPEN", "WEP", "WPA/WPA2", "3", "4" or empty
};
// The whole entries of a scan reply of n bytes.
std::vector<WifiNetwork> ParseWifiScanReply(const uint8_t* frame, int n);

// The mode list's index of an encryption text; -1 for any other text.
int WifiSecurityIndex(const QString& encryption);
