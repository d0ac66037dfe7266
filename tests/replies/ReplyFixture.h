#pragma once
// A logger reply written from its byte layout: head, serial, code, fields at
// their offsets (little-endian), check byte (XOR of 4 .. n-6) and tail.

#include <cstdint>
#include <string>
#include <vector>

class ReplyFixture {
  public:
    ReplyFixture(int length, uint8_t code, const std::string& serial = "QT20250107")
        : m_bytes(size_t(length), 0) {
        const uint8_t head[4] = {0x01, 0x16, 0x7B, 0x28};
        for (int i = 0; i < 4; ++i)
            m_bytes[size_t(i)] = head[i];
        Text(4, 10, serial);
        m_bytes[14] = code;
    }
    ReplyFixture& Put(int offset, int size, int64_t value) {
        for (int i = 0; i < size; ++i)
            m_bytes.at(size_t(offset + i)) = uint8_t(uint64_t(value) >> (8 * i));
        return *this;
    }
    ReplyFixture& U8(int offset, int64_t v) { return Put(offset, 1, v); }
    ReplyFixture& U16(int offset, int64_t v) { return Put(offset, 2, v); }
    ReplyFixture& U32(int offset, int64_t v) { return Put(offset, 4, v); }
    ReplyFixture& Text(int offset, int size, const std::string& text) {
        for (int i = 0; i < size; ++i)
            m_bytes.at(size_t(offset + i)) = i < int(text.size()) ? uint8_t(text[size_t(i)]) : 0;
        return *this;
    }
    ReplyFixture& Raw(int offset, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            m_bytes.at(size_t(offset) + i) = bytes[i];
        return *this;
    }
    // The finished frame; writes the check byte and tail over whatever
    // fields reached into them.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> f = m_bytes;
        const size_t n = f.size();
        const uint8_t tail[4] = {0x29, 0x7D, 0x7E, 0x04};
        for (int i = 0; i < 4; ++i)
            f[n - 4 + size_t(i)] = tail[i];
        uint8_t x = 0;
        for (size_t i = 4; i + 5 < n; ++i)
            x ^= f[i];
        f[n - 5] = x;
        return f;
    }

  private:
    std::vector<uint8_t> m_bytes;
};
