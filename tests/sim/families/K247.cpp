// Families 5 and 6: the K247 replies, whose length tells their variant.
// Family 5 (the 72-byte variant) streams packages of 10-byte records;
// family 6 a block stream of 4-byte records.
#include "../Downloads.h"
#include "../PropertyLayouts.h"
#include "SettingsWrites.h"

namespace sim {

static Bytes TwoInt16(const SimRecord& r) {
    Bytes b = TimedRecord(r, 10);
    for (size_t i = 0; i < 2 && i < r.values.size(); ++i)
        Put(b, 4 + 2 * int(i), 2, r.values[i]);
    return b;
}

static std::vector<Bytes> PackageDownload(const SimProfile& p) {
    Bytes stream;
    for (const Bytes& package : Packages(p, 'X', TwoInt16))
        stream.insert(stream.end(), package.begin(), package.end());
    return StreamBlocks(stream);
}

static std::vector<Bytes> BlockDownload(const SimProfile& p) {
    if (p.missingPackages.count(1)) return {};
    return StreamBlocks(BlockFrame(p, p.records.front().time, p.logInterval, BlockValues(p, 2, 2)));
}

extern const FamilyBehaviour kFamilyK247 = {
    5, "K247", 2, 47, K247Property, nullptr, PackageDownload, nullptr, K247ConfigWrite, K247Respond};
extern const FamilyBehaviour kFamilyK247B = {
    6, "K247-B", 25, 47, K247Property, nullptr, BlockDownload, nullptr, K247ConfigWrite, K247Respond};

} // namespace sim
