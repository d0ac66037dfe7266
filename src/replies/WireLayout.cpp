/*
 * Moves values between DEVICE_SETTINGS and the bytes of a frame as a WireField table directs.
 * Reading takes the raw integer by wire type, divides it by the field's scale and hands it to the
 * field's setter. Writing runs the other way through ToWireInteger, which rounds and checks the
 * range before a byte is touched. Both pass through double, which holds every 32-bit integer
 * exactly.
 */
#include "replies/WireLayout.h"

#include <cmath>
#include <limits>

int WireTypeSize(WireType type) {
    switch (type) {
    case WireType::U8:
    case WireType::I8:
    case WireType::Limit8:
        return 1;
    case WireType::U16:
    case WireType::I16:
        return 2;
    case WireType::U32:
    case WireType::I32:
        return 4;
    }
    return 1;
}

namespace {

int64_t ReadRaw(const ReplyView& r, WireType type, int offset) {
    switch (type) {
    case WireType::U8:
        return r.U8(offset);
    case WireType::I8:
        return int8_t(r.U8(offset));
    case WireType::Limit8:
        return LimitByteValue(r.U8(offset));
    case WireType::U16:
        return r.U16(offset);
    case WireType::I16:
        return r.I16(offset);
    case WireType::U32:
        return r.U32(offset);
    case WireType::I32:
        return r.I32(offset);
    }
    return 0;
}

void ReadAt(const ReplyView& r, const WireField& f, int offset, DEVICE_SETTINGS& s) {
    const int64_t raw = ReadRaw(r, f.type, offset);
    f.bind.set(s, f.scale == 1 ? double(raw) : double(raw) / f.scale);
}

void Range(WireType type, int64_t& lo, int64_t& hi) {
    switch (type) {
    case WireType::U8:
        lo = 0, hi = 0xFF;
        return;
    case WireType::I8:
        lo = -128, hi = 127;
        return;
    case WireType::Limit8:
        // The range LimitByteValue can return: byte 199 stays 199, byte 200 becomes -56.
        lo = -56, hi = 199;
        return;
    case WireType::U16:
        lo = 0, hi = 0xFFFF;
        return;
    case WireType::I16:
        lo = -32768, hi = 32767;
        return;
    case WireType::U32:
        lo = 0, hi = 0xFFFFFFFFLL;
        return;
    case WireType::I32:
        lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        return;
    }
}

} // namespace

void ReadWireLayout(const ReplyView& r, WireLayout layout, DEVICE_SETTINGS& s, int base) {
    for (const WireField& f : layout)
        ReadAt(r, f, base + f.offset, s);
}

void ReadWireField(const ReplyView& r, const WireField& field, DEVICE_SETTINGS& s) {
    ReadAt(r, field, field.offset, s);
}

bool ToWireInteger(double value, double scale, WireType type, int64_t& out) {
    const double scaled = std::round(value * scale); // half away from zero
    // NaN has to be caught here, since it would pass both range comparisons below and reach the
    // integer cast.
    if (!std::isfinite(scaled)) return false;
    int64_t lo = 0, hi = 0;
    Range(type, lo, hi);
    if (scaled < double(lo) || scaled > double(hi)) return false;
    out = int64_t(scaled);
    return true;
}

std::vector<WireViolation> WriteWireLayout(WireLayout layout, const DEVICE_SETTINGS& s, uint8_t* frame,
                                           int frameSize) {
    std::vector<WireViolation> refused;
    for (const WireField& f : layout) {
        const double value = f.bind.get(s);
        int64_t wire = 0;
        const int size = WireTypeSize(f.type);
        // The bounds test comes first, so a field outside the frame is refused whatever its value.
        if (f.offset < 0 || f.offset + size > frameSize || !ToWireInteger(value, f.scale, f.type, wire)) {
            // The entry points into the layout's table, which must outlive the returned list.
            refused.push_back({&f, value});
            continue;
        }
        // Negative values go out as two's complement: -56 in a Limit8 field becomes byte 200,
        // which LimitByteValue reads back as -56.
        const uint64_t bits = uint64_t(wire);
        for (int i = 0; i < size; ++i)
            frame[f.offset + i] = uint8_t(bits >> (8 * i));
    }
    return refused;
}
