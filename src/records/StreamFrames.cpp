#include "records/StreamFrames.h"

#include "link/FrameCodec.h"

#include <algorithm>
#include <cstring>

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

size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength) {
    if (offset > stream.size() || !HeadAt(stream, offset)) return 0;
    const std::span<const uint8_t> rest = stream.subspan(offset, std::min(maxLength, stream.size() - offset));
    // The check byte is the XOR of everything between the head and itself,
    // kept as it runs so that every tail on the way costs one comparison.
    if (rest.size() < size_t(FRAME_MIN_SIZE)) return 0;
    uint8_t check = 0;
    for (size_t i = kMarkSize; i < size_t(FRAME_CODE_OFFSET); ++i)
        check ^= rest[i];
    for (size_t n = size_t(FRAME_MIN_SIZE); n <= rest.size(); ++n) {
        check ^= rest[n - 6];
        if (TailEndsAt(rest, n) && rest[n - 5] == check) return n;
    }
    return 0;
}

OwnStream DropStrayFrames(std::span<const uint8_t> stream, const OwnFrameTest& own) {
    OwnStream out;
    out.bytes.reserve(stream.size());
    size_t at = 0;
    while (at < stream.size()) {
        const bool frameStart = at == 0 || TailEndsAt(stream, at);
        if (frameStart && HeadAt(stream, at) && !own(stream, at)) {
            if (const size_t n = CheckedFrameLength(stream, at, size_t(FRAME_BUFFER_SIZE))) {
                out.dropped.push_back({at, n, stream[at + FRAME_CODE_OFFSET]});
                at += n;
                continue;
            }
        }
        out.bytes.push_back(stream[at]);
        ++at;
    }
    return out;
}
