/*
 * Takes a configuration write in two stages: the whole block is checked, then its values are
 * copied into the profile through a table of offsets. A refused write therefore leaves every
 * setting as it was. The caller must keep other threads off the profile during the call.
 */
#include "ConfigWrites.h"

#include "Acknowledgements.h"
#include "BlockFields.h"
#include "families/StoredSettings.h"

namespace sim {

namespace {

// Where the block of the VR536-family write puts each value (offsets from
// the frame's first byte, little-endian).
enum class Target { Sample, Log, High, Low, Offset };
// One value of the block; channel is the index into the profile's arrays and is unused for the two
// intervals.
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
// The last field ends at 81, and five closing bytes follow.
constexpr int kVR536Length = 86;
constexpr int kNameAt = 23, kNameSize = 24, kCodeAt = 47, kClockAt = 16;

bool TakesVR536Writes(int family) {
    return family == 1 || family == 9 || family == 10 || family == 12 || family == 13;
}

} // namespace

std::optional<Bytes> TakeConfigWrite(SimProfile& p, const Bytes& request) {
    // The size test comes first so that byte 14 exists when it is read.
    if (request.size() < 20 || request[14] != 'U' || !TakesVR536Writes(p.family)) return std::nullopt;
    // The exact length makes all the fixed offsets below valid.
    if (request.size() != size_t(kVR536Length) || request[15] != 0x01) return WriteAnswer(p, false);
    if (!ValidClock(&request[kClockAt]) || request[kCodeAt] != uint8_t(p.deviceCode))
        return WriteAnswer(p, false);
    const int sample = request[48], log = SignedAt(request, 49, 4);
    // With a sample interval of 10, a log interval of 5 is refused. A log value with its top bit
    // set reads as negative and fails here too.
    if (sample < 1 || sample > 240 || log < sample || log > 86400) return WriteAnswer(p, false);

    p.deviceName = TextAt(request, kNameAt, kNameSize);
    for (const BlockField& f : kVR536Block) {
        const int32_t v = SignedAt(request, f.at, f.size);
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
    // The clock is kept as its seven raw BCD bytes, not decoded.
    std::copy(request.begin() + kClockAt, request.begin() + kClockAt + 7, p.configClock);
    ++p.configWrites;
    return WriteAnswer(p, true);
}

} // namespace sim
