/*
 * Turns one request into the reply of a simulated logger. Respond is the stateful entry: unless
 * the profile refuses writes, Answered tries its handlers in a fixed order, from the family's own
 * respond down to the stateless Answer, and the first one with a result wins. Downloads, samples,
 * deletes and writes work on the SimProfile passed in, so successive requests to one logger must
 * share it. A request must be a whole frame, since its code is read at byte 14 without a length
 * test.
 */
#include "SimFamilies.h"

#include "Acknowledgements.h"
#include "BlockFields.h"
#include "ConfigWrites.h"
#include "Downloads.h"

#include "PropertyLayouts.h"
#include <algorithm>

namespace sim {

// A namespace-scope const has internal linkage in C++ unless declared extern, so the definitions
// need external linkage as well or these names will not link.
extern const FamilyBehaviour kFamilyVR536;
extern const FamilyBehaviour kFamilyVR295;
extern const FamilyBehaviour kFamilyK792;
extern const FamilyBehaviour kFamilyGas;
extern const FamilyBehaviour kFamilyK931;
extern const FamilyBehaviour kFamilyVR295B;
extern const FamilyBehaviour kFamilyVR6291;
extern const FamilyBehaviour kFamilyK247;
extern const FamilyBehaviour kFamilyK247B;
extern const FamilyBehaviour kFamilyVR536B;
extern const FamilyBehaviour kFamilyVR536C;
extern const FamilyBehaviour kFamilyK468VA;
extern const FamilyBehaviour kFamilyK617;
extern const FamilyBehaviour kFamilyK468T2;
extern const FamilyBehaviour kFamilyK468T8;
extern const FamilyBehaviour kFamilyVR263;
extern const FamilyBehaviour kFamilyK375;
extern const FamilyBehaviour kFamilyDmpV5;

const std::vector<const FamilyBehaviour*>& Families() {
    // Built on the first call. A new family needs both a declaration above and an entry here;
    // otherwise FindFamily returns nullptr for it.
    static const std::vector<const FamilyBehaviour*> all = {
        &kFamilyVR536,  &kFamilyVR295,  &kFamilyK792,   &kFamilyGas,    &kFamilyK931,   &kFamilyVR295B,
        &kFamilyVR6291, &kFamilyK247,   &kFamilyK247B,  &kFamilyVR536B, &kFamilyVR536C, &kFamilyK468VA,
        &kFamilyK617,   &kFamilyK468T2, &kFamilyK468T8, &kFamilyVR263,  &kFamilyK375,   &kFamilyDmpV5};
    return all;
}

const FamilyBehaviour* FindFamily(int family) {
    for (const FamilyBehaviour* f : Families())
        if (f->family == family) return f;
    return nullptr;
}

SimProfile DefaultProfile(int family) {
    SimProfile p;
    p.family = family;
    // An unknown family keeps SimProfile's own device code and identify length under the number
    // asked for.
    if (const FamilyBehaviour* f = FindFamily(family)) {
        p.deviceCode = f->deviceCode;
        p.identifyLength = f->identifyLength;
    }
    return p;
}

Bytes IdentifyReply(const SimProfile& p) {
    ReplyFrame r(p.identifyLength, 'R', p.serial);
    r.U8(15, 1).U8(16, uint8_t(p.deviceCode));
    // Shorter replies have no bytes 42..45, and U8 would throw there. The cast keeps the low byte,
    // so -10 goes out as 0xF6.
    if (p.identifyLength == 51)
        for (int i = 0; i < 4; ++i)
            r.U8(42 + i, uint8_t(p.identifyLimits[i]));
    return r.Finish();
}

ReplyFrame PropertyHead(const SimProfile& p, int length, int modelSize) {
    // The frame is returned unfinished: the caller adds its layout's fields and calls Finish. Its
    // length must leave five bytes after the last field, which Finish overwrites.
    ReplyFrame r(length, 'T', p.serial);
    r.Text(16, 24, p.deviceName).U8(40, uint8_t(p.deviceCode)).Text(41, modelSize, p.model);
    return r;
}

std::optional<Bytes> Answer(const SimProfile& p, const Bytes& request) {
    const FamilyBehaviour* f = FindFamily(p.family);
    switch (request[14]) {
    case 'Q':
        return IdentifyReply(p);
    case 'S':
        // A family's own reply stands for its usual model; another device
        // code or a chosen length gets the layout that model sends.
        if (f && p.propertyLength == 0 && p.deviceCode == f->deviceCode) return f->propertyReply(p);
        return PropertyLayoutReply(p);
    default:
        // The family has the first say; its nullopt falls through to the shared Acknowledge, which
        // may also give no reply.
        if (f && f->answer)
            if (std::optional<Bytes> reply = f->answer(p, request)) return reply;
        return Acknowledge(p, request);
    }
}

namespace {

bool IsDownloadRequest(const Bytes& request) {
    // A 'W' of 21 bytes is well-formed too, but it does not start a download here.
    return request[14] == 'W' && request.size() == 20;
}

// A delete the logger carried out.
bool EmptiesLogger(const SimProfile& p, const Bytes& request, const Bytes& reply) {
    // In a paged family 'Y' does not count as a delete. The status byte at 15 must be 1, so a
    // refused delete keeps the records.
    const bool deletes = request[14] == 'r' || (request[14] == 'Y' && !PagedDownload(p));
    return deletes && (reply[14] == 'Z' || reply[14] == 's') && reply[15] == 1;
}

// The blocks of a stream as far as the first `limit` bytes reach (0: all).
std::vector<Bytes> CutBlocks(std::vector<Bytes> blocks, size_t limit) {
    // Zero means no limit only on entry; inside the loop it means the limit is used up. With limit
    // 100, blocks of 60 and 60 bytes come out as 60 and 40; with limit 60 only the first is kept,
    // without an empty block after it.
    if (limit == 0) return blocks;
    std::vector<Bytes> out;
    for (Bytes& block : blocks) {
        if (limit == 0) break;
        if (block.size() > limit) block.resize(limit);
        limit -= block.size();
        out.push_back(std::move(block));
    }
    return out;
}

} // namespace

static SimReply Answered(SimProfile& p, const Bytes& request) {
    const FamilyBehaviour* f = FindFamily(p.family);
    if (f && f->respond)
        if (std::optional<SimReply> own = f->respond(p, request)) return *own;
    if (std::optional<SimReply> own = SetupDialogAnswer(p, request)) return *own;
    // With no records the request falls through to the handlers below instead of giving an empty
    // stream.
    if (f && f->download && !p.records.empty() && IsDownloadRequest(request))
        return {CutBlocks(f->download(p), p.cutDownloadAfterBytes), kSimPackageGapMs};
    if (request[14] == 'g' && f && f->realtime && !p.samples.empty()) {
        // The index stops at the last sample: with two samples the requests get 0, 1, 1 and so on.
        const std::vector<int32_t>& values = p.samples[std::min(p.samplesSent, p.samples.size() - 1)];
        ++p.samplesSent;
        return {{f->realtime(p, values)}, 0};
    }
    if (f && f->configWrite && request[14] == 'U')
        if (std::optional<Bytes> taken = f->configWrite(p, request)) return {{*taken}, 0};
    if (std::optional<Bytes> taken = TakeConfigWrite(p, request)) return {{*taken}, 0};
    std::optional<Bytes> reply = Answer(p, request);
    if (!reply) return {};
    // The reply is already built, so it still reflects the logger before it was emptied.
    if (EmptiesLogger(p, request, *reply)) {
        p.records.clear();
        p.logCount = 0;
    }
    return {{*reply}, 0};
}

// A configuration write the logger took gives it the serial in the write's
// serial field (ten bytes, up to the first zero); the answer goes out under
// the old one.
SimReply Respond(SimProfile& p, const Bytes& request) {
    // A logger that refuses every write keeps its settings and its serial.
    if (p.refuseConfigWrites && request[14] == 'U') return {{WriteAnswer(p, false)}, 0};
    // The answer must be built before p.serial changes below, as it goes out under the old serial.
    SimReply reply = Answered(p, request);
    // 21 bytes are the 20 of an empty frame plus the status at 15.
    const bool taken = request[14] == 'U' && !reply.blocks.empty() && reply.blocks[0].size() == 21 &&
                       reply.blocks[0][14] == 'V' && reply.blocks[0][15] == 1;
    std::string serial;
    for (int i = 4; i < 14 && request[size_t(i)]; ++i)
        serial += char(request[size_t(i)]);
    // A write with a zero serial field, as the K931 tests send, keeps the present serial.
    if (taken && !serial.empty()) p.serial = serial;
    return reply;
}

} // namespace sim
