/*
 * Builds the WIFI read, scan and write requests and decodes the replies to them. Text fields pass
 * through fixed-width UTF-8 fields in both directions, and a settings reply holds each field one
 * byte later than the write does. The write collects every value that does not fit and still fills
 * in its request, so its refused list has to be checked before sending. Encryption names from a
 * scan can be turned back into the index that the write accepts.
 */
#include "link/RequestsWifi.h"

#include "base/TextLookup.h"
#include "base/Utf8Fields.h"
#include "replies/ReplyView.h"
#include "setup/ConfigWriter.h"

namespace {

constexpr int kWifiReplyTimeoutMs = 1300;
constexpr int kWifiScanTimeoutMs = 6500;
constexpr int kScanEntryBytes = 42;
constexpr int kScanFirstEntry = 16;
// The position is the security number in a scan entry. The write accepts only the first three, so
// their order must not change.
constexpr const char* kEncryption[] = {"OPEN", "WEP", "WPA/WPA2", "3", "4"};

// The buffer starts zeroed and holds 64 bytes, so no field may be wider; the key, at offsets 50 to
// 113 of the reply, uses all of it.
QString Field(const ReplyView& r, int at, int width) {
    uint8_t bytes[64] = {};
    r.CopyBytes(at, width, reinterpret_cast<char*>(bytes));
    return DecodeUtf8Field(bytes, width);
}

} // namespace

OperationRequest WifiReadRequest() {
    return {{CMD_NET_READ, SerialRule::Zero, {}}, {TIMER_REPLY, kWifiReplyTimeoutMs, REPLY_WIFI_SETTINGS, 2}};
}

// Waits five times as long per try as the settings requests.
OperationRequest WifiScanRequest() {
    return {{CMD_WIFI_SCAN, SerialRule::Zero, {}}, {TIMER_REPLY, kWifiScanTimeoutMs, REPLY_WIFI_SCAN, 2}};
}

WifiSetupWrite WifiSetupRequest(const DEVICE_SETTINGS& s) {
    WifiSetupWrite out;
    // Parameters from offset 15 of the frame.
    std::vector<uint8_t> p(size_t(WIFI_SETUP_FRAME_SIZE - 20), 0);
    // Offsets are those of the whole frame, as in the reply parser; 15 is taken off because p
    // holds only the parameters.
    auto text = [&](const QString& value, int at, int width, const TextRef& caption) {
        if (!EncodeUtf8Field(value, p.data() + (at - 15), width))
            out.refused.push_back(TooLongText(WriterText(caption), width));
    };
    // Valid values run from 0 to options - 1, so the -1 that WifiSecurityIndex returns for an
    // unknown name is refused here.
    auto index = [&](int value, int at, int options, const TextRef& caption) {
        if (value < 0 || value >= options)
            out.refused.push_back(OutOfRangeText(WriterText(caption), QString::number(value)));
        else
            p[size_t(at - 15)] = uint8_t(value);
    };
    p[0] = 0x00;
    p[1] = 0x00;
    text(s.m_strWifiSsid, 17, WIFI_SSID_BYTES, {nullptr, "SSID"});
    text(s.m_strWifiKey, 49, WIFI_KEY_BYTES, {nullptr, "Key"});
    index(s.m_nWifiSecurity, 113, 3, {nullptr, "Mode"});
    p[size_t(114 - 15)] = 1;
    p[size_t(115 - 15)] = 0;
    index(s.m_nWifiDhcp, 116, 2, {nullptr, "DHCP Mode"});
    text(s.m_strWifiIp, 117, WIFI_ADDRESS_BYTES, {nullptr, "IP Address"});
    text(s.m_strWifiNetmask, 132, WIFI_ADDRESS_BYTES, {nullptr, "Netmask"});
    text(s.m_strWifiGateway, 147, WIFI_ADDRESS_BYTES, {nullptr, "Gateway IP"});
    text(s.m_strWifiServer, 162, WIFI_SERVER_BYTES, {nullptr, "Server"});
    text(s.m_strWifiPort, 194, WIFI_PORT_BYTES, {nullptr, "Port"});
    // p is moved from here, so every field must be stored before this point.
    out.op = {{CMD_NET_WRITE, SerialRule::ZeroForK931, std::move(p)},
              {TIMER_REPLY, kWifiReplyTimeoutMs, REPLY_WIFI_SETTINGS, 2}};
    return out;
}

// Offsets are one above those of WifiSetupRequest, for example the SSID at 18 against 17; a layout
// change has to be made in both.
WifiSettingsReply ParseWifiSettingsReply(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    WifiSettingsReply w;
    w.ssid = Field(r, 18, WIFI_SSID_BYTES);
    w.key = Field(r, 50, WIFI_KEY_BYTES);
    w.security = r.U8(114);
    w.dhcp = r.U8(117);
    w.ip = Field(r, 118, WIFI_ADDRESS_BYTES);
    w.netmask = Field(r, 133, WIFI_ADDRESS_BYTES);
    w.gateway = Field(r, 148, WIFI_ADDRESS_BYTES);
    w.server = Field(r, 163, WIFI_SERVER_BYTES);
    w.port = Field(r, 195, WIFI_PORT_BYTES);
    return w;
}

std::vector<WifiNetwork> ParseWifiScanReply(const uint8_t* frame, int n) {
    std::vector<WifiNetwork> out;
    if (n < 21) return out;
    // Of the 21 bytes that are not entries, 16 come before the first and 5 after the last. A frame
    // of 105 bytes holds two entries, at 16 and 58; an incomplete entry is dropped by the
    // division.
    const int count = (n - 21) / kScanEntryBytes;
    const ReplyView r(frame, n);
    for (int k = 0; k < count; ++k) {
        const int at = kScanFirstEntry + k * kScanEntryBytes;
        if (!r.Has(at, kScanEntryBytes)) break;
        WifiNetwork w;
        w.ssid = Field(r, at, WIFI_SSID_BYTES);
        w.bssid = QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", r.U8(at + 32), r.U8(at + 33),
                                    r.U8(at + 34), r.U8(at + 35), r.U8(at + 36), r.U8(at + 37));
        // The signal byte is signed: 0xC4 is shown as -60dbm.
        w.rssi = QString::asprintf("%ddbm", int(int8_t(r.U8(at + 38))));
        const int security = r.U8(at + 41);
        // A number outside the table leaves the encryption text empty.
        if (security < 5) w.encryption = QString::fromLatin1(kEncryption[security]);
        out.push_back(w);
    }
    return out;
}

// Searches only the names the write can carry: "WPA/WPA2" gives 2, while "3" and "4" from a scan
// give -1. The comparison is exact, including case.
int WifiSecurityIndex(const QString& encryption) {
    for (int i = 0; i < 3; ++i)
        if (encryption == QLatin1String(kEncryption[i])) return i;
    return -1;
}
