// What a K931 logger keeps from a configuration write and from the WIFI
// dialog, and the networks its scan finds.
#include "../Acknowledgements.h"
#include "StoredSettings.h"

namespace sim {

namespace {

constexpr int kConfigLength = 88;
constexpr int kWifiWriteLength = 204;
constexpr int kWifiReplyLength = 205;
const char kConfig[] = "k931.config";
const char kWifi[] = "k931.wifi";

// The write's bytes 48 to 82 as the property reply carries them from 52.
struct Span {
    int from, to, size;
};
// Offsets count from the start of the write, so K931ConfigWrite stores it from byte 0. The last
// span fills reply bytes 73 to 94, just short of the check byte at 95 in a 100-byte reply.
constexpr Span kConfigToReply[] = {
    {48, 52, 1}, {49, 53, 4}, {53, 57, 4}, {57, 61, 1}, {58, 70, 1}, {59, 71, 1}, {60, 72, 1}, {61, 73, 22},
};

// The settings a new logger holds: an open network and a server.
Bytes DefaultWifi() {
    // These 184 bytes match in size and order what K931Respond stores from a write, so WifiReply
    // handles both alike.
    Bytes w(size_t(kWifiWriteLength - 20), 0); // the write's bytes from 15
    const std::string ssid = "Factory-AP", server = "192.168.0.10", port = "5000";
    std::copy(ssid.begin(), ssid.end(), w.begin() + (17 - 15));
    std::copy(server.begin(), server.end(), w.begin() + (162 - 15));
    std::copy(port.begin(), port.end(), w.begin() + (194 - 15));
    return w;
}

// The settings reply: the write's fields from 16 on, one byte later.
Bytes WifiReply(const SimProfile& p) {
    auto it = p.areas.find(kWifi);
    const Bytes stored = it != p.areas.end() ? it->second : DefaultWifi();
    Bytes r = ReplyFrame(kWifiReplyLength, 0x8F, p.serial).U8(15, 1).Finish();
    // The write's byte 16 lands at 17 and its byte 198 at 199, the last place before the check
    // byte at 200.
    for (size_t i = 1; i < stored.size(); ++i) // stored[0] is the write's byte 15
        r[16 + i] = stored[i];
    return Refinish(r);
}

Bytes ScanReply(const SimProfile& p) {
    const std::vector<SimNetwork>& nets = K931Networks();
    ReplyFrame r(int(21 + 42 * nets.size()), 0x97, p.serial);
    r.U8(15, 1);
    for (size_t k = 0; k < nets.size(); ++k) {
        // Entries are 42 bytes apart, so the second starts at 58. Byte 40 of an entry is not set
        // here.
        const int at = 16 + int(42 * k);
        r.Text(at, 32, nets[k].ssid);
        for (int i = 0; i < 6; ++i)
            r.U8(at + 32 + i, nets[k].bssid[i]);
        // The cast keeps the two's complement byte, so -42 goes out as 214; entry numbers start at
        // 1.
        r.U8(at + 38, uint8_t(nets[k].rssi)).U8(at + 39, uint8_t(k + 1)).U8(at + 41, nets[k].security);
    }
    return r.Finish();
}

} // namespace

const std::vector<SimNetwork>& K931Networks() {
    static const std::vector<SimNetwork> nets = {
        {"Office-2.4G", {0xA4, 0x2B, 0xB0, 0x11, 0x22, 0x33}, -42, 2},
        {"实验室无线网络", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, -67, 2},
        {"Guest", {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, -80, 0},
        {"冷库监控", {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5}, -91, 1},
    };
    return nets;
}

std::optional<Bytes> K931ConfigWrite(SimProfile& p, const Bytes& request) {
    // The size is tested first because the checks below read fixed offsets.
    if (request.size() != size_t(kConfigLength) || request[15] != 0x01) return StatusReply(p, 'V', false);
    const int32_t log = SignedAt(request, 49, 4), upload = SignedAt(request, 53, 4);
    const bool intervals = log >= 10 && log <= 86400 && upload >= 10 && upload <= 86400;
    // Every check comes before the first change to the profile, so a refused write leaves settings
    // and counter as they were. Only the low byte of deviceCode is compared.
    if (!ValidClock(&request[16]) || request[47] != uint8_t(p.deviceCode) || !intervals)
        return StatusReply(p, 'V', false);
    p.deviceName = WrittenName(request);
    p.tempUnit = request[48];
    p.logInterval = uint32_t(log);
    // Without its last 5 bytes the write keeps bytes 0 to 82, exactly as far as kConfigToReply
    // reads.
    p.areas[kConfig] = Bytes(request.begin(), request.end() - 5);
    std::copy(request.begin() + 16, request.begin() + 23, p.configClock);
    ++p.configWrites;
    return StatusReply(p, 'V', true);
}

Bytes K931StoredSettings(const SimProfile& p, Bytes reply) {
    auto it = p.areas.find(kConfig);
    // Before any accepted write the reply keeps the values built from the profile.
    if (it == p.areas.end() || reply.size() < 100) return reply;
    for (const Span& s : kConfigToReply)
        std::copy(it->second.begin() + s.from, it->second.begin() + s.from + s.size, reply.begin() + s.to);
    return Refinish(reply);
}

std::optional<SimReply> K931Respond(SimProfile& p, const Bytes& request) {
    switch (request[14]) {
    case 0x8E:
        return SimReply{{WifiReply(p)}, 0};
    case 0x8C:
        // Byte 15 must be 0 here, while the configuration write needs 1. A refusal is the short
        // status under 0x8F, the code that the full settings reply also uses.
        if (request.size() != size_t(kWifiWriteLength) || request[15] != 0x00 || request[114] != 1)
            return SimReply{{StatusReply(p, 0x8F, false)}, 0};
        p.areas[kWifi] = Bytes(request.begin() + 15, request.end() - 5);
        return SimReply{{WifiReply(p)}, 0};
    case 0x96:
        return SimReply{{ScanReply(p)}, 0};
    default:
        // An empty result lets the caller go on to the paged download.
        return std::nullopt;
    }
}

} // namespace sim
