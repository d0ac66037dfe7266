#pragma once
// Requests written out by hand from the wire format, apart from the
// program's frame codec: head 01 16 7B 28, ten serial bytes (zeros for an
// empty serial), code, parameters, the XOR of bytes 4.. (or the given check
// byte), tail 29 7D 7E 04.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wire {

inline std::vector<uint8_t> Frame(uint8_t code, const std::string& serial, std::vector<uint8_t> params = {},
                                  int check = -1) {
    std::vector<uint8_t> f = {0x01, 0x16, 0x7B, 0x28};
    for (size_t i = 0; i < 10; ++i)
        f.push_back(i < serial.size() ? uint8_t(serial[i]) : 0);
    f.push_back(code);
    f.insert(f.end(), params.begin(), params.end());
    uint8_t x = 0;
    for (size_t i = 4; i < f.size(); ++i)
        x ^= f[i];
    f.push_back(check >= 0 ? uint8_t(check) : x);
    f.insert(f.end(), {0x29, 0x7D, 0x7E, 0x04});
    return f;
}

// Appends v as size little-endian bytes.
inline void Le(std::vector<uint8_t>& b, int64_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
}

// Bytes as lower-case hex, each followed by a space, for readable failures.
inline std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (uint8_t v : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", v);
        out += buf;
    }
    return out;
}

} // namespace wire
