#include "records/StreamFrames.h"

#include "link/FrameCodec.h"
#include "records/PackageDecoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

bool HeadAt(std::span<const uint8_t> s, size_t at) {
    return at <= s.size() && s.size() - at >= kFrameMarkSize &&
           std::memcmp(s.data() + at, FRAME_HEAD, kFrameMarkSize) == 0;
}

bool TailAt(std::span<const uint8_t> s, size_t at) {
    return at <= s.size() && s.size() - at >= kFrameMarkSize &&
           std::memcmp(s.data() + at, FRAME_TAIL, kFrameMarkSize) == 0;
}

// Whether the length bytes at offset are a frame closed by its tail with a
// matching check byte.
bool CheckedAt(std::span<const uint8_t> s, size_t offset, size_t length) {
    if (length < size_t(FRAME_MIN_SIZE) || length > s.size() - offset) return false;
    return TailAt(s, offset + length - kFrameMarkSize) &&
           s[offset + length - 5] == FrameCheckByte(s.data() + offset, int(length));
}

// Where the frame at each head ends when it is closed by its first tail
// whose check byte matches, for frames that do not say their length. With
// x(i) the XOR of the bytes before i, a tail at t closes the frame at h when
// the bytes from h + 4 up to and with the check byte XOR to zero: x(t) ==
// x(h + 4). One sweep from the end keeps, per value of x, the nearest tail.
class CheckedEnds {
  public:
    explicit CheckedEnds(std::span<const uint8_t> s) {
        const size_t n = s.size();
        if (n < size_t(FRAME_MIN_SIZE)) return;
        std::vector<uint8_t> x(n + 1, 0);
        for (size_t i = 0; i < n; ++i)
            x[i + 1] = x[i] ^ s[i];
        size_t nearest[256];
        std::fill(std::begin(nearest), std::end(nearest), kNone);
        constexpr size_t kTailFromHead = size_t(FRAME_MIN_SIZE) - kFrameMarkSize;
        for (size_t t = n - kFrameMarkSize + 1; t-- > kTailFromHead;) {
            if (TailAt(s, t)) nearest[x[t]] = t;
            const size_t h = t - kTailFromHead;
            if (HeadAt(s, h) && nearest[x[h + kFrameMarkSize]] != kNone)
                m_ends.push_back({h, nearest[x[h + kFrameMarkSize]] + kFrameMarkSize});
        }
        std::reverse(m_ends.begin(), m_ends.end());
    }
    // The end of the whole frame at head h, kNone when none closes it.
    size_t At(size_t h) const {
        const auto it = std::lower_bound(m_ends.begin(), m_ends.end(), std::pair<size_t, size_t>{h, 0});
        return it != m_ends.end() && it->first == h ? it->second : kNone;
    }

  private:
    std::vector<std::pair<size_t, size_t>> m_ends;
};

// Where the start of a frame head the bytes from `from` end in begins; the
// stream's size when they end in none.
size_t HeadStartAtEnd(std::span<const uint8_t> s, size_t from) {
    const size_t n = s.size();
    for (size_t k = std::min(kFrameMarkSize - 1, n - from); k > 0; --k)
        if (std::memcmp(s.data() + n - k, FRAME_HEAD, k) == 0) return n - k;
    return n;
}

size_t PackageLength(std::span<const uint8_t> s, size_t offset, size_t recordLength) {
    if (s.size() - offset < size_t(kPackageHeadSize)) return 0;
    return size_t(kPackageHeadSize) + s[offset + 20] * recordLength + size_t(kPackageTrailerSize);
}

// A whole frame of another code inside the package at offset whose removal
// makes the package whole: a late reply the logger wrote into the middle of
// a package. Only the first head inside is looked at: records hold none, so
// it is the reply's.
std::optional<StreamFrame> StrayInside(std::span<const uint8_t> s, size_t offset, size_t ownLength,
                                       const FrameRules& rules) {
    const size_t end = std::min(s.size(), offset + ownLength);
    const size_t at = NextFrameHead(s, offset + kFrameMarkSize);
    if (at >= end || s.size() - at <= size_t(FRAME_CODE_OFFSET) || s[at + FRAME_CODE_OFFSET] == rules.code)
        return std::nullopt;
    const size_t n = CheckedFrameLength(s, at, size_t(FRAME_BUFFER_SIZE));
    if (n == 0 || s.size() - at - n < end - at) return std::nullopt;
    std::vector<uint8_t> joined(s.begin() + long(offset), s.begin() + long(at));
    joined.insert(joined.end(), s.begin() + long(at + n), s.begin() + long(end + n));
    if (!CheckedAt(joined, 0, PackageLength(joined, 0, rules.recordLength))) return std::nullopt;
    return StreamFrame{at, n, s[at + FRAME_CODE_OFFSET], FrameKind::Stray};
}

} // namespace

size_t NextFrameHead(std::span<const uint8_t> stream, size_t from) {
    const uint8_t* data = stream.data();
    const size_t n = stream.size();
    for (size_t at = from; at + kFrameMarkSize <= n; ++at) {
        const void* first = std::memchr(data + at, FRAME_HEAD[0], n - at);
        if (!first) break;
        at = size_t(static_cast<const uint8_t*>(first) - data);
        if (HeadAt(stream, at)) return at;
    }
    return n;
}

size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength) {
    if (offset > stream.size() || !HeadAt(stream, offset)) return 0;
    const std::span<const uint8_t> rest = stream.subspan(offset, std::min(maxLength, stream.size() - offset));
    if (rest.size() < size_t(FRAME_MIN_SIZE)) return 0;
    uint8_t x = 0; // the XOR of bytes 4 .. n - 6 of a frame of n bytes
    for (size_t i = size_t(FRAME_SERIAL_OFFSET); i < size_t(FRAME_CODE_OFFSET); ++i)
        x ^= rest[i];
    for (size_t n = size_t(FRAME_MIN_SIZE); n <= rest.size(); ++n) {
        x ^= rest[n - 6];
        if (TailAt(rest, n - kFrameMarkSize) && rest[n - 5] == x) return n;
    }
    return 0;
}

std::vector<StreamFrame> ListStreamFrames(std::span<const uint8_t> s, const FrameRules& rules) {
    std::vector<StreamFrame> out;
    const size_t n = s.size();
    const std::optional<CheckedEnds> ends =
        rules.recordLength ? std::nullopt : std::optional<CheckedEnds>(CheckedEnds(s));
    size_t pos = 0;
    const auto add = [&](size_t length, FrameKind kind) {
        const uint8_t code = n - pos > size_t(FRAME_CODE_OFFSET) ? s[pos + FRAME_CODE_OFFSET] : 0;
        out.push_back({pos, length, kind == FrameKind::Noise ? uint8_t(0) : code, kind});
        pos += length;
    };
    while (pos < n) {
        const size_t head = NextFrameHead(s, pos);
        if (head > pos) {
            // A stream that ends inside a frame head was cut off there.
            const size_t end = head == n ? HeadStartAtEnd(s, pos) : head;
            if (end > pos) add(end - pos, FrameKind::Noise);
            if (end < head) add(head - end, FrameKind::Broken);
            continue;
        }
        const bool codeCame = n - pos > size_t(FRAME_CODE_OFFSET);
        const bool own = !codeCame || rules.code == 0 || s[pos + FRAME_CODE_OFFSET] == rules.code;
        // Where the next frame starts, or the start of a head the stream
        // ends in.
        size_t next = NextFrameHead(s, pos + 1);
        if (next == n) next = HeadStartAtEnd(s, pos + 1);
        if (!own) {
            // A reply of another request; one that is not whole is noise.
            const size_t m = CheckedFrameLength(s, pos, size_t(FRAME_BUFFER_SIZE));
            add(m ? m : next - pos, m ? FrameKind::Stray : FrameKind::Noise);
            continue;
        }
        if (rules.recordLength) {
            const size_t length = PackageLength(s, pos, rules.recordLength);
            if (length && CheckedAt(s, pos, length)) {
                add(length, FrameKind::Whole);
                continue;
            }
            if (length) {
                if (const auto inside = StrayInside(s, pos, length, rules)) {
                    StreamFrame f{pos,
                                  length + inside->length,
                                  s[pos + FRAME_CODE_OFFSET],
                                  FrameKind::Whole,
                                  inside->offset,
                                  inside->length};
                    out.push_back(f);
                    out.push_back(*inside);
                    pos += f.length;
                    continue;
                }
            }
            // A frame of the download's code that is no package (an
            // acknowledgement) and ends before the next frame.
            const size_t m = CheckedFrameLength(s, pos, size_t(FRAME_BUFFER_SIZE));
            if (m && next >= pos + m) {
                add(m, FrameKind::Stray);
                continue;
            }
            add(next - pos, FrameKind::Broken);
            continue;
        }
        // A frame that says no length ends at its first checked tail, unless
        // a whole frame starts before it: then it was cut off there.
        const size_t end = ends->At(pos);
        if (end != kNone && (next >= end || ends->At(next) == kNone))
            add(end - pos, FrameKind::Whole);
        else
            add(next - pos, FrameKind::Broken);
    }
    return out;
}

std::vector<uint8_t> FrameBytes(std::span<const uint8_t> stream, const StreamFrame& frame) {
    const auto begin = stream.begin() + long(frame.offset);
    const auto end = begin + long(frame.length);
    if (frame.holeLength == 0) return {begin, end};
    std::vector<uint8_t> bytes(begin, stream.begin() + long(frame.holeOffset));
    bytes.insert(bytes.end(), stream.begin() + long(frame.holeOffset + frame.holeLength), end);
    return bytes;
}

size_t CutFrameBodyLength(std::span<const uint8_t> frame) {
    const size_t n = frame.size();
    for (size_t tail = kFrameMarkSize - 1; tail + 1 > 0; --tail) {
        if (n < kFrameIdentityLength + 1 + tail) continue;
        if (std::memcmp(frame.data() + n - tail, FRAME_TAIL, tail) != 0) continue;
        const size_t check = n - tail - 1;
        uint8_t x = 0;
        for (size_t i = size_t(FRAME_SERIAL_OFFSET); i < check; ++i)
            x ^= frame[i];
        if (x == frame[check]) return check;
    }
    return n;
}

bool EndsWithFrameTail(std::span<const uint8_t> bytes) {
    return bytes.size() >= kFrameMarkSize && TailAt(bytes, bytes.size() - kFrameMarkSize);
}

bool HoldsAFrameEnd(std::span<const uint8_t> bytes) {
    if (!bytes.empty() && bytes.back() == FRAME_TAIL[kFrameMarkSize - 1]) return true;
    return std::search(bytes.begin(), bytes.end(), std::begin(FRAME_TAIL), std::end(FRAME_TAIL)) !=
           bytes.end();
}
