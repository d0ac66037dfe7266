#pragma once
// A download stream is collected whole, every block taken as it came: a
// reply to another request that reaches the line meanwhile (a late
// property reply, a late acknowledgement) lies among the download's own
// frames as a whole frame of its own. A logger writes one frame after the
// other, so such a frame starts where a frame ended.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// A frame found in a stream, by its place in the stream as it came.
struct StreamFrame {
    size_t offset = 0;
    size_t length = 0;
    uint8_t code = 0;
};

// Where the first frame head at or after from starts; the stream's size
// when none does.
size_t NextFrameHead(std::span<const uint8_t> stream, size_t from);

// The length of the whole frame at offset: its head, and the first tail
// within maxLength bytes whose check byte matches what it closes; 0 when
// there is none.
size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength);

// Whether the frame of the download's code that starts at offset is one of
// its own as it stands.
using OwnFrameTest = std::function<bool(std::span<const uint8_t> stream, size_t offset)>;
// The length a frame of the download's code at offset says it has (a
// package's record count), 0 when it says none.
using OwnLengthOf = std::function<size_t(std::span<const uint8_t> stream, size_t offset)>;

struct OwnStream {
    std::vector<uint8_t> bytes;       // the stream without the frames left out
    std::vector<StreamFrame> dropped; // the frames left out, in stream order
};

// The stream without the whole, checked frames of other replies: frames of
// another code that start at its start or right after a frame's tail,
// short frames of the download's code there that are not its own, and a
// frame of another code inside one of its own that says its length (a
// package), which is whole once it is taken out.
OwnStream DropStrayFrames(std::span<const uint8_t> stream, uint8_t code, const OwnFrameTest& own,
                          const OwnLengthOf& claimedLength = {});
