/*
 * Builds the reply that describes a logger's settings, byte for byte as its model lays them out.
 * PropertyLayoutReply settles the length first, from the profile or else the usual one of the
 * family, and then picks a layout function by family, device code and length. Each layout starts a
 * frame with PropertyHead, writes its numbers at fixed offsets through Fields and closes it with
 * Finish. Because Fields leaves out numbers that would reach the check byte, one layout can serve
 * several lengths. Most gas layouts then pass through GasStoredSettings.
 */
#include "PropertyLayouts.h"
#include "families/GasConfig.h"

#include <algorithm>

namespace sim {

namespace {

// Layouts that use L report these shared limits and offsets whatever the profile holds; VR536_99,
// VR536_101 and K617 take theirs from the profile.
constexpr SimLimits L = kLimits;

// Numbers that must fit before the check byte of an n-byte reply.
class Fields {
  public:
    // The check byte sits at n - 5, and a field may end right before it: in 99 bytes m_end is 94,
    // so two bytes fit at 92 but not at 93.
    Fields(ReplyFrame& r, int n) : m_r(r), m_end(n - 5) {}
    Fields& U8(int at, uint32_t v) { return Put(at, 1, v); }
    Fields& U16(int at, uint32_t v) { return Put(at, 2, v); }
    Fields& U32(int at, uint32_t v) { return Put(at, 4, v); }
    Fields& Text(int at, int size, const std::string& text) {
        // Text is shortened to the room left, where a number would be left out whole.
        m_r.Text(at, std::max(0, std::min(size, m_end - at)), text);
        return *this;
    }

  private:
    Fields& Put(int at, int size, uint32_t v) {
        if (at + size > m_end) return *this; // the frame has no room for it
        // Low byte first: 300 goes out as 2C 01.
        for (int i = 0; i < size; ++i)
            m_r.U8(at + i, uint8_t(v >> (8 * i)));
        return *this;
    }
    ReplyFrame& m_r;
    int m_end;
};

// Negative limits and offsets become two's complement, of which Put sends the low bytes: -50 in
// two bytes is CE FF.
uint32_t S(int v) {
    return uint32_t(v);
}

Bytes VR536_99(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    f.Text(47, 5, p.firmware).U8(52, p.sampleInterval).U32(53, p.logInterval).U32(57, p.logCount);
    f.U32(61, p.memorySize).U8(65, 0).U16(66, S(p.chHigh[0]));
    // Family 1 leaves a gap before CH1 low and one before CH2.
    const bool vr536 = p.family == 1;
    f.U16(vr536 ? 70 : 68, S(p.chLow[0]));
    // In family 1 the limits of CH2 to CH4 take 74 to 85 and the offsets 86 to 93, which fills a
    // 99-byte reply up to its check byte. Without the gaps both blocks start four bytes earlier.
    const int limits = vr536 ? 74 : 70, offsets = vr536 ? 86 : 82;
    for (int ch = 1; ch < 4; ++ch)
        f.U16(limits + 4 * (ch - 1), S(p.chHigh[ch])).U16(limits + 4 * (ch - 1) + 2, S(p.chLow[ch]));
    for (int ch = 0; ch < 4; ++ch)
        f.U16(offsets + 2 * ch, S(p.offsets[ch]));
    return r.Finish();
}

Bytes VR536_101(const SimProfile& p, int n) {
    // Eight model characters instead of six move the firmware and what follows it two bytes on
    // from VR536_99.
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    f.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U32(59, p.logCount);
    f.U32(63, p.memorySize).U8(67, 0);
    const int offsets = p.deviceCode == 50 ? 84 : 88;
    for (int ch = 0; ch < 4; ++ch)
        f.U16(offsets + 2 * ch, S(p.offsets[ch]));
    return r.Finish();
}

Bytes K617(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    f.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U32(59, p.logCount);
    f.U32(63, p.memorySize);
    // The four offsets end at 94, the last byte before the check byte of a 100-byte reply.
    for (int ch = 0; ch < 4; ++ch)
        f.U16(87 + 2 * ch, S(p.offsets[ch]));
    return r.Finish();
}

// Start mode to power mode from base b, as the K792 and K375 send them.
void K792Modes(Fields& f, const SimProfile& p, int b) {
    // The block takes 17 bytes, so the channel limits follow at b + 17, which is 77 for base 60.
    f.U8(b, 0).U8(b + 1, 0).U32(b + 2, 0).U32(b + 6, p.logCount).U32(b + 10, p.memorySize);
    f.U8(b + 14, 1).U8(b + 15, 0).U8(b + 16, 0);
}

Bytes K375(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    f.Text(47, 5, p.firmware).U8(52, 2).U8(53, 3).U8(54, p.sampleInterval).U32(55, p.logInterval).U8(59, 0);
    K792Modes(f, p, 60);
    f.U32(77, S(L.ch1High)).U32(81, S(L.ch1Low)).U16(85, S(L.ch2High)).U16(87, S(L.ch2Low));
    f.U16(89, S(L.offset1)).U16(91, S(L.offset2));
    return r.Finish();
}

// The K792 layouts: state 2 (standby), battery 3.
void K792State(Fields& f, const SimProfile& p) {
    f.Text(47, 5, p.firmware).U8(52, 2).U8(53, 3).U8(54, p.sampleInterval).U32(55, p.logInterval).U8(59, 0);
}

Bytes K792(const SimProfile& p, int n, bool unicodeName) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    if (unicodeName) {
        r.Text(16, 24, "");
        // At most 11 characters of two bytes each end at 37, so the last two bytes of the 24-byte
        // field stay free of the name. The cast to uint8_t keeps a character above 127 from being
        // sign-extended.
        for (size_t i = 0; i < p.deviceName.size() && i < 11; ++i)
            r.U16(16 + int(2 * i), uint8_t(p.deviceName[i]));
    }
    K792State(f, p);
    const int code = p.deviceCode;
    int b = 60;
    // These models send the temperature unit before the mode block, which moves everything after
    // it one byte on.
    if (!unicodeName && (code == 107 || code == 144)) {
        f.U8(60, p.tempUnit);
        b = 61;
    }
    K792Modes(f, p, b);
    // This model sends CH1 in two bytes like the other channels, so it shares nothing with the
    // layouts below and returns here.
    if (code == 48) {
        f.U16(b + 17, S(L.ch1High))
            .U16(b + 19, S(L.ch1Low))
            .U16(b + 21, S(L.ch2High))
            .U16(b + 23, S(L.ch2Low));
        f.U16(b + 25, S(L.ch3High)).U16(b + 27, S(L.ch3Low)).U8(b + 29, 1).U8(b + 30, 2).U8(b + 31, 3);
        return r.Finish();
    }
    f.U32(b + 17, S(L.ch1High)).U32(b + 21, S(L.ch1Low)).U16(b + 25, S(L.ch2High)).U16(b + 27, S(L.ch2Low));
    // From b + 29 on the models differ in order: 69 sends the offsets and then CH3, 66 the
    // reverse, 8 has CH3 without offsets. In a 98-byte reply with base 60 the second pair, at 93,
    // no longer fits and is left out.
    if (code == 69) {
        f.U16(b + 29, S(L.offset1))
            .U16(b + 31, S(L.offset2))
            .U16(b + 33, S(L.ch3High))
            .U16(b + 35, S(L.ch3Low));
    } else if (code == 66) {
        f.U16(b + 29, S(L.ch3High))
            .U16(b + 31, S(L.ch3Low))
            .U16(b + 33, S(L.offset1))
            .U16(b + 35, S(L.offset2));
    } else if (code == 8) {
        f.U16(b + 29, S(L.ch3High)).U16(b + 31, S(L.ch3Low));
    } else {
        f.U16(b + 29, S(L.offset1)).U16(b + 31, S(L.offset2));
        // At base 60 this ends at 94, so it needs at least 100 bytes, the usual length of this
        // model; in 99 it is left out.
        if (code == 76 && !unicodeName) f.U16(b + 33, 30);
    }
    return r.Finish();
}

Bytes K792_110(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    K792State(f, p);
    K792Modes(f, p, 60);
    f.U32(77, S(L.ch1High)).U32(81, S(L.ch1Low)).U16(85, S(L.ch2High)).U16(87, S(L.ch2Low));
    // Eight offsets, the two shared values in turn, take 89 to 104 and fill a 110-byte reply up to
    // its check byte.
    for (int i = 0; i < 8; ++i)
        f.U16(89 + 2 * i, S(i % 2 ? L.offset2 : L.offset1));
    return r.Finish();
}

Bytes Gas(const SimProfile& p, int n) {
    const int code = p.deviceCode;
    // These codes have six model characters and a spare byte at 52, so the sampling interval is at
    // 53, one byte before its place in the other layout. They send no CH3 limits, and their
    // offsets start at 91 instead of 88.
    if (code >= 70 && code <= 72) {
        ReplyFrame r = PropertyHead(p, n, 6);
        Fields f(r, n);
        f.Text(47, 5, p.firmware).U8(53, p.sampleInterval).U32(54, p.logInterval).U32(58, p.logCount);
        f.U32(62, p.memorySize).U8(66, 0).U32(67, S(L.ch1High)).U32(71, S(L.ch1Low)).U16(75, S(L.ch2High));
        f.U16(77, S(L.ch2Low)).U16(91, S(L.offset1)).U16(93, S(L.offset2));
        return r.Finish();
    }
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    f.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U32(59, p.logCount);
    f.U32(63, p.memorySize).U8(67, 0).U32(68, S(L.ch1High)).U32(72, S(L.ch1Low));
    f.U16(76, S(L.ch2High)).U16(78, S(L.ch2Low)).U16(80, S(L.ch3High)).U16(82, S(L.ch3Low));
    f.U16(88, S(L.offset1)).U16(90, S(L.offset2));
    return r.Finish();
}

Bytes GasT(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    // The bytes at 59 and 60 push the log count two on from Gas, but the zero byte Gas sends after
    // the memory size is missing here, so the limits and offsets are just one byte later.
    f.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval).U8(59, 1).U8(60, p.tempUnit);
    f.U32(61, p.logCount).U32(65, p.memorySize).U32(69, S(L.ch1High)).U32(73, S(L.ch1Low));
    f.U16(77, S(L.ch2High)).U16(79, S(L.ch2Low)).U16(81, S(L.ch3High)).U16(83, S(L.ch3Low));
    f.U16(89, S(L.offset1)).U16(91, S(L.offset2));
    return r.Finish();
}

Bytes Gas100(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    f.Text(49, 5, p.firmware).U8(54, p.sampleInterval).U32(55, p.logInterval);
    int b = 59;
    // The alarm byte of these two codes moves all that follows by one: the offsets are at 88 and
    // 90 instead of 87 and 89.
    if (p.deviceCode == 102 || p.deviceCode == 103) {
        f.U8(59, 0x01 | 0x04); // sound alarm and LCD on
        b = 60;
    }
    f.U32(b, p.logCount).U32(b + 4, p.memorySize).U32(b + 8, S(L.ch1High)).U32(b + 12, S(L.ch1Low));
    f.U16(b + 16, S(L.ch2High)).U16(b + 18, S(L.ch2Low)).U16(b + 20, S(L.ch3High)).U16(b + 22, S(L.ch3Low));
    f.U16(b + 28, S(L.offset1)).U16(b + 30, S(L.offset2));
    return r.Finish();
}

Bytes K931(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    r.U8(15, 1); // ready
    f.Text(47, 5, p.firmware).U8(52, p.tempUnit).U32(53, p.logInterval).U32(57, 300).U8(61, 0);
    f.U32(62, p.logCount).U32(66, p.memorySize).U8(70, 1).U8(71, 1).U8(72, 20);
    // This layout carries the CH1 limits at ten times the shared values; CH2 goes out unscaled.
    f.U32(73, S(L.ch1High * 10)).U32(77, S(L.ch1Low * 10)).U16(81, S(L.ch2High)).U16(83, S(L.ch2Low));
    f.U16(89, S(L.offset1)).U16(91, S(L.offset2));
    return r.Finish();
}

Bytes K468T8(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    f.Text(49, 5, p.firmware);
    // The values set here hold for any length not named below: no channel names, and offsets from
    // 100 to 115, up to the check byte of a 121-byte reply.
    int sample = 54, offsets = 100, names = -1;
    if (n == 217) {
        offsets = 68;
        names = 84;
    } else if (n == 212 || n == 218) {
        f.U8(54, p.tempUnit);
        sample = 55;
        offsets = 69;
        names = 85;
    }
    f.U8(sample, p.sampleInterval).U32(sample + 1, p.logInterval).U32(sample + 5, p.logCount);
    f.U32(sample + 9, p.memorySize);
    for (int i = 0; i < 8; ++i)
        f.U16(offsets + 2 * i, S(i % 2 ? L.offset2 : L.offset1));
    // In 212 bytes the eighth name, at 197, has room for 10 of its 16 bytes; 217 and 218 hold all
    // eight whole.
    if (names >= 0)
        for (int i = 0; i < 8; ++i)
            f.Text(names + 16 * i, 16, "Channel " + std::to_string(i + 1));
    return r.Finish();
}

Bytes K468T2(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 8);
    Fields f(r, n);
    // No firmware text here: the sampling interval follows the head directly.
    f.U8(49, p.sampleInterval).U32(50, p.logInterval).U32(54, p.logCount).U32(58, p.memorySize);
    f.U16(62, S(L.offset1)).U16(64, S(L.offset2)).U8(68, p.tempUnit).U8(69, 0).U32(70, 0);
    f.Text(78, 16, "Inlet").Text(94, 16, "Outlet");
    return r.Finish();
}

Bytes VR295(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    f.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize);
    f.U16(59, S(L.offset1)).U16(61, S(L.offset2)).U8(65, p.tempUnit).U8(66, 0).U32(67, 0);
    return r.Finish();
}

Bytes VR6291(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    f.Text(47, 5, p.firmware).U8(52, p.sampleInterval).U32(53, p.logInterval).U32(57, p.logCount);
    f.U32(61, p.memorySize).U16(65, S(L.offset1)).U8(67, 2).U8(68, p.tempUnit).U8(69, 0).U32(70, 0);
    return r.Finish();
}

Bytes VR263(const SimProfile& p, int n) {
    ReplyFrame r = PropertyHead(p, n, 6);
    Fields f(r, n);
    f.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize).U16(59, S(L.offset1));
    return r.Finish();
}

// The K247 replies by length: 71 (no sampling byte), 72 (sampling byte at
// 47), 74 (family 6: eight model characters, sampling byte at 49),
// 100 and 101 (start settings and adjustment table), 64 (the short one).
Bytes K247(const SimProfile& p, int n) {
    const bool six = n == 74;
    ReplyFrame r = PropertyHead(p, n, six ? 8 : 6);
    Fields f(r, n);
    // The short reply ends with the memory size, at 58, right before its check byte.
    if (n == 64) {
        f.U32(47, p.logInterval).U32(51, p.logCount).U32(55, p.memorySize);
        return r.Finish();
    }
    int b = 47;
    if (n == 72 || n == 101) f.U8(b++, p.sampleInterval);
    if (six) {
        f.U8(49, p.sampleInterval);
        b = 50;
    }
    f.U32(b, p.logInterval).U32(b + 4, p.logCount).U32(b + 8, p.memorySize);
    // The unit is the last byte before the check byte in the replies of 71, 72 and 74 bytes: at
    // 65, 66 and 68.
    f.U16(b + 12, S(L.offset1)).U16(b + 14, S(L.offset2)).U8(b + 18, p.tempUnit);
    if (n == 100 || n == 101) {
        f.U8(b + 19, 0).U32(b + 20, 0);
        // The twelve entries, 1000 to 1011, all differ, so a table read at a wrong place shows.
        // They fill the reply up to the check byte in both lengths.
        for (int i = 0; i < 12; ++i)
            f.U16(b + 24 + 2 * i, 1000 + uint32_t(i));
    }
    return r.Finish();
}

} // namespace

int UsualPropertyLength(const SimProfile& p) {
    const int code = p.deviceCode;
    switch (p.family) {
    case 1:
    case 9:
    case 10:
        return 99;
    case 12:
        return 101;
    case 2:
    case 3:
        return 76;
    case 4:
        return 79;
    case 5:
        return 72;
    case 6:
        return 74;
    case 13:
        return 100;
    case 16:
        return 115;
    case 17:
        return 121;
    case 18:
        return 71;
    case 21:
        return 98;
    case 20:
    case 24:
        return 100;
    case 19:
        // GasT needs one byte more than Gas.
        if (code >= 114 && code <= 116) return 102;
        return 101;
    default: // the K792 family
        if (code == 69) return 110;
        if (code == 66) return 104;
        if (code == 107 || code == 144 || code == 76) return 100;
        return 99;
    }
}

Bytes PropertyLayoutReply(const SimProfile& p) {
    // A length set in the profile wins and can also change the layout chosen below; 0 or less
    // means the usual one.
    const int n = p.propertyLength > 0 ? p.propertyLength : UsualPropertyLength(p);
    const int code = p.deviceCode;
    switch (p.family) {
    case 1:
    case 9:
    case 10:
    case 12:
        // Just the 99-byte reply carries channel limits, from the profile; any other length gets
        // the layout without them.
        return n == 99 ? VR536_99(p, n) : VR536_101(p, n);
    case 2:
    case 3:
        return VR295(p, n);
    case 4:
        return VR6291(p, n);
    case 5:
    case 6:
        return K247(p, n);
    case 13:
        return n == 98 ? K792(p, n, false) : K617(p, n);
    case 16:
        return K468T2(p, n);
    case 17:
        return K468T8(p, n);
    case 18:
        return VR263(p, n);
    case 20:
        return K931(p, n);
    case 21:
        // Family 21 has its own layout at 98 bytes, its usual length, and a gas layout at any
        // other.
        return n == 98 ? K375(p, n) : GasStoredSettings(p, Gas100(p, n));
    case 24:
        return GasStoredSettings(p, Gas100(p, n));
    case 19:
        if (code >= 114 && code <= 116) return GasStoredSettings(p, GasT(p, n));
        // Codes 102 and 103 take Gas100 at any length, even their usual 101; other codes take it
        // at 100 bytes. The test for 114 to 116 must come first, or a 100-byte reply of theirs
        // would end up here.
        if (code == 102 || code == 103 || n == 100) return GasStoredSettings(p, Gas100(p, n));
        return GasStoredSettings(p, Gas(p, n));
    default: // the K792 family
        // The two-byte name belongs to the 98-byte reply of these three codes. Their usual length
        // is 99, so the profile has to ask for it.
        if (n == 98) return K792(p, n, code == 74 || code == 75 || code == 77);
        // Code 69 is kept out because 110 is its own usual length, with CH3 limits where K792_110
        // sends further offsets.
        if (n == 110 && code != 69) return K792_110(p, n);
        return K792(p, n, false);
    }
}

} // namespace sim
