// Download streams of every completion (package streams and block streams):
// the first bytes choose the completion, the family, the device type and
// the channels; the rest is what the download buffer collected. A first
// byte from 0x80 on instead takes a simulated logger's answer and lays it
// out as the line may carry it (answers broken off, begun again, bytes lost,
// noise between): every record decoded must be one of the answer's, in its
// order, none twice. (That all of them come when one answer came whole is
// swept byte by byte in BrokenAnswersTest: laid out at random, a noise byte
// glued to a cut frame can still hide where an answer begins again.)
#include "FuzzFamilies.h"
#include "records/Completions.h"

#include <cstring>
#include <memory>

namespace {

constexpr Completion kCompletions[] = {Completion::T2,   Completion::PackedBlocks, Completion::PackedFrame,
                                       Completion::T20,  Completion::T7,           Completion::T21,
                                       Completion::T18,  Completion::K247_10,      Completion::K247_50,
                                       Completion::K247, Completion::K247B};
constexpr int kCompletionCount = int(sizeof kCompletions / sizeof kCompletions[0]);
constexpr uint32_t kRows = 64;
constexpr uint8_t kAnswersMode = 0x80;
constexpr int kMostAnswers = 4;

struct Table {
    std::unique_ptr<RecordTime[]> times{new RecordTime[kRows]};
    std::unique_ptr<RecordValues[]> values{new RecordValues[kRows]};
    // Slots a layout does not write keep what they held: cleared first.
    RecordTableRef Ref() {
        std::memset(times.get(), 0, sizeof(RecordTime) * kRows);
        std::memset(values.get(), 0, sizeof(RecordValues) * kRows);
        return {times.get(), values.get(), kRows};
    }
    bool Same(uint32_t i, const Table& o, uint32_t j) const {
        return std::memcmp(times[i], o.times[j], sizeof times[i]) == 0 &&
               std::memcmp(values[i], o.values[j], sizeof values[i]) == 0;
    }
};

QByteArray Answer(const sim::SimProfile& p) {
    QByteArray stream;
    for (const sim::Bytes& b : sim::FindFamily(p.family)->download(p))
        stream += Bytes(b);
    return stream;
}

std::vector<sim::SimProfile> AnswerProfiles() {
    std::vector<sim::SimProfile> out;
    for (const sim::SimProfile& p : FuzzProfiles())
        if (sim::FindFamily(p.family)->download) out.push_back(p);
    return out;
}

void CheckAnswers(FuzzInput& in) {
    static const std::vector<sim::SimProfile> profiles = AnswerProfiles();
    const sim::SimProfile& p = profiles[in.Byte() % profiles.size()];
    const Completion c = kCompletions[in.Byte() % kCompletionCount];
    CompletionContext context;
    context.family = p.family;
    context.deviceType = uint16_t(p.deviceCode);
    context.channelCount = in.Byte() % 5;
    const QByteArray answer = Answer(p);
    const auto span = [](const QByteArray& b) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    };
    static Table logger;
    const StreamDecodeResult clean = DecodeDownloadStream(c, span(answer), context, logger.Ref());
    // Only a logger whose answer decodes whole here tells what is its own.
    if (clean.count == 0 || clean.cutShort || clean.packageMissing) return;
    QByteArray line;
    for (int a = 0; a < kMostAnswers && in.RestSize() > 0; ++a) {
        const int cut = in.Byte() << 8 | in.Byte();
        const int lostAt = (in.Byte() << 8 | in.Byte()) % int(answer.size());
        // An odd count: a frame that says no length cannot tell an even one
        // whose bytes XOR to zero (whole records, the check byte unchanged).
        const int lost = in.Byte() % 2 ? in.Byte() % 32 | 1 : 0;
        const uint8_t noise = in.Byte();
        QByteArray piece = answer;
        if (lost) piece.remove(lostAt, lost);
        if (cut < piece.size()) piece = piece.left(cut);
        // Noise between frames: after a cut frame it would read as its bytes.
        if (noise && (line.isEmpty() || line.endsWith(QByteArray::fromHex("297D7E04")))) line += char(noise);
        line += piece;
    }
    static Table got;
    const StreamDecodeResult r = DecodeDownloadStream(c, span(line), context, got.Ref());
    uint32_t next = 0;
    for (uint32_t i = 0; i < r.count; ++i, ++next) {
        while (next < clean.count && !got.Same(i, logger, next))
            ++next;
        if (next == clean.count) std::abort(); // none of the logger's, or out of order
    }
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<QByteArray> out;
    for (const sim::SimProfile& p : FuzzProfiles()) {
        const sim::FamilyBehaviour* f = sim::FindFamily(p.family);
        if (!f->download) continue;
        QByteArray stream;
        for (const sim::Bytes& b : f->download(p))
            stream += Bytes(b);
        for (int c = 0; c < kCompletionCount; ++c) {
            QByteArray seed;
            seed += char(c);
            seed += char(p.family);
            seed += char(p.deviceCode);
            seed += char(0);
            seed += char(4);
            seed += QByteArray(4, '\0');
            out.push_back(seed + stream);
        }
    }
    // The answers mode: one whole answer, and one cut then begun again.
    const size_t profiles = AnswerProfiles().size();
    for (size_t i = 0; i < profiles; ++i)
        for (int c = 0; c < kCompletionCount; ++c)
            for (char channels = 1; channels <= 4; ++channels) {
                QByteArray seed;
                seed += char(kAnswersMode);
                seed += char(i);
                seed += char(c);
                seed += channels;
                out.push_back(seed + QByteArray::fromHex("ffff00000000"));
                out.push_back(seed + QByteArray::fromHex("002800000000ffff00000001"));
            }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    if (size > 0 && data[0] >= kAnswersMode) {
        in.Byte();
        CheckAnswers(in);
        return 0;
    }
    const Completion c = kCompletions[in.Byte() % kCompletionCount];
    CompletionContext context;
    context.family = in.Byte();
    context.deviceType = uint16_t(in.Byte() | in.Byte() << 8);
    context.channelCount = in.Byte() % (MAX_CHANNELS + 2);
    for (int i = 0; i < 4; ++i)
        context.channelTypes[size_t(i)] = in.Byte() % 16;
    static std::unique_ptr<RecordTime[]> times(new RecordTime[kRows]);
    static std::unique_ptr<RecordValues[]> values(new RecordValues[kRows]);
    const std::span<const uint8_t> stream(in.Rest(), in.RestSize());
    const StreamDecodeResult r =
        DecodeDownloadStream(c, stream, context, RecordTableRef{times.get(), values.get(), kRows});
    if (r.count > kRows) std::abort();
    // What was left out are whole checked frames, one after the other.
    size_t end = 0;
    for (const StreamFrame& f : r.dropped) {
        if (f.offset < end || f.length > stream.size() - f.offset) std::abort();
        if (f.kind != FrameKind::Stray || CheckedFrameLength(stream, f.offset, f.length) != f.length)
            std::abort();
        end = f.offset + f.length;
    }
    return 0;
}
