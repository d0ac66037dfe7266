#pragma once
// Turns the bytes the comm thread read into the blocks the owner handles:
// one logger frame per block. A read may hold two frames (a thread woken
// late), end inside a frame (the 1452-byte read limit, a pause inside a
// reply) or hold bytes that are no frame at all; no byte is ever dropped.
//
// A frame starts with the frame head and ends at a frame tail that closes
// a frame whose check byte is right, or that the next frame head follows
// (a frame with a wrong check byte is handed on too, for the reply handler
// to refuse). A frame cut off by another whose tail comes first (a logger
// that broke off its answer and began again) ends where the other starts. A frame still open is held until
// its rest arrives, the next frame head comes, or Flush(). Bytes that do not start with the head are handed
// on as they came, up to the next head.

#include "base/GlobalInfo.h"

#include <QByteArray>

#include <vector>

class FrameAssembler {
  public:
    // The blocks complete with these bytes, in order. passThrough hands
    // everything on as it came (a download stream keeps every byte).
    std::vector<QByteArray> Push(const QByteArray& bytes, bool passThrough = false);

    // What is held, handed on as one block (empty when nothing is).
    QByteArray Flush();
    // What is held once its rest is no longer waited for: a block per frame
    // start in it (a frame cut off by another that was cut off too).
    std::vector<QByteArray> FlushFrames();
    // Forgets what is held (the line was re-opened).
    void Clear() { m_held.clear(); }

    bool Holding() const { return !m_held.isEmpty(); }

    // No frame of the protocol is longer than the reply buffer holds: bytes
    // that grow beyond it without a frame end are handed on in pieces.
    static constexpr int kMaxHeld = REPLY_FRAME_CAPACITY;

  private:
    QByteArray m_held;
};

// The length of the frame at the start of bytes, 0 while it is not complete
// (see FrameAssembler); bytes must start with the frame head.
int CompleteFrameLength(const QByteArray& bytes);
