#include "ConfigWrites.h"

#include "Acknowledgements.h"

namespace sim {

namespace {

// Where the block of the VR536-family write puts each value (offsets from
// the frame's first byte, little-endian).
enum class Target { Sample, Log, High, Low, Offset };
struct BlockField {
    int at;
    int size;
    Target target;
    int channel;
};
constexpr BlockField kVR536Block[] = {
    {48, 1, Target::Sample, 0}, {49, 4, Target::Log, 0},    {53, 4, Target::High, 0},
    {57, 4, Target::Low, 0},    {61, 2, Target::High, 1},   {63, 2, Target::Low, 1},
    {65, 2, Target::High, 2},   {67, 2, Target::Low, 2},    {69, 2, Target::High, 3},
    {71, 2, Target::Low, 3},    {73, 2, Target::Offset, 0}, {75, 2, Target::Offset, 1},
    {77, 2, Target::Offset, 2}, {79, 2, Target::Offset, 3},
};
constexpr int kVR536Length = 86;
constexpr int kNameAt = 23, kNameSize = 24, kCodeAt = 47, kClockAt = 16;

int32_t Signed(const Bytes& b, int at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(b[size_t(at + i)]) << (8 * i);
    if (size == 1) return int32_t(v);
    if (size == 2) return int16_t(v);
    return int32_t(v);
}

bool TakesVR536Writes(int family) {
    return family == 1 || family == 9 || family == 10 || family == 12 || family == 13;
}

Bytes Answer(const SimProfile& p, bool taken) {
    return ReplyFrame(21, 'V', p.serial).U8(15, taken ? 1 : 0).Finish();
}

} // namespace

std::optional<Bytes> TakeConfigWrite(SimProfile& p, const Bytes& request) {
    if (request.size() < 20 || request[14] != 'U' || !TakesVR536Writes(p.family)) return std::nullopt;
    if (request.size() != size_t(kVR536Length) || request[15] != 0x01) return Answer(p, false);
    if (!ValidClock(&request[kClockAt]) || request[kCodeAt] != uint8_t(p.deviceCode)) return Answer(p, false);
    const int sample = request[48], log = Signed(request, 49, 4);
    if (sample < 1 || sample > 240 || log < sample || log > 86400) return Answer(p, false);

    std::string name;
    for (int i = 0; i < kNameSize && request[size_t(kNameAt + i)] != 0; ++i)
        name.push_back(char(request[size_t(kNameAt + i)]));
    p.deviceName = name;
    for (const BlockField& f : kVR536Block) {
        const int32_t v = Signed(request, f.at, f.size);
        switch (f.target) {
        case Target::Sample:
            p.sampleInterval = uint8_t(v);
            break;
        case Target::Log:
            p.logInterval = uint32_t(v);
            break;
        case Target::High:
            p.chHigh[f.channel] = v;
            break;
        case Target::Low:
            p.chLow[f.channel] = v;
            break;
        case Target::Offset:
            p.offsets[f.channel] = v;
            break;
        }
    }
    std::copy(request.begin() + kClockAt, request.begin() + kClockAt + 7, p.configClock);
    ++p.configWrites;
    return Answer(p, true);
}

} // namespace sim
