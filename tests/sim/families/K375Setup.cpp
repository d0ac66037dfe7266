// What a K375 logger keeps from a configuration write (its layout by
// device code) and from the counter/rate channel setup.
#include "../Acknowledgements.h"
#include "../PropertyLayouts.h"
#include "StoredSettings.h"

namespace sim {

namespace {

// Keys into the profile's areas. The first holds ten bytes cut from a configuration write, the
// second a whole channel write, so their contents are indexed differently.
const char kModes[] = "k375.modes";
const char kChannels[] = "k375.channels";
constexpr int kChannelWriteLength = 66;
constexpr int kChannelReplyLength = 55;

enum class Target { High, Low, Offset };
// One value of a write: its byte offset in the request, its width in bytes, and the profile array
// and index it goes to. The channel must be a valid index of that array, as it is used unchecked.
struct Field {
    int at, size;
    Target target;
    int channel;
};
using H = Target;
// Limits and offsets from offset 63, by device code.
const std::vector<Field> kCode69 = {{63, 4, H::High, 0}, {67, 4, H::Low, 0},    {71, 2, H::High, 1},
                                    {73, 2, H::Low, 1},  {75, 2, H::Offset, 0}, {77, 2, H::Offset, 1},
                                    {79, 2, H::High, 2}, {81, 2, H::Low, 2},    {83, 2, H::High, 3},
                                    {85, 2, H::Low, 3},  {87, 2, H::Offset, 2}, {89, 2, H::Offset, 3}};
const std::vector<Field> kCode66 = {{63, 4, H::High, 0},   {67, 4, H::Low, 0},    {71, 2, H::High, 1},
                                    {73, 2, H::Low, 1},    {75, 2, H::High, 2},   {77, 2, H::Low, 2},
                                    {79, 2, H::Offset, 0}, {81, 2, H::Offset, 1}, {83, 2, H::Offset, 2}};
// The narrow layout: limits take two bytes even for the first channel and offsets one, so the
// shared reader has to go by each field's size.
const std::vector<Field> kCode48 = {{63, 2, H::High, 0},   {65, 2, H::Low, 0},    {67, 2, H::High, 1},
                                    {69, 2, H::Low, 1},    {71, 2, H::High, 2},   {73, 2, H::Low, 2},
                                    {75, 1, H::Offset, 0}, {76, 1, H::Offset, 1}, {77, 1, H::Offset, 2}};
const std::vector<Field> kOther = {{63, 4, H::High, 0}, {67, 4, H::Low, 0},    {71, 2, H::High, 1},
                                   {73, 2, H::Low, 1},  {75, 2, H::Offset, 0}, {77, 2, H::Offset, 1}};

// The logger knows its own code's layout; a code-8 logger with three
// channels takes the three-channel one.
const std::vector<Field>& LayoutOf(int code, size_t& length) {
    switch (code) {
    case 69:
        // The last field starts at 89 and ends at 91; five closing bytes make 96.
        length = 96;
        return kCode69;
    case 66:
    case 8:
        length = 90;
        return kCode66;
    case 48:
        length = 84;
        return kCode48;
    default:
        length = 84;
        return kOther;
    }
}

// Channel setup of a new logger: 4-20 mA shown as 0-1000, counting.
Bytes DefaultChannels() {
    // Laid out like a channel write, so the reply code can cut the same range from this default or
    // from a stored request.
    Bytes c(size_t(kChannelWriteLength), 0);
    for (int ch = 0; ch < 2; ++ch) {
        // Each channel's block is ten bytes long: channel 0 fills 27, 28 and 33, channel 1 fills
        // 37, 38 and 43.
        c[size_t(27 + 10 * ch)] = 4;
        c[size_t(28 + 10 * ch)] = 20;
        PutLe(c, 33 + 10 * ch, 1000, 4);
    }
    // Three units padded to three characters each fill 48 to 56, right up to the value at 57.
    const std::string units = "C  %  Hz ";
    std::copy(units.begin(), units.end(), c.begin() + 48);
    PutLe(c, 57, 10000, 4);
    return c;
}

} // namespace

// Every check comes before the first assignment, so a refused write leaves the profile as it was.
std::optional<Bytes> K375ConfigWrite(SimProfile& p, const Bytes& request) {
    size_t length = 0;
    const std::vector<Field>& layout = LayoutOf(p.deviceCode, length);
    // The length is compared first, which keeps the fixed offsets read from here on inside the
    // request.
    if (request.size() != length || request[15] != 0x01) return StatusReply(p, 'V', false);
    const int sample = request[48];
    // A negative interval turns into a huge unsigned number and fails the upper bound of 86400.
    const uint32_t log = uint32_t(SignedAt(request, 49, 4));
    const int32_t delay = SignedAt(request, 56, 4);
    // The logging interval must exceed the sampling value: with a sample of 60, 60 is refused and
    // 61 taken.
    const bool valid = sample >= 1 && sample <= 240 && log > uint32_t(sample) && log >= 2 && log <= 86400 &&
                       delay >= 0 && delay <= 43200;
    if (!ValidClock(&request[16]) || request[47] != uint8_t(p.deviceCode) || !valid)
        return StatusReply(p, 'V', false);
    p.deviceName = WrittenName(request);
    p.sampleInterval = uint8_t(sample);
    p.logInterval = log;
    for (const Field& f : layout) {
        const int32_t v = SignedAt(request, f.at, f.size);
        if (f.target == Target::High) p.chHigh[f.channel] = v;
        if (f.target == Target::Low) p.chLow[f.channel] = v;
        if (f.target == Target::Offset) p.offsets[f.channel] = v;
    }
    // These ten bytes include the delay checked above (56 to 59), which is kept only here, in raw
    // form.
    p.areas[kModes] = Bytes(request.begin() + 53, request.begin() + 63);
    std::copy(request.begin() + 16, request.begin() + 23, p.configClock);
    ++p.configWrites;
    return StatusReply(p, 'V', true);
}

// The 98-byte reply with the settings the logger holds.
Bytes K375PropertyReply(const SimProfile& p) {
    Bytes r = PropertyLayoutReply(p);
    // The offsets below fit only the 98-byte layout; a reply of another length goes out without
    // the stored settings.
    if (r.size() != 98) return r;
    // Just two limit pairs and two offsets are laid in, so values that codes 69, 66, 8 and 48
    // store for further channels do not show here.
    PutLe(r, 77, p.chHigh[0], 4);
    PutLe(r, 81, p.chLow[0], 4);
    PutLe(r, 85, p.chHigh[1], 2);
    PutLe(r, 87, p.chLow[1], 2);
    PutLe(r, 89, p.offsets[0], 2);
    PutLe(r, 91, p.offsets[1], 2);
    auto it = p.areas.find(kModes);
    if (it != p.areas.end()) {
        const Bytes& m = it->second; // the write's bytes 53 to 62
        r[59] = m[0];
        r[60] = m[1];
        r[61] = m[2];
        // The four delay bytes go to 62 to 65. The remaining three modes resume at 74, leaving 66
        // to 73 as the layout wrote them.
        std::copy(m.begin() + 3, m.begin() + 7, r.begin() + 62);
        r[74] = m[7];
        r[75] = m[8];
        r[76] = m[9];
    }
    // The reply was complete before its bytes were replaced, so it has to be finished again.
    return Refinish(r);
}

// An empty result means the request is no channel setup, and the family's handler then tries the
// paged download.
std::optional<SimReply> K375Respond(SimProfile& p, const Bytes& request) {
    auto stored = [&p] {
        auto it = p.areas.find(kChannels);
        return it != p.areas.end() ? it->second : DefaultChannels();
    };
    switch (request[14]) {
    case 'i': {
        // The write's bytes 27 to 60 are the reply's from 16.
        const Bytes c = stored();
        Bytes r = ReplyFrame(kChannelReplyLength, 'j', p.serial).U8(15, 1).Finish();
        // The 34 bytes land on 16 to 49, leaving the last five of the 55-byte reply to the frame.
        std::copy(c.begin() + 27, c.begin() + 61, r.begin() + 16);
        return SimReply{{Refinish(r)}, 0};
    }
    case 'm':
        // A refused setup keeps the channels stored earlier, or the defaults if there are none.
        if (request.size() != size_t(kChannelWriteLength) || request[15] != 0x01)
            return SimReply{{StatusReply(p, 'n', false)}, 0};
        // The request is stored whole so that offsets 27 to 60 stay valid when it is read back;
        // the count of configuration writes does not change.
        p.areas[kChannels] = request;
        return SimReply{{StatusReply(p, 'n', true)}, 0};
    default:
        return std::nullopt;
    }
}

} // namespace sim
