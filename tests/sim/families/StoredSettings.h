#pragma once
// Settings a configuration write or a setup dialog stored in a simulated
// logger, laid back into the replies that return them.

#include "../BlockFields.h"
#include "../SimFamilies.h"

namespace sim {

// A little-endian number laid into a request or reply (read with SignedAt).
void PutLe(Bytes& b, int at, int64_t v, int size);
// The check byte again after fields were laid into a finished reply.
Bytes Refinish(Bytes reply);
// The 21-byte answer of a request: code, then status 1 or 0.
Bytes StatusReply(const SimProfile& p, uint8_t code, bool taken);
// The name of a configuration write (24 bytes at 23) as the logger keeps it.
std::string WrittenName(const Bytes& request);

// K931 (family 20): the configuration write, the property reply with what
// it stored, and the WIFI settings, write and scan list.
std::optional<Bytes> K931ConfigWrite(SimProfile& p, const Bytes& request);
Bytes K931StoredSettings(const SimProfile& p, Bytes reply);
std::optional<SimReply> K931Respond(SimProfile& p, const Bytes& request);
// The networks the logger finds: names in ASCII and in Chinese.
struct SimNetwork {
    std::string ssid; // UTF-8
    uint8_t bssid[6];
    int8_t rssi;
    uint8_t security;
};
const std::vector<SimNetwork>& K931Networks();

// K375 (family 21): the configuration write by device-code layout, the
// property reply with what it stored, and the channel setup.
std::optional<Bytes> K375ConfigWrite(SimProfile& p, const Bytes& request);
Bytes K375PropertyReply(const SimProfile& p);
std::optional<SimReply> K375Respond(SimProfile& p, const Bytes& request);

} // namespace sim
