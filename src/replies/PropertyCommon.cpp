/*
 * Holds the reading steps that property parsers can share, each copying one part of a reply from a
 * ReplyView into DEVICE_SETTINGS. Serial, name, device code and model text sit at fixed offsets,
 * while firmware, offsets, limits and sampling values take their position from the caller. The
 * numeric parts are described by tables of WireField entries with offsets relative to a base, and
 * Channels cuts out the part of a table that a layout needs.
 */
#include "replies/PropertyParsers.h"

#include <algorithm>
#include <cstring>

void ReadSerialAndName(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName) {
    r.CopyBytes(4, 10, s.m_deviceSN);
    // Both texts get their end mark by hand: the reply carries fixed widths of 10 and 24 bytes,
    // which may be filled completely.
    s.m_deviceSN[10] = 0;
    if (clearName) std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
    r.CopyBytes(16, 24, s.m_deviceName);
    s.m_deviceName[24] = 0;
}

void AdoptDeviceCode(const ReplyView& r, DEVICE_SETTINGS& s) {
    // This replaces the code held before the reply, so a choice that depends on the old code must
    // have read it earlier.
    s.m_deviceType = r.U8(40);
}

void ReadModelText(const ReplyView& r, DEVICE_SETTINGS& s, int modelChars) {
    // The rest of the field keeps what it held.
    r.CopyBytes(41, modelChars, s.m_modelText);
}

void ReadCommonHead(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName, int modelChars) {
    ReadSerialAndName(r, s, clearName);
    AdoptDeviceCode(r, s);
    ReadModelText(r, s, modelChars);
}

void ReadFirmware(const ReplyView& r, DEVICE_SETTINGS& s, int offset) {
    r.CopyBytes(offset, int(sizeof s.m_firmware), s.m_firmware);
}

namespace {

#define QUENDA_OFFSETS(scale)                                                                                \
    {                                                                                                        \
        QUENDA_WIRE(0, I16, scale, m_chOffset[0]), QUENDA_WIRE(2, I16, scale, m_chOffset[1]),                \
            QUENDA_WIRE(4, I16, scale, m_chOffset[2]), QUENDA_WIRE(6, I16, scale, m_chOffset[3]),            \
            QUENDA_WIRE(8, I16, scale, m_chOffset[4]), QUENDA_WIRE(10, I16, scale, m_chOffset[5]),           \
            QUENDA_WIRE(12, I16, scale, m_chOffset[6]), QUENDA_WIRE(14, I16, scale, m_chOffset[7]),          \
    }

// The row is picked by the integer value of OffsetScale, so the order of that enum must match the
// scales 1, 10 and 100 here.
const WireField kOffsets[3][8] = {QUENDA_OFFSETS(1), QUENDA_OFFSETS(10), QUENDA_OFFSETS(100)};
#undef QUENDA_OFFSETS

const WireField kSampling[] = {
    QUENDA_WIRE(0, U8, 1, m_sampleInterval),
    QUENDA_WIRE(1, I32, 1, m_logInterval),
    QUENDA_WIRE(5, I32, 1, m_logCount),
};

const WireField kNarrowLimits[] = {
    QUENDA_WIRE(0, I16, 1, m_chHigh[0]),  QUENDA_WIRE(2, I16, 1, m_chLow[0]),
    QUENDA_WIRE(4, I16, 1, m_chHigh[1]),  QUENDA_WIRE(6, I16, 1, m_chLow[1]),
    QUENDA_WIRE(8, I16, 1, m_chHigh[2]),  QUENDA_WIRE(10, I16, 1, m_chLow[2]),
    QUENDA_WIRE(12, I16, 1, m_chHigh[3]), QUENDA_WIRE(14, I16, 1, m_chLow[3]),
};

// The channels [first, first + count) of a table with one or two fields a channel.
WireLayout Channels(WireLayout table, int perChannel, int first, int count) {
    const int channels = int(table.size()) / perChannel;
    // A range beyond the table is cut, not refused: first 6 and count 4 in a table of eight
    // channels yield channels 6 and 7.
    first = std::clamp(first, 0, channels);
    count = std::clamp(count, 0, channels - first);
    return table.subspan(size_t(first * perChannel), size_t(count * perChannel));
}

} // namespace

void ReadChannelOffsets(const ReplyView& r, DEVICE_SETTINGS& s, int at, OffsetScale scale, int count,
                        int first) {
    // The caller's position is that of channel `first`, but the table counts from channel 0, so
    // the base moves back. With at 60 and first 2, the base is 56 and channel 2, at table offset
    // 4, is read from 60.
    ReadWireLayout(r, Channels(kOffsets[int(scale)], 1, first, count), s, at - 2 * first);
}

void ReadNarrowLimits(const ReplyView& r, DEVICE_SETTINGS& s, int at, int first, int count) {
    ReadWireLayout(r, Channels(kNarrowLimits, 2, first, count), s, at - 4 * first);
}

void ReadSampling(const ReplyView& r, DEVICE_SETTINGS& s, int base, double recordBytes) {
    ReadWireLayout(r, kSampling, s, base);
    // The capacity follows the nine bytes of kSampling. It stays out of that constant table
    // because its scale, recordBytes, comes from the caller.
    ReadWireField(r, QUENDA_WIRE(base + 9, I32, recordBytes, m_logCapacity), s);
}
