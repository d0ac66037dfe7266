#pragma once
// A download stream is collected whole, every block taken as it came. What
// lies in it besides the download's own frames: a reply to another request
// that reached the line meanwhile (a whole frame of its own), an answer the
// logger broke off when the request was resent (a frame cut short, then the
// answer again), bytes lost on the way (a frame whose check byte no longer
// matches) and line noise (bytes that are no frame). The stream is listed
// once, frame by frame; what the records are is decided on that list.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class FrameKind : uint8_t {
    Whole,  // one of the download's own frames, its check byte matching
    Broken, // one of the download's own that is not whole: cut short, or bytes lost
    Stray,  // a whole, checked frame of another reply
    Noise,  // bytes that are no frame
};

// A frame found in a stream, by its place in the stream as it came.
struct StreamFrame {
    size_t offset = 0;
    size_t length = 0;
    uint8_t code = 0;
    FrameKind kind = FrameKind::Noise;
    // A stray reply written into the middle of this frame (a package): its
    // bytes are no part of it. Zero length: none.
    size_t holeOffset = 0;
    size_t holeLength = 0;
};

// How the download's own frames are told.
struct FrameRules {
    uint8_t code = 0; // the download's reply code; 0: every frame is its own
    // Packages: bytes per record, the length a frame's head says it has
    // follows from its record count. 0: frames end at their checked tail
    // (block frames, the one frame of records).
    size_t recordLength = 0;
};

inline constexpr size_t kFrameMarkSize = 4;
// Head, serial and code: what every frame starts with.
inline constexpr size_t kFrameIdentityLength = 15;

// Where the first frame head at or after from starts; the stream's size
// when none does.
size_t NextFrameHead(std::span<const uint8_t> stream, size_t from);

// The length of the whole frame at offset: its head, and the first tail
// within maxLength bytes whose check byte matches what it closes; 0 when
// there is none.
size_t CheckedFrameLength(std::span<const uint8_t> stream, size_t offset, size_t maxLength);

// Every byte of the stream in exactly one frame, in stream order: a frame
// starts at a frame head and is whole when its tail closes it with a
// matching check byte where it says (packages) or first (frames that say
// no length). A frame that is not whole ends where the next frame starts.
std::vector<StreamFrame> ListStreamFrames(std::span<const uint8_t> stream, const FrameRules& rules);

// The bytes of an own frame without a stray reply written into it.
std::vector<uint8_t> FrameBytes(std::span<const uint8_t> stream, const StreamFrame& frame);

// A frame the stream ends in, cut off: its length without the check byte
// and the part of the tail that came, where the bytes end so (the check
// byte matching what it would close); else its length.
size_t CutFrameBodyLength(std::span<const uint8_t> frame);

// Whether the bytes end with a frame tail.
bool EndsWithFrameTail(std::span<const uint8_t> bytes);

// Whether a frame that is not whole holds the end of a frame (a tail, or
// the tail's last byte at its end): the logger sent all of it and bytes
// were lost on the way, or bytes of another frame whose head was lost
// follow it, so its records cannot be trusted; else it was cut short, and
// the whole records that came are the logger's.
bool HoldsAFrameEnd(std::span<const uint8_t> bytes);
