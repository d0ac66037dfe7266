// Property layouts of the K247 loggers (families 5 and 6). None carries a
// firmware text; a unit byte of 0 makes channel 1 a Fahrenheit channel.
#include "replies/PropertyParsers.h"

#include "base/ChannelKinds.h"

namespace {

// Interval, records, capacity (ten bytes a record) and the unit; three
// offsets at 12.
const WireField kBlock[] = {
    QUENDA_WIRE(0, I32, 1, m_logInterval),
    QUENDA_WIRE(4, I32, 1, m_logCount),
    QUENDA_WIRE(8, I32, 10, m_logCapacity),
    QUENDA_WIRE(18, U8, 1, m_tempUnit),
};

// The start option and value, and five bytes on the adjustments (signed, as
// the adjustment request sends them).
const WireField kStartAndAdjust[] = {
    QUENDA_WIRE(0, U8, 1, m_startOption),      QUENDA_WIRE(1, I32, 1, m_startValue),
    QUENDA_WIRE(5, I16, 1, m_k247Adjust[0]),   QUENDA_WIRE(7, I16, 1, m_k247Adjust[1]),
    QUENDA_WIRE(9, I16, 1, m_k247Adjust[2]),   QUENDA_WIRE(11, I16, 1, m_k247Adjust[3]),
    QUENDA_WIRE(13, I16, 1, m_k247Adjust[4]),  QUENDA_WIRE(15, I16, 1, m_k247Adjust[5]),
    QUENDA_WIRE(17, I16, 1, m_k247Adjust[6]),  QUENDA_WIRE(19, I16, 1, m_k247Adjust[7]),
    QUENDA_WIRE(21, I16, 1, m_k247Adjust[8]),  QUENDA_WIRE(23, I16, 1, m_k247Adjust[9]),
    QUENDA_WIRE(25, I16, 1, m_k247Adjust[10]), QUENDA_WIRE(27, I16, 1, m_k247Adjust[11]),
};

// b is the position of the log interval, and the block runs to the unit at b+18: with b = 47 the
// offsets lie at 59, 61 and 63 and the unit at 65. Nothing reads a byte past the unit, so callers
// place later fields themselves.
void ReadK247Block(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx, int b) {
    ReadWireLayout(r, kBlock, s, b);
    ReadChannelOffsets(r, s, b + 12, OffsetScale::Tenths, 3);
    // Tests the unit just read, so it must follow the layout read. A nonzero unit records no
    // change and the channel keeps the kind it had.
    if (s.m_tempUnit == 0) ctx.kinds.push_back({0, CHTYPE_TEMP_F, true});
}

} // namespace

void ParseConfigReply_K247_30(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadK247Block(r, s, ctx, 47);
}

void ParseConfigReply_K247_10(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadWireField(r, QUENDA_WIRE(47, U8, 1, m_sampleInterval), s);
    // The sample interval byte at 47 pushes the whole block up by one, which puts the unit at 66.
    ReadK247Block(r, s, ctx, 48);
}

void ParseConfigReply_K247(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    int b = 47;
    int model = 6;
    // This pane type has a model text of eight characters, 41 to 48, so the rest starts at 49
    // instead of 47.
    if (s.PROP_PANE_TYPE == LOGGER_K247_B) {
        model = 8;
        s.m_bK247Reply72 = 1;
        b = 49;
    }
    ReadCommonHead(r, s, false, model);
    // For other pane types the flag held from before decides, and this parser never clears it. The
    // block then starts at 47 without the sample byte or 48 with it; for LOGGER_K247_B it starts
    // at 50.
    if (s.m_bK247Reply72) {
        ReadWireField(r, QUENDA_WIRE(b, U8, 1, m_sampleInterval), s);
        ++b;
    }
    ReadK247Block(r, s, ctx, b);
}

void ParseConfigReply_K247_40(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadWireField(r, QUENDA_WIRE(47, U8, 1, m_sampleInterval), s);
    ReadK247Block(r, s, ctx, 48);
    // The block at 48 ends with the unit at 66, so the start option is at 67, its value at 68 and
    // the adjustments run from 72 to 95.
    ReadWireLayout(r, kStartAndAdjust, s, 67);
}

void ParseConfigReply_K247_20(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx) {
    ReadCommonHead(r, s, false, 6);
    ReadK247Block(r, s, ctx, 47);
    ReadWireLayout(r, kStartAndAdjust, s, 66);
}

void ParseConfigReply_K247_64(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, false, 6);
    // Takes the first two entries of kBlock, interval and count, so their order in that table
    // matters. Capacity is read apart because a record takes eight bytes here, not ten.
    ReadWireLayout(r, WireLayout(kBlock).first(2), s, 47);
    ReadWireField(r, QUENDA_WIRE(55, I32, 8, m_logCapacity), s);
    s.m_tempUnit = 1;
}
