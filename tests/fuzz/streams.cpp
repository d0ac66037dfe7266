// Download streams of every completion (package streams and block streams):
// the first bytes choose the completion, the family, the device type and
// the channels; the rest is what the download buffer collected.
#include "FuzzFamilies.h"
#include "records/Completions.h"

#include <memory>

namespace {

// Decodes a collected download buffer with one of eleven completions, then checks the row count
// and the list of dropped frames. Nine head bytes give the completion index, family, two bytes of
// device type, channel count and four channel types; the remaining bytes are the stream. Seeds and
// fuzz entry must agree on that head, and the order of this table gives the index its meaning.
constexpr Completion kCompletions[] = {Completion::T2,   Completion::PackedBlocks, Completion::PackedFrame,
                                       Completion::T20,  Completion::T7,           Completion::T21,
                                       Completion::T18,  Completion::K247_10,      Completion::K247_50,
                                       Completion::K247, Completion::K247B};
constexpr int kCompletionCount = int(sizeof kCompletions / sizeof kCompletions[0]);
constexpr uint32_t kRows = 64;

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<QByteArray> out;
    for (const sim::SimProfile& p : FuzzProfiles()) {
        const sim::FamilyBehaviour* f = sim::FindFamily(p.family);
        // Families without a download simulation add no seeds.
        if (!f->download) continue;
        QByteArray stream;
        for (const sim::Bytes& b : f->download(p))
            stream += Bytes(b);
        // The same stream is paired with each completion, so decoders also start from streams made
        // for other layouts.
        for (int c = 0; c < kCompletionCount; ++c) {
            QByteArray seed;
            seed += char(c);
            seed += char(p.family);
            seed += char(p.deviceCode);
            seed += char(0);
            seed += char(4);
            // Four zero bytes fill the channel types that the fuzz entry reads one by one.
            seed += QByteArray(4, '\0');
            out.push_back(seed + stream);
        }
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const Completion c = kCompletions[in.Byte() % kCompletionCount];
    CompletionContext context;
    context.family = in.Byte();
    context.deviceType = uint16_t(in.Byte() | in.Byte() << 8);
    context.channelCount = in.Byte() % (MAX_CHANNELS + 2);
    // Four channel types are set from the input, each from 0 to 15; any further entries keep their
    // initial value.
    for (int i = 0; i < 4; ++i)
        context.channelTypes[size_t(i)] = in.Byte() % 16;
    // The tables outlive each input and are not cleared, so rows beyond r.count may be left from
    // an earlier run.
    static std::unique_ptr<RecordTime[]> times(new RecordTime[kRows]);
    static std::unique_ptr<RecordValues[]> values(new RecordValues[kRows]);
    const std::span<const uint8_t> stream(in.Rest(), in.RestSize());
    const StreamDecodeResult r =
        DecodeDownloadStream(c, stream, context, RecordTableRef{times.get(), values.get(), kRows});
    if (r.count > kRows) std::abort();
    // What was left out are whole checked frames, one after the other.
    size_t end = 0;
    // Dropped frames must come in stream order without overlap. After one at offset 10 with length
    // 20, the next may start at 30 or later.
    for (const StreamFrame& f : r.dropped) {
        if (f.offset < end || f.length > stream.size() - f.offset) std::abort();
        // Each dropped frame must be marked Stray, and measuring it again must give the same
        // length.
        if (f.kind != FrameKind::Stray || CheckedFrameLength(stream, f.offset, f.length) != f.length)
            std::abort();
        end = f.offset + f.length;
    }
    return 0;
}
