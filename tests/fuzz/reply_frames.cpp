// Reply frames as the link hands them over: the frame check, identify
// replies, the routing and acknowledgement decisions, real-time samples and
// the analog-input configuration. The first bytes choose the family, the
// awaited reply code and the logger's settings; the rest is the reply.
#include "FuzzFamilies.h"
#include "link/DeviceTable.h"
#include "link/FrameCodec.h"
#include "replies/RealtimeSample.h"
#include "replies/ReplyDecisions.h"
#include "replies/VaConfigReply.h"

#include <cstdlib>

namespace {

// Passes one reply through the frame check, identification, routing, acknowledgement, real-time
// decoding and the analog-input parser. Each step gets the same bytes whatever the steps before it
// returned. Apart from the channel count after identification no result is checked, so other
// faults show up as crashes or sanitizer reports. Five head bytes set the context, and seeds store
// the awaited code as an index into this table, so its order matters.
constexpr uint8_t kAwaited[] = {0, 'X', '^', 'Z', 'T', 'V', 's', '\\', 'h', 'R', 0xA7};

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<QByteArray> out;
    for (const sim::SimProfile& p : FuzzProfiles()) {
        const sim::FamilyBehaviour* f = sim::FindFamily(p.family);
        const QByteArray head =
            QByteArray(1, char(p.family)) + char(0) + char(p.deviceCode) + char(0) + char(4);
        out.push_back(head + Bytes(sim::IdentifyReply(p)));
        out.push_back(head + Bytes(f->propertyReply(p)));
        // Index 8 selects 'h' as the awaited code, while the download seeds below use index 1,
        // 'X'. The mid(2) call keeps the device code and channel count and drops the old family
        // and index.
        if (f->realtime)
            out.push_back(QByteArray(1, char(p.family)) + char(8) + head.mid(2) +
                          Bytes(f->realtime(p, {253, 456, 120, -7})));
        if (f->download)
            for (const sim::Bytes& b : f->download(p))
                out.push_back(QByteArray(1, char(p.family)) + char(1) + head.mid(2) + Bytes(b));
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int family = in.Byte();
    const uint8_t awaited = kAwaited[in.Byte() % sizeof kAwaited];
    const uint16_t deviceType = uint16_t(in.Byte() | in.Byte() << 8);
    const uint32_t channels = in.Byte() % (MAX_CHANNELS + 2);
    const uint8_t* frame = in.Rest();
    const int n = int(std::min<size_t>(in.RestSize(), RX_BLOCK_SIZE));

    // The result is ignored on purpose of coverage: a frame with a bad checksum still reaches the
    // decoders below.
    IsReplyChecksumValid(frame, n);
    IdentifyOptions options;
    // The options reuse bits of the family byte instead of taking more input. Family 5 gives dew
    // point on, controls39 off and device index 5.
    options.showDewPoint = family & 1;
    options.controls39 = (family >> 1) & 1;
    options.k792DeviceIndex = family % 8;
    const IdentifyResult id = IdentifyLogger(frame, n, ChannelSet{}, options);
    if (id.channels.count > MAX_CHANNELS) std::abort();

    RouteReplyBlock(family, n, awaited);
    MinimumReplyLength(family);
    AckInput ack;
    ack.family = family;
    // Frames too short to hold the code or status byte report 0 there instead of reading past the
    // end.
    ack.code = n > FRAME_CODE_OFFSET ? frame[FRAME_CODE_OFFSET] : 0;
    ack.n = n;
    ack.status = n > FRAME_PARAM_OFFSET ? frame[FRAME_PARAM_OFFSET] : 0;
    ack.clockSetPending = awaited == '\\';
    DecideAcknowledgement(ack);
    IsClockRequest(frame, n);
    ClassifyPackageReply(n, family & 1 ? 26 : 21);

    RealtimeContext rt;
    rt.family = family;
    rt.deviceType = deviceType;
    rt.channelCount = channels;
    // The serial is a view into the frame itself, cut to n when fewer than 10 bytes are left.
    rt.serial = std::string_view(reinterpret_cast<const char*>(frame), std::min(n, 10));
    DecodeRealtimeSample(frame, n, rt);
    ParseVaConfigReply(frame, n);
    return 0;
}
