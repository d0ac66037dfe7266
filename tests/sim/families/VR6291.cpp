// Family 3 (the VR295 layout) and family 4 (the VR6291 layout): downloads
// as a block stream, two int16 per record for family 3's three-channel
// model, one for family 4.
#include "../Downloads.h"
#include "../PropertyLayouts.h"
#include "SettingsWrites.h"

#include <algorithm>

namespace sim {

static std::vector<Bytes> BlockDownload(const SimProfile& p, int valuesPerRecord) {
    if (p.recordsPerBlockFrame <= 0) {
        if (p.missingPackages.count(1)) return {};
        return StreamBlocks(
            BlockFrame(p, p.records.front().time, p.logInterval, BlockValues(p, valuesPerRecord, 2)));
    }
    std::vector<Bytes> frames;
    for (size_t at = 0; at < p.records.size(); at += size_t(p.recordsPerBlockFrame)) {
        if (p.missingPackages.count(int(at) / p.recordsPerBlockFrame + 1)) continue;
        SimProfile part = p;
        const size_t end = std::min(p.records.size(), at + size_t(p.recordsPerBlockFrame));
        part.records.assign(p.records.begin() + long(at), p.records.begin() + long(end));
        frames.push_back(
            BlockFrame(p, part.records.front().time, p.logInterval, BlockValues(part, valuesPerRecord, 2)));
    }
    return frames;
}

static std::vector<Bytes> VR295BDownload(const SimProfile& p) {
    return BlockDownload(p, 2);
}

static std::vector<Bytes> VR6291Download(const SimProfile& p) {
    return BlockDownload(p, 1);
}

// Family 3 answers property reads and configuration writes as family 2.
Bytes VR295PropertyReply(const SimProfile& p);
std::optional<Bytes> TakeVR295Write(SimProfile& p, const Bytes& request);
extern const FamilyBehaviour kFamilyVR295B = {
    3, "VR295-B", 37, 51, VR295PropertyReply, nullptr, VR295BDownload, nullptr, TakeVR295Write};
extern const FamilyBehaviour kFamilyVR6291 = {
    4, "VR6291", 23, 22, VR6291Property, nullptr, VR6291Download, nullptr, VR6291ConfigWrite, VR6291Respond};

} // namespace sim
