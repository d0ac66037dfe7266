// The WIFI dialog's two replies: the first byte chooses the settings reply
// or the scan list; the rest is the reply. Every text stays within its
// field and every network within the reply.
#include "FuzzFamilies.h"
#include "link/RequestsWifi.h"

#include <cstdlib>

// Parses either a settings reply or a scan list, chosen by the lowest bit of the first byte, and
// aborts when a text outgrows its field or the list outgrows the reply. WithChoice adds that byte
// to the seeds. Besides two well-formed frames there is a scan seed of 30 zero bytes, which starts
// the fuzzer from a reply with no frame around it.
std::vector<QByteArray> FuzzSeeds() {
    const std::string serial = "QS00000931";
    sim::ReplyFrame settings(205, REPLY_WIFI_SETTINGS, serial);
    settings.U8(15, 1).Text(18, 32, "Factory-AP").Text(50, 64, "secret key").U8(114, 2).U8(117, 1);
    settings.Text(118, 15, "192.168.0.50").Text(133, 15, "255.255.255.0").Text(148, 15, "192.168.0.1");
    settings.Text(163, 32, "192.168.0.10").Text(195, 5, "5000");
    // Two networks of 42 bytes plus 21 other bytes make 105. The second entry repeats the first 42
    // bytes later, so its name is at 58 instead of 16.
    sim::ReplyFrame scan(21 + 42 * 2, 0x97, serial);
    scan.U8(15, 1).Text(16, 32, "Office").U8(48, 0xA4).U8(53, 0x01).U8(54, 0xC4).U8(55, 1).U8(57, 3);
    scan.Text(58, 32, "Guest").U8(96, 0xB0).U8(97, 2).U8(99, 0);
    return {WithChoice(0, settings.Finish()), WithChoice(1, scan.Finish()), WithChoice(1, sim::Bytes(30, 0))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const bool scan = in.Byte() & 1;
    const uint8_t* reply = in.Rest();
    const int n = int(in.RestSize());
    if (!scan) {
        const WifiSettingsReply w = ParseWifiSettingsReply(reply, n);
        if (w.ssid.size() > WIFI_SSID_BYTES || w.key.size() > WIFI_KEY_BYTES ||
            w.ip.size() > WIFI_ADDRESS_BYTES || w.netmask.size() > WIFI_ADDRESS_BYTES ||
            w.gateway.size() > WIFI_ADDRESS_BYTES || w.server.size() > WIFI_SERVER_BYTES ||
            w.port.size() > WIFI_PORT_BYTES)
            std::abort();
        return 0;
    }
    const std::vector<WifiNetwork> nets = ParseWifiScanReply(reply, n);
    // Each network needs 42 bytes of reply, so 100 bytes can yield at most two.
    if (42 * nets.size() > size_t(std::max(n, 0))) std::abort();
    for (const WifiNetwork& net : nets) {
        // Seventeen characters are six two-digit pairs with five separators.
        if (net.ssid.size() > WIFI_SSID_BYTES || net.bssid.size() != 17) std::abort();
        const int index = WifiSecurityIndex(net.encryption);
        // An index of -1 is accepted, anything lower aborts.
        if (index < -1) std::abort();
    }
    return 0;
}
