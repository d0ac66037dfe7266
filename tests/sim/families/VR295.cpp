// Family 2: the 76-byte property reply, the refresh interval read ('_' ->
// 0x60) and set (']' -> '^'), and downloads as one stream of packages
// (6-byte records for one channel, 8 bytes for more).
#include "../Downloads.h"

namespace sim {

static Bytes PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 76, 6);
    r.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize);
    r.U16(59, 0).U16(61, 0).U16(63, 0); // offsets
    r.U8(65, p.tempUnit).U8(66, 0).U32(67, 0);
    return r.Finish();
}

static std::optional<Bytes> IntervalAnswer(const SimProfile& p, const Bytes& request) {
    if (request[14] == '_' && request.size() == 20)
        return ReplyFrame(25, 0x60, p.serial).U8(15, 1).U8(16, p.sampleInterval).Finish();
    if (request[14] == ']' && request.size() == 25) return ReplyFrame(21, '^', p.serial).U8(15, 1).Finish();
    return std::nullopt;
}

static Bytes OneChannel(const SimRecord& r) {
    Bytes b = TimedRecord(r, 6);
    Put(b, 4, 2, r.values.empty() ? 0 : r.values[0]);
    return b;
}

static std::vector<Bytes> Download(const SimProfile& p) {
    Bytes stream;
    for (const Bytes& package : Packages(p, 'X', OneChannel))
        stream.insert(stream.end(), package.begin(), package.end());
    return StreamBlocks(stream);
}

extern const FamilyBehaviour kFamilyVR295 = {2, "VR295", 2, 51, PropertyReply, IntervalAnswer, Download};

} // namespace sim
