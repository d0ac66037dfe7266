/*
 * Builds the replies of the simulated loggers and judges the requests sent to them. A ReplyFrame
 * starts zeroed with head, serial and code, takes its fields in any order, and gets its check byte
 * and tail from Finish. CheckRequest goes the other way: it tests a received frame against the
 * length and serial rules below and collects the problems it finds. Both sides share XorOf, so one
 * definition of the checked range serves replies and requests.
 */
#include "SimFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace sim {

uint8_t XorOf(const Bytes& frame) {
    uint8_t x = 0;
    // Written as i + 6 <= size so that a short frame cannot wrap the unsigned arithmetic; below 10
    // bytes the result is 0. In a 20-byte frame it covers 4 to 14.
    for (size_t i = 4; i + 6 <= frame.size(); ++i)
        x ^= frame[i];
    return x;
}

ReplyFrame::ReplyFrame(int length, uint8_t code, const std::string& serial) : m_bytes(size_t(length), 0) {
    // The length must be at least 20, the size of a frame without parameters. A serial over ten
    // characters is cut, a shorter one stays padded with zeros.
    std::copy(kHead, kHead + 4, m_bytes.begin());
    for (size_t i = 0; i < 10 && i < serial.size(); ++i)
        m_bytes[4 + i] = uint8_t(serial[i]);
    m_bytes[14] = code;
}

ReplyFrame& ReplyFrame::U8(int offset, uint8_t v) {
    // at() throws std::out_of_range for an offset outside the frame, so a layout too long for its
    // reply fails at once.
    m_bytes.at(size_t(offset)) = v;
    return *this;
}

ReplyFrame& ReplyFrame::U16(int offset, uint16_t v) {
    U8(offset, uint8_t(v));
    return U8(offset + 1, uint8_t(v >> 8));
}

ReplyFrame& ReplyFrame::U32(int offset, uint32_t v) {
    // The low half goes first: 170000 = 0x00029810 becomes 10 98 02 00.
    U16(offset, uint16_t(v));
    return U16(offset + 2, uint16_t(v >> 16));
}

ReplyFrame& ReplyFrame::Text(int offset, int size, const std::string& text) {
    // The whole field is written, so earlier text leaves no remains. Text that fills it has no
    // closing zero.
    for (int i = 0; i < size; ++i)
        U8(offset + i, i < int(text.size()) ? uint8_t(text[size_t(i)]) : 0);
    return *this;
}

Bytes ReplyFrame::Finish(bool wrongCheck) const {
    // Works on a copy, so one frame can be finished both with a right and with a wrong check byte.
    // XOR with 0xFF flips every bit, so the wrong one always differs.
    Bytes f = m_bytes;
    const size_t n = f.size();
    std::copy(kTail, kTail + 4, f.end() - 4);
    f[n - 5] = XorOf(f) ^ (wrongCheck ? 0xFF : 0x00);
    return f;
}

namespace {

bool LengthAllowed(uint8_t code, int n) {
    // Lengths are those of the whole frame; 20 means no parameters. An unlisted code is refused at
    // any length, which CheckRequest reports as a wrong length.
    auto in = [n](std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    switch (code) {
    case 0x51:
    case 0x53:
    case 0x59:
    case 0x5F:
    case 0x60:
    case 0x67:
    case 0x69:
    case 0x96:
    case 0x99:
    case 0xA6:
        return n == 20;
    case 0x57:
    case 0x84:
    case 0x88:
    case 0x94:
    case 0x8A:
    case 0x8E:
    case 0x10:
        return in({20, 21});
    case 0x5B:
        return in({20, 23, 28}); // manual records, the K617 download, clock
    case 0x5D:
        return in({20, 21, 25});
    case 0x62:
        return n == 21;
    case 0x6D:
        return n == 66;
    case 0x72:
        return in({20, 23});
    case 0x80:
        return n == 84;
    case 0x82:
        return n == 142;
    case 0x86:
        return n == 71;
    case 0x92:
        return n == 111;
    case 0x8C:
        return (n >= 72 && n <= 90) || in({203, 204});
    case 0x55:
    case 0xA4:
    case 0x12:
        return n >= 21 && n <= 512;
    default:
        return false;
    }
}

// Written accepts any serial that is not all zero, Either the logger's own or zeros.
enum class SerialExpect { Logger, Zero, Either, Written };

SerialExpect ExpectedSerial(int family, uint8_t code, int n, const std::string& serial) {
    // These codes are settled before any family rule, so they need a zero serial for family 20 as
    // well.
    if (code == 0x51 || code == 0x99 || code == 0x96) return SerialExpect::Zero;
    // A configuration write may give the logger a new serial.
    if (code == 0x55 && family != 20) return SerialExpect::Written;
    if (family != 20) return SerialExpect::Logger;
    // Family 20 (K931) is addressed without its serial in most requests.
    if (code == 0x67 || (code == 0x5D && n == 21))
        return serial.rfind("VR407AT", 0) == 0 ? SerialExpect::Logger : SerialExpect::Zero;
    // The clock, printer group 2 and the paged download carry the serial.
    if (code == 0x5B || code == 0x86 || code == 0x59) return SerialExpect::Logger;
    // Family 20 codes not listed here or above, such as 0x55 and 0x8E, end as Either; so does 0x5D
    // with 25 bytes.
    for (uint8_t z : {0x53, 0x57, 0x72, 0x80, 0x69, 0x6D, 0x8C, 0x82, 0x92})
        if (code == z) return SerialExpect::Zero;
    if (code == 0x5D && n == 20) return SerialExpect::Zero;
    return SerialExpect::Either;
}

} // namespace

CheckedRequest CheckRequest(const Bytes& f, int family, const std::string& loggerSerial) {
    CheckedRequest r;
    const int n = int(f.size());
    // The only early return: the checks below index from both ends and need a full 20 bytes. After
    // this, problems add up, so one request can report several.
    if (n < 20) {
        r.problems.push_back("shorter than 20 bytes");
        return r;
    }
    r.code = f[14];
    if (!std::equal(kHead, kHead + 4, f.begin())) r.problems.push_back("bad head");
    if (!std::equal(kTail, kTail + 4, f.end() - 4)) r.problems.push_back("bad tail");
    if (!LengthAllowed(r.code, n))
        r.problems.push_back("length " + std::to_string(n) + " wrong for its code");
    const uint8_t expectedCheck = (family == 7 && r.code == 0x67) ? 0x5D : XorOf(f);
    if (f[size_t(n - 5)] != expectedCheck) r.problems.push_back("bad check byte");

    // Not the same as an empty r.serial, which stops at the first zero: a field of 00 41 ... gives
    // an empty serial but is not zero.
    r.zeroSerial = std::all_of(f.begin() + 4, f.begin() + 14, [](uint8_t b) { return b == 0; });
    for (int i = 4; i < 14 && f[size_t(i)]; ++i)
        r.serial += char(f[size_t(i)]);
    // Padding to ten bytes makes the comparison cover the rest of the field, so a short serial
    // followed by stray bytes does not match.
    Bytes mine(10, 0);
    std::memcpy(mine.data(), loggerSerial.data(), std::min<size_t>(10, loggerSerial.size()));
    const bool carriesMine = std::equal(mine.begin(), mine.end(), f.begin() + 4);
    switch (ExpectedSerial(family, r.code, n, loggerSerial)) {
    case SerialExpect::Zero:
        if (!r.zeroSerial) r.problems.push_back("serial field should be zero");
        break;
    case SerialExpect::Logger:
        if (!carriesMine) r.problems.push_back("serial field should carry the logger's serial");
        break;
    case SerialExpect::Either:
        if (!r.zeroSerial && !carriesMine)
            r.problems.push_back("serial field is neither zero nor the logger's");
        break;
    case SerialExpect::Written:
        if (r.zeroSerial) r.problems.push_back("serial field should carry a serial");
        break;
    }
    return r;
}

std::string Hex(const Bytes& bytes) {
    std::string s;
    // Two hex digits, a space and the terminating zero.
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", b);
        s += buf;
    }
    // Drops the last space; pop_back on an empty string is undefined, hence the test.
    if (!s.empty()) s.pop_back();
    return s;
}

} // namespace sim
