// Family 18: the VR263 reply of 71 bytes; downloads as a stream of
// packages of 10-byte records with one int32.
#include "../Downloads.h"
#include "../PropertyLayouts.h"
#include "SettingsWrites.h"

namespace sim {

static Bytes OneInt32(const SimRecord& r) {
    Bytes b = TimedRecord(r, 10);
    Put(b, 4, 4, r.values.empty() ? 0 : r.values[0]);
    return b;
}

static std::vector<Bytes> Download(const SimProfile& p) {
    Bytes stream;
    for (const Bytes& package : Packages(p, 'X', OneInt32))
        stream.insert(stream.end(), package.begin(), package.end());
    return StreamBlocks(stream);
}

extern const FamilyBehaviour kFamilyVR263 = {
    18, "VR263", 22, 22, VR263Property, nullptr, Download, nullptr, VR263ConfigWrite, VR263Respond};

} // namespace sim
