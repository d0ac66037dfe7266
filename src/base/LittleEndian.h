#pragma once
// The one little-endian reader of logger bytes. LeReader is bounded: a
// field that does not lie wholly inside its bytes reads as zero, so no
// reply or record is ever read beyond its end.

#include <cstdint>

inline uint16_t LeU16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t LeU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

class LeReader {
  public:
    LeReader(const uint8_t* bytes, int size) : m_bytes(bytes), m_size(bytes && size > 0 ? size : 0) {}

    int Size() const { return m_size; }
    bool Has(int offset, int size) const { return offset >= 0 && size >= 0 && offset + size <= m_size; }

    uint8_t U8(int offset) const { return Has(offset, 1) ? m_bytes[offset] : 0; }
    uint16_t U16(int offset) const { return Has(offset, 2) ? LeU16(m_bytes + offset) : 0; }
    int16_t I16(int offset) const { return int16_t(U16(offset)); }
    uint32_t U32(int offset) const { return Has(offset, 4) ? LeU32(m_bytes + offset) : 0; }
    int32_t I32(int offset) const { return int32_t(U32(offset)); }

    // Copies size bytes from offset into out; the part beyond the bytes
    // reads as zero bytes.
    void CopyBytes(int offset, int size, char* out) const {
        for (int i = 0; i < size; ++i)
            out[i] = char(U8(offset + i));
    }

  private:
    const uint8_t* m_bytes;
    int m_size;
};
