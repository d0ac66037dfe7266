#include "records/StreamFrames.h"

#include "link/FrameCodec.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kMarkSize = sizeof FRAME_HEAD;

bool HeadAt(std::span<const uint8_t> s, size_t at) {
    return s.size() - at >= kMarkSize && std::memcmp(s.data() + at, FRAME_HEAD, kMarkSize) == 0;
}

bool TailEndsAt(std::span<const uint8_t> s, size_t end) {
    return end >= kMarkSize && end <= s.size() &&
           std::memcmp(s.data() + end - kMarkSize, FRAME_TAIL, kMarkSize) == 0;
}

} // namespace

size_t NextFrameHead(std::span<const uint8_t> stream, size_t from) {
    for (size_t at = from; at < stream.size(); ++at)
        if (HeadAt(stream, at)) return at;
    return stream.size();
}

size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength) {
    if (offset > stream.size() || !HeadAt(stream, offset)) return 0;
    const std::span<const uint8_t> rest = stream.subspan(offset, std::min(maxLength, stream.size() - offset));
    for (size_t n = size_t(FRAME_MIN_SIZE); n <= rest.size(); ++n)
        if (TailEndsAt(rest, n) && rest[n - 5] == FrameCheckByte(rest.data(), int(n))) return n;
    return 0;
}

namespace {

// A frame of another code inside the frame at offset (of the download's
// code, but not one of its own as it stands) whose removal makes it one:
// a late reply written into the middle of a package. Only the first head
// inside is looked at: records hold none, so it is the reply's.
std::optional<StreamFrame> StrayInside(std::span<const uint8_t> s, size_t offset, size_t ownLength,
                                       uint8_t code, const OwnFrameTest& own) {
    const size_t end = std::min(s.size(), offset + ownLength);
    const size_t at = NextFrameHead(s, offset + kMarkSize);
    if (at >= end || s.size() - at <= size_t(FRAME_CODE_OFFSET) || s[at + FRAME_CODE_OFFSET] == code)
        return std::nullopt;
    const size_t n = CheckedFrameLength(s, at, size_t(FRAME_BUFFER_SIZE));
    if (n == 0) return std::nullopt;
    std::vector<uint8_t> joined(s.begin() + long(offset), s.begin() + long(at));
    joined.insert(joined.end(), s.begin() + long(at + n), s.begin() + long(std::min(s.size(), end + n)));
    if (!own(joined, 0)) return std::nullopt;
    return StreamFrame{at, n, s[at + FRAME_CODE_OFFSET]};
}

} // namespace

OwnStream DropStrayFrames(std::span<const uint8_t> stream, uint8_t code, const OwnFrameTest& own,
                          const OwnLengthOf& claimedLength) {
    OwnStream out;
    out.bytes.reserve(stream.size());
    size_t at = 0;
    const auto drop = [&](const StreamFrame& f) {
        out.dropped.push_back(f);
        at = f.offset + f.length;
    };
    while (at < stream.size()) {
        const bool frameStart = at == 0 || TailEndsAt(stream, at);
        if (frameStart && HeadAt(stream, at) && stream.size() - at > size_t(FRAME_CODE_OFFSET)) {
            const uint8_t frameCode = stream[at + FRAME_CODE_OFFSET];
            if (frameCode != code) {
                if (const size_t n = CheckedFrameLength(stream, at, size_t(FRAME_BUFFER_SIZE))) {
                    drop({at, n, frameCode});
                    continue;
                }
            } else if (!own(stream, at)) {
                const size_t length = claimedLength ? claimedLength(stream, at) : 0;
                if (const auto inside = StrayInside(stream, at, length, code, own)) {
                    out.bytes.insert(out.bytes.end(), stream.begin() + long(at),
                                     stream.begin() + long(inside->offset));
                    drop(*inside);
                    continue;
                }
                // A short frame of the same code (an acknowledgement), never
                // a package with a reply inside.
                const size_t n = CheckedFrameLength(stream, at, size_t(FRAME_BUFFER_SIZE));
                if (n && NextFrameHead(stream, at + 1) >= at + n) {
                    drop({at, n, frameCode});
                    continue;
                }
            }
        }
        out.bytes.push_back(stream[at]);
        ++at;
    }
    return out;
}
