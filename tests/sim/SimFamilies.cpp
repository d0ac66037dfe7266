#include "SimFamilies.h"

namespace sim {

extern const FamilyBehaviour kFamilyVR536;
extern const FamilyBehaviour kFamilyVR295;
extern const FamilyBehaviour kFamilyK792;
extern const FamilyBehaviour kFamilyGas;
extern const FamilyBehaviour kFamilyK931;

const std::vector<const FamilyBehaviour*>& Families() {
    static const std::vector<const FamilyBehaviour*> all = {&kFamilyVR536, &kFamilyVR295, &kFamilyK792,
                                                            &kFamilyGas, &kFamilyK931};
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
    if (const FamilyBehaviour* f = FindFamily(family)) {
        p.deviceCode = f->deviceCode;
        p.identifyLength = f->identifyLength;
    }
    return p;
}

Bytes IdentifyReply(const SimProfile& p) {
    ReplyFrame r(p.identifyLength, 'R', p.serial);
    r.U8(15, 1).U8(16, uint8_t(p.deviceCode));
    if (p.identifyLength == 51)
        for (int i = 0; i < 4; ++i)
            r.U8(42 + i, uint8_t(p.identifyLimits[i]));
    return r.Finish();
}

ReplyFrame PropertyHead(const SimProfile& p, int length, int modelSize) {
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
        if (f) return f->propertyReply(p);
        return std::nullopt;
    default:
        if (f && f->answer) return f->answer(p, request);
        return std::nullopt;
    }
}

} // namespace sim
