// The setup dialogs' replies of the paged-download families: the first byte
// chooses the reply (GSM, network, K375 channel setup, calibration value);
// the rest is the reply. Each text stays within its field's width.
#include "FuzzFamilies.h"
#include "replies/PagedReplies.h"

#include <cstdlib>

// Sends a reply to one of four setup parsers, chosen by the first byte modulo 4, and aborts when a
// returned text or number leaves its range. WithChoice puts that selector in front of each
// simulated frame. The two network seeds share choice 1 but place the port and later texts at
// different offsets, so ParseNetReply starts from both layouts.
std::vector<QByteArray> FuzzSeeds() {
    const std::string serial = "QS00000001";
    sim::ReplyFrame gsm(84, 0x8B, serial);
    gsm.U8(15, 1).U16(16, 300).U8(18, 2).Text(19, 20, "13800138000").Text(39, 20, "+8613900139000");
    sim::ReplyFrame net85(85, 0x8F, serial);
    net85.U8(15, 1).Text(16, 32, "192.168.1.20").Text(48, 4, "9000").Text(52, 28, "cmnet");
    sim::ReplyFrame net70(72, 0x8F, serial);
    net70.U8(15, 1).Text(16, 15, "10.0.0.1").Text(31, 4, "8080").Text(35, 32, "internet");
    sim::ReplyFrame channels(55, 'j', serial);
    channels.U8(15, 1).U8(16, 4).U8(17, 20).U16(22, 1000).U8(36, 1).Text(37, 3, "m3").U32(46, 10000);
    sim::ReplyFrame cali(40, 0x11, serial);
    cali.U8(15, 1).U16(31, 0x321);
    return {WithChoice(0, gsm.Finish()), WithChoice(1, net85.Finish()), WithChoice(1, net70.Finish()),
            WithChoice(2, channels.Finish()), WithChoice(3, cali.Finish())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int choice = in.Byte() % 4;
    const uint8_t* reply = in.Rest();
    const int n = int(in.RestSize());
    switch (choice) {
    case 0: {
        const GsmReply g = ParseGsmReply(reply, n);
        // The limit of 20 equals the width given to both phone texts in the GSM seed.
        for (const QString& phone : g.phone)
            if (phone.size() > 20) std::abort();
        break;
    }
    case 1: {
        const NetReply net = ParseNetReply(reply, n);
        // One set of limits serves both network layouts, so the address may take 32 characters
        // even though the 72-byte seed gives it a field of 15.
        if (net.ip.size() > 32 || net.port.size() > 4 || net.apn.size() > 32) std::abort();
        break;
    }
    case 2: {
        const ChannelSetupReply c = ParseChannelSetupReply(reply, n);
        for (const QString& unit : c.unit)
            if (unit.size() > 3) std::abort();
        // This samples one low and one high value from different channels; both must fit in a
        // byte.
        if (c.currentLow[0] > 255 || c.currentHigh[1] > 255) std::abort();
        break;
    }
    default:
        // A reply under 38 bytes must read as 0. From 38 bytes on any value is accepted, as with
        // the 40-byte seed.
        if (n < 38 && CaliReadValue(reply, n) != 0) std::abort();
        break;
    }
    return 0;
}
