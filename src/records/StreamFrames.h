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

// The length of the whole frame at offset: its head, and the first tail
// within maxLength bytes whose check byte matches what it closes; 0 when
// there is none.
size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength);

// Whether the frame that starts at offset is one of the download's own.
using OwnFrameTest = std::function<bool(std::span<const uint8_t> stream, size_t offset)>;

struct OwnStream {
    std::vector<uint8_t> bytes;       // the stream without the frames left out
    std::vector<StreamFrame> dropped; // the frames left out
};

// The stream without the whole, checked frames that start at its start or
// right after a frame's tail and are not the download's own.
OwnStream DropStrayFrames(std::span<const uint8_t> stream, const OwnFrameTest& own);
