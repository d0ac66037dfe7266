// Families 2 and 3: the 76-byte property reply, the refresh interval read
// ('_' -> 0x60) and set (']' -> '^'), the 65-byte configuration write, and
// (family 2) downloads as one stream of packages (6-byte records for one
// channel, 8 bytes for more).
#include "../BlockFields.h"
#include "../Downloads.h"

namespace sim {

namespace {

// The start type and value a configuration write left, kept by the logger.
constexpr const char* kStartArea = "start";

} // namespace

Bytes VR295PropertyReply(const SimProfile& p) {
    ReplyFrame r = PropertyHead(p, 76, 6);
    r.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize);
    for (int ch = 0; ch < 3; ++ch)
        r.U16(59 + 2 * ch, uint16_t(p.offsets[ch]));
    r.U8(65, p.tempUnit);
    const auto start = p.areas.find(kStartArea);
    if (start != p.areas.end()) {
        r.U8(66, start->second[0]);
        r.U32(67, uint32_t(SignedAt(start->second, 1, 4)));
    }
    return r.Finish();
}

// The 65-byte write: name (16, 24 bytes), logging interval (40, int32),
// three offsets in tenths (44, int16 each), unit (50), the alarm limits as
// limit bytes (51: CH1 high, CH1 low, CH2 high, CH2 low), start type (55)
// and start value (56, int32). A block the logger cannot take gets status 0.
std::optional<Bytes> TakeVR295Write(SimProfile& p, const Bytes& request) {
    if (request.size() != 65 || request[15] != 0x01) return WriteAnswer(p, false);
    const int32_t log = SignedAt(request, 40, 4);
    const uint8_t startType = request[55];
    if (log < 2 || log > 86400 || request[50] > 1 || startType > 5) return WriteAnswer(p, false);
    p.deviceName = TextAt(request, 16, 24);
    p.logInterval = uint32_t(log);
    for (int ch = 0; ch < 3; ++ch)
        p.offsets[ch] = SignedAt(request, 44 + 2 * ch, 2);
    p.tempUnit = request[50];
    for (int i = 0; i < 4; ++i)
        p.identifyLimits[i] = LimitAt(request, 51 + i);
    p.areas[kStartArea] = Bytes(request.begin() + 55, request.begin() + 60);
    ++p.configWrites;
    return WriteAnswer(p, true);
}

static std::optional<Bytes> IntervalAnswer(const SimProfile& p, const Bytes& request) {
    if (request[14] == '_' && request.size() == 20)
        return ReplyFrame(25, 0x60, p.serial).U8(15, 1).U8(16, p.sampleInterval).Finish();
    if (request[14] == ']' && request.size() == 25) return ReplyFrame(21, '^', p.serial).U8(15, 1).Finish();
    return std::nullopt;
}

// The refresh interval a set request carries is kept (sub-command 1 at 15,
// the interval at 16).
static std::optional<SimReply> KeepInterval(SimProfile& p, const Bytes& request) {
    if (request[14] == ']' && request.size() == 25 && request[15] == 0x01 && request[16] >= 1)
        p.sampleInterval = request[16];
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

extern const FamilyBehaviour kFamilyVR295 = {
    2, "VR295", 2, 51, VR295PropertyReply, IntervalAnswer, Download, nullptr, TakeVR295Write, KeepInterval};

} // namespace sim
