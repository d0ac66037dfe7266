#pragma once
// The logger's side of the wire format, kept apart from the program's code:
// a frame is 01 16 7B 28, ten serial bytes, a code, parameters, the XOR of
// the serial, code and parameters, and 29 7D 7E 04.

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kHead[4] = {0x01, 0x16, 0x7B, 0x28};
inline constexpr uint8_t kTail[4] = {0x29, 0x7D, 0x7E, 0x04};

uint8_t XorOf(const Bytes& frame); // over 4 .. n-6

// A reply of a fixed total length, filled field by field; numbers are
// little-endian. Finish() writes the check byte and the tail.
class ReplyFrame {
  public:
    ReplyFrame(int length, uint8_t code, const std::string& serial);
    ReplyFrame& U8(int offset, uint8_t v);
    ReplyFrame& U16(int offset, uint16_t v);
    ReplyFrame& U32(int offset, uint32_t v);
    ReplyFrame& Text(int offset, int size, const std::string& text);
    Bytes Finish(bool wrongCheck = false) const;

  private:
    Bytes m_bytes;
};

// What a logger makes of one request.
struct CheckedRequest {
    uint8_t code = 0;
    bool zeroSerial = false;
    std::string serial;                // the serial field up to its first zero byte
    std::vector<std::string> problems; // empty when the request is well-formed
};

// Checks head, tail, the length allowed for the code, the check byte (the
// family-7 real-time request carries 0x5D) and the serial field's rule for
// the family, against the logger's own serial.
CheckedRequest CheckRequest(const Bytes& frame, int family, const std::string& loggerSerial);

std::string Hex(const Bytes& bytes);

} // namespace sim
