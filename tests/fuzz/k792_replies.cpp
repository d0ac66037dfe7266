// The replies only the K792 loggers send: the temperature unit, and the
// GSM and network settings read for the setup dialogs. The first byte
// chooses the port width of the network reply; the rest is the reply.
#include "FuzzSeeds.h"
#include "SimFrame.h"
#include "replies/ReplyDecisions_K792.h"

#include <cstdlib>

std::vector<QByteArray> FuzzSeeds() {
    const std::string serial = "KA14600001";
    return {
        QByteArray(1, 5) + Bytes(sim::ReplyFrame(22, 'a', serial).U8(15, 1).U8(16, 0).Finish()),
        QByteArray(1, 5) +
            Bytes(sim::ReplyFrame(84, 0x8B, serial).U8(15, 1).U16(16, 60).Text(19, 20, "139").Finish()),
        QByteArray(1, 4) +
            Bytes(sim::ReplyFrame(85, 0x8F, serial).U8(15, 1).Text(16, 32, "a.b").Text(48, 4, "80").Finish()),
        QByteArray(1, 5) + Bytes(sim::ReplyFrame(89, 0x8F, serial).U8(15, 1).Text(48, 5, "65000").Finish()),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int width = in.Byte() % 8;
    const uint8_t* reply = in.Rest();
    const int n = int(std::min<size_t>(in.RestSize(), 1452));

    uint8_t unit = 0;
    ReadTempUnitReply(reply, n, unit);
    const NetInfoReply net = ParseNetInfoReply(reply, n, width);
    if (net.server.size() > 32 || net.port.size() > 5 || net.apn.size() > 32) std::abort();
    return 0;
}
