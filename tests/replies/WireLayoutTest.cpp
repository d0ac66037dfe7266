// One field table read from a reply and written back into a request.
#include "replies/WireLayout.h"

#include <gtest/gtest.h>

namespace {

// One table of fields, with a byte offset, a wire type and a scale for each, drives both
// directions: bytes of a reply into a settings struct, and the struct back into bytes. The cases
// cover signs and scaling, a reply that ends before its fields do, values too large for their
// type, and a table shifted by a base.
const WireField kFields[] = {
    {6, WireType::U8, 1, QUENDA_BIND(m_sampleInterval), "m_sampleInterval"},
    {7, WireType::U32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    {11, WireType::I16, 1, QUENDA_BIND(m_chHigh[1]), "m_chHigh[1]"},
    {13, WireType::I16, 10, QUENDA_BIND(m_chOffset[0]), "m_chOffset[0]"},
};

} // namespace

TEST(WireLayout, ReadsAndWritesTheSameBytes) {
    // head (4), two padding bytes, then the fields; check byte and tail after.
    const uint8_t reply[] = {0, 0, 0, 0, 0, 0, 30, 0x10, 0x0E, 0, 0, 0xF6, 0xFF, 0x85, 0xFF, 0, 0, 0, 0, 0};
    DEVICE_SETTINGS s{};
    ReadWireLayout(ReplyView(reply, sizeof reply), kFields, s);
    EXPECT_EQ(s.m_sampleInterval, 30);
    EXPECT_EQ(s.m_logInterval, 3600);
    EXPECT_EQ(s.m_chHigh[1], -10);
    EXPECT_DOUBLE_EQ(s.m_chOffset[0], -12.3);

    uint8_t out[sizeof reply] = {};
    EXPECT_TRUE(WriteWireLayout(kFields, s, out, sizeof out).empty());
    // Only bytes 6 to 14, which the table covers, are compared. Bytes 13 and 14 hold 0xFF85, or
    // -123, which reads as -12.3 and must come back unchanged.
    EXPECT_TRUE(std::equal(reply + 6, reply + 15, out + 6));
}

TEST(WireLayout, FieldsBeyondTheReplyReadAsZero) {
    const uint8_t reply[] = {0, 0, 0, 0, 0, 0, 30, 1, 1, 0, 0, 0}; // data ends at 7
    DEVICE_SETTINGS s{};
    s.m_logInterval = 99;
    // The last five of the 12 bytes are check byte and tail, not data. Taken as data, bytes 7 to
    // 10 would give 257; the preset 99 proves that zero is really stored.
    ReadWireLayout(ReplyView(reply, sizeof reply), kFields, s);
    EXPECT_EQ(s.m_sampleInterval, 30);
    EXPECT_EQ(s.m_logInterval, 0);
}

TEST(WireLayout, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        double value, scale;
        WireType type;
        bool fits;
        int64_t wire;
    } cases[] = {
        {1.25, 10, WireType::I16, true, 13},   {-1.25, 10, WireType::I16, true, -13},
        {0.04, 10, WireType::I16, true, 0},    {3276.7, 10, WireType::I16, true, 32767},
        {3276.8, 10, WireType::I16, false, 0}, {-1, 1, WireType::U8, false, 0},
        {255, 1, WireType::U8, true, 255},     {256, 1, WireType::U8, false, 0},
        {-128, 1, WireType::I8, true, -128},   {4294967295.0, 1, WireType::U32, true, 4294967295LL},
    };
    for (const Case& c : cases) {
        int64_t wire = 0;
        EXPECT_EQ(ToWireInteger(c.value, c.scale, c.type, wire), c.fits) << c.value;
        if (c.fits) EXPECT_EQ(wire, c.wire) << c.value;
    }

    DEVICE_SETTINGS s{};
    s.m_chHigh[1] = 40000;
    uint8_t out[20] = {};
    const auto refused = WriteWireLayout(kFields, s, out, sizeof out);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_STREQ(refused[0].field->name, "m_chHigh[1]");
    // A refused field leaves no partial bytes in the output, which started as zeros.
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(out[12], 0);
}

TEST(WireLayout, ReadsABlockAtABase) {
    // The same fields two bytes further on: the table's offsets count from the base.
    const uint8_t reply[] = {0, 0, 0,    0,    0,    0,    0, 0, 30, 0x10, 0x0E,
                             0, 0, 0xF6, 0xFF, 0x85, 0xFF, 0, 0, 0,  0,    0};
    DEVICE_SETTINGS s{};
    ReadWireLayout(ReplyView(reply, sizeof reply), kFields, s, 2);
    EXPECT_EQ(s.m_sampleInterval, 30);
    EXPECT_EQ(s.m_logInterval, 3600);
    EXPECT_EQ(s.m_chHigh[1], -10);
    EXPECT_DOUBLE_EQ(s.m_chOffset[0], -12.3);

    // A scale the device code picks, read alone; the division cuts toward zero.
    ReadWireField(ReplyView(reply, sizeof reply), QUENDA_WIRE(13, I16, 4, m_logCapacity), s);
    // No base is passed, so 13 counts from the start of the reply. The bytes there hold -10, and
    // -10 / 4 = -2.5 becomes -2, whereas writing would round a half to -3.
    EXPECT_EQ(s.m_logCapacity, -2);
}
