#pragma once
// Read access to one logger reply of n bytes. Only the bytes before the
// check byte (n - 5) count as data: a field that does not lie wholly inside
// them reads as zero, so nothing is ever read beyond the reply and a short
// reply cannot leave a stale value in a field.

#include "base/LittleEndian.h"

#include <algorithm>

class ReplyView : public LeReader {
  public:
    ReplyView(const uint8_t* bytes, int length) : LeReader(bytes, std::max(0, length - kTrailerSize)) {}

    // Bytes that carry data: head, serial, code and parameters.
    int DataEnd() const { return Size(); }

  private:
    static constexpr int kTrailerSize = 5; // check byte and tail
};
