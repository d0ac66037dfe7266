// Property replies ('T') of every family and layout: the first bytes choose
// the family, the identify length, the K792 device choice, the channel
// count and the device code held; the rest is the reply.
#include "FuzzFamilies.h"
#include "replies/PropertyDispatch.h"

#include <memory>

namespace {

// Feeds a property reply to DispatchPropertyReply under a family, identify length and channel
// count picked by the input. The seeds put six head bytes before a simulated reply, and the fuzz
// entry takes them off in the same order. The picks are stored as table indexes, so reordering
// kFamilies or kIdentifyLengths changes what a saved input means.
constexpr int kFamilies[] = {LOGGER_VR536,  LOGGER_VR295,   LOGGER_VR295_B, LOGGER_VR6291,  LOGGER_K247,
                             LOGGER_K247_B, LOGGER_K792,    LOGGER_K792_B,  LOGGER_VR536_B, LOGGER_VR536_C,
                             LOGGER_K468VA, LOGGER_K617,    LOGGER_K468T2,  LOGGER_K468T8,  LOGGER_VR263,
                             LOGGER_GAS,    LOGGER_K931,    LOGGER_K375,    LOGGER_DMP_V5,  LOGGER_K792_C,
                             LOGGER_K792_D, LOGGER_USB_DISK};
constexpr int kFamilyCount = int(sizeof kFamilies / sizeof kFamilies[0]);
constexpr int kIdentifyLengths[] = {22, 23, 47, 51};

// A family absent from the table yields 0, the same as the first entry, so its seed runs as
// LOGGER_VR536.
int FamilyIndex(int family) {
    for (int i = 0; i < kFamilyCount; ++i)
        if (kFamilies[i] == family) return i;
    return 0;
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<QByteArray> out;
    for (const sim::SimProfile& p : FuzzProfiles()) {
        const sim::FamilyBehaviour* f = sim::FindFamily(p.family);
        QByteArray head;
        head += char(FamilyIndex(p.family));
        // These indexes must match kIdentifyLengths: a length of 47 becomes 2, and a length other
        // than the first three becomes 3, read back as 51.
        head += char(p.identifyLength == 22   ? 0
                     : p.identifyLength == 23 ? 1
                     : p.identifyLength == 47 ? 2
                                              : 3);
        head += char(0);
        head += char(4);
        head += char(p.deviceCode);
        head += char(0);
        out.push_back(head + Bytes(f->propertyReply(p)));
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    auto settings = std::make_unique<DEVICE_SETTINGS>();
    settings->PROP_PANE_TYPE = kFamilies[in.Byte() % kFamilyCount];
    PropertyReplyInput input;
    input.identifyLength = kIdentifyLengths[in.Byte() % 4];
    input.k792DeviceIndex = in.Byte() % 8;
    // The count runs from 0 to MAX_CHANNELS + 1, so no channels and one too many are both tried.
    input.chnum = in.Byte() % (MAX_CHANNELS + 2);
    settings->m_deviceType = uint16_t(in.Byte() | in.Byte() << 8);
    DispatchPropertyReply(in.Rest(), int(in.RestSize()), *settings, input);
    return 0;
}
