// Real-time samples: the values of each family's reply layouts, the day
// rule and the family-17 read-out.
#include "replies/RealtimeSample.h"
#include "ReplyFixture.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The dew point written out from the Magnus formula, apart from the program's.
float MagnusDewPoint(double t, double rh) {
    // Dividing by 0.4343, which is log10(e), turns the base-10 logarithm into the natural
    // logarithm of rh/100. At 100 % humidity that term is zero and the result is t itself. For
    // -1.0 and 60, g is -0.5108 - 0.0728 = -0.5836 and the dew point comes to about -7.79. rh must
    // be above zero.
    const double g = (std::log10(rh) - 2.0) / 0.4343 + 17.62 * t / (243.12 + t);
    return float(243.12 * g / (17.62 - g));
}

// The kinds fill channelTypes from channel 0 on; channels past the end of the list keep the value
// a new RealtimeContext gives them. The serial matters for family 20, where VR407AT001 gets
// another layout than the default serial.
RealtimeContext Ctx(int family, uint16_t device, uint32_t channels, std::vector<uint8_t> kinds = {},
                    std::string_view serial = "QT20250107") {
    RealtimeContext c;
    c.family = family;
    c.deviceType = device;
    c.channelCount = channels;
    for (size_t i = 0; i < kinds.size(); ++i)
        c.channelTypes[i] = kinds[i];
    c.serial = serial;
    return c;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct LayoutCase {
    const char* name;
    RealtimeContext context;
    std::vector<uint8_t> reply;
    std::vector<float> expected; // slots 0.. (later slots must be 0)
};

class RealtimeLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RealtimeLayouts, WritesTheSlotsOfItsLayout) {
    const LayoutCase& c = GetParam();
    const auto values = DecodeRealtimeSample(c.reply.data(), int(c.reply.size()), c.context);
    // An assertion that ends the test, because the loop below dereferences the optional.
    ASSERT_TRUE(values.has_value());
    for (size_t i = 0; i < (*values).size(); ++i) {
        // Slots past the end of the expected list must be zero, so an empty list demands a reply
        // that is accepted but writes nothing, as in gas_37_other_device_no_values.
        const float want = i < c.expected.size() ? c.expected[i] : 0.0f;
        // The tolerance grows with the value, since a float holds a fixed number of digits: about
        // 0.0026 for -2553.6. The added 1e-6 keeps it above zero where zero is expected.
        EXPECT_NEAR((*values)[i], want, std::fabs(want) * 1e-6 + 1e-6) << "slot " << i;
    }
}

// Family 1, device 6: -1.0 and 60.0 in the first pair, 20.0 and 50.0 in the second.
std::vector<uint8_t> ThermoHygro31() {
    // The values are in tenths, so -10 stands for -1.0. The first one is written as 32 bits and
    // fills bytes 16 to 19 with its sign, which is why the next starts at 20.
    return ReplyFixture(31, 'h').U32(16, -10).U16(20, 600).U16(22, 200).U16(24, 500).Bytes();
}

// Several rows sit on a limit of their layout. As int16, 40000 wraps to -25536 and reads -2553.6.
// In k468t8_60000_rule only a value above 60000 is negative: 60001 - 65536 = -5535 gives -553.5,
// while 60000 stays 6000.0. Family 20 reads 65036 unsigned in hundredths as 650.36, but with the
// VR407AT serial it reads a signed 32-bit value in tenths. Six channels on device 6 leave room for
// a dew point after each pair and four do not. Kind 7 on the third k792 channel replaces the 999
// in the reply by a computed dew point.
INSTANTIATE_TEST_SUITE_P(
    Families, RealtimeLayouts,
    ::testing::Values(
        LayoutCase{"device6_six_channels",
                   Ctx(1, 6, 6),
                   ThermoHygro31(),
                   {-1.0f, 60.0f, MagnusDewPoint(-1, 60), 20.0f, 50.0f, MagnusDewPoint(20, 50)}},
        LayoutCase{"device6_four_channels_no_dew_point",
                   Ctx(1, 6, 4),
                   ThermoHygro31(),
                   {-1.0f, 60.0f, 20.0f, 50.0f}},
        LayoutCase{
            "device6_three_channels", Ctx(9, 6, 3), ThermoHygro31(), {-1.0f, 60.0f, MagnusDewPoint(-1, 60)}},
        LayoutCase{"other_device_plain_int16",
                   Ctx(13, 5, 3),
                   ReplyFixture(31, 'h').U32(16, 253).U16(20, 40000).U16(22, 7).U16(24, 1).Bytes(),
                   {25.3f, -2553.6f, 0.7f, 0.1f}},
        LayoutCase{"k468va_31_always_six",
                   Ctx(12, 51, 4),
                   ThermoHygro31(),
                   {-1.0f, 60.0f, MagnusDewPoint(-1, 60), 20.0f, 50.0f, MagnusDewPoint(20, 50)}},
        LayoutCase{"k468va_37_four_int32",
                   Ctx(12, 51, 4),
                   ReplyFixture(37, 'h').U32(16, 12345).U32(20, -50000).U32(24, 0).U32(28, 10000).Bytes(),
                   {1.2345f, -5.0f, 0.0f, 1.0f}},
        LayoutCase{"k468t8_60000_rule",
                   Ctx(17, 50, 3),
                   ReplyFixture(37, 'h').U16(16, 60001).U16(18, 60000).U16(20, 215).Bytes(),
                   {-553.5f, 6000.0f, 21.5f}},
        LayoutCase{"k931_plain_serial_u16_hundredths",
                   Ctx(20, 133, 3),
                   ReplyFixture(29, 'h').U16(16, 65036).U16(20, 455).U16(22, 1).Bytes(),
                   {650.36f, 45.5f, 0.1f}},
        LayoutCase{"k931_vr407at_int32",
                   Ctx(20, 133, 3, {}, "VR407AT001"),
                   ReplyFixture(29, 'h', "VR407AT001").U32(16, -50).U16(20, 455).Bytes(),
                   {-5.0f, 45.5f, 0.0f}},
        LayoutCase{"gas_29",
                   Ctx(19, 56, 3),
                   ReplyFixture(29, 'h').U16(16, 2512).U16(20, -15).U16(22, 900).Bytes(),
                   {25.12f, -1.5f, 90.0f}},
        LayoutCase{"gas_37_device64",
                   Ctx(24, 64, 3),
                   ReplyFixture(37, 'h').U32(16, 10000).U32(20, 25000).U32(24, -10000).Bytes(),
                   {1.0f, 2.5f, -1.0f}},
        LayoutCase{"gas_37_device70",
                   Ctx(19, 70, 3),
                   ReplyFixture(37, 'h').U16(20, 1500).U16(22, 250).U16(24, 7).Bytes(),
                   {1.5f, 0.25f, 7.0f}},
        LayoutCase{"gas_37_device71",
                   Ctx(19, 71, 3),
                   ReplyFixture(37, 'h').U16(16, 215).U16(18, 455).U16(20, 1500).Bytes(),
                   {1.5f, 21.5f, 45.5f}},
        LayoutCase{"gas_37_device72",
                   Ctx(19, 72, 3),
                   ReplyFixture(37, 'h').U16(16, 215).U16(18, 455).U16(22, 800).Bytes(),
                   {0.8f, 21.5f, 45.5f}},
        LayoutCase{"gas_37_other_device_no_values",
                   Ctx(19, 56, 3),
                   ReplyFixture(37, 'h').U16(16, 215).U16(20, 1500).Bytes(),
                   {}},
        LayoutCase{"k792_29_dew_point_channel",
                   Ctx(7, 1, 3, {0, 1, 7}),
                   ReplyFixture(29, 'h').U32(16, 253).U16(20, 456).U16(22, 999).Bytes(),
                   {25.3f, 45.6f, MagnusDewPoint(25.3, 45.6)}},
        LayoutCase{"k792_29_third_channel_read",
                   Ctx(25, 1, 3, {0, 1, 0}),
                   ReplyFixture(29, 'h').U32(16, 253).U16(20, 456).U16(22, 999).Bytes(),
                   {25.3f, 45.6f, 99.9f}},
        LayoutCase{"k792_33_skips_bytes_22_23",
                   Ctx(32, 1, 4),
                   ReplyFixture(33, 'h').U32(16, 10).U16(20, 20).U16(22, 77).U16(24, 30).U16(26, 40).Bytes(),
                   {1.0f, 2.0f, 3.0f, 4.0f}},
        LayoutCase{"k792_37_slot2_not_written",
                   Ctx(7, 1, 5),
                   ReplyFixture(37, 'h').U32(16, 10).U16(20, 20).U16(22, 77).U32(24, 30).U32(28, -40).Bytes(),
                   {1.0f, 2.0f, 0.0f, 3.0f, -4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealtimeLayouts, TheDewPointMatchesTheWorkedExample) {
    // Raw bytes pin the byte order without the fixture's number writers: F6 FF FF FF is -10 and 58
    // 02 is 600, low byte first.
    const auto r = ReplyFixture(31, 'h').Raw(16, {0xF6, 0xFF, 0xFF, 0xFF, 0x58, 0x02}).Bytes();
    const auto values = DecodeRealtimeSample(r.data(), 31, Ctx(1, 6, 6));
    ASSERT_TRUE(values);
    EXPECT_FLOAT_EQ((*values)[0], -1.0f);
    EXPECT_FLOAT_EQ((*values)[1], 60.0f);
    // A literal, so an error shared by the decoder and MagnusDewPoint would still show up here.
    EXPECT_NEAR((*values)[2], -7.79f, 0.01f);
}

// This layout starts its fields at the odd offsets 17, 21 and 23, so the third value takes byte 23
// as its low byte and byte 24 as its high byte.
TEST(RealtimeLayouts, K375ReadsItsThirdValueOverTheCheckByte) {
    const auto r = ReplyFixture(29, 'h').U16(17, 123).U16(21, 456).U8(23, 0x10).Bytes();
    const auto values = DecodeRealtimeSample(r.data(), 29, Ctx(21, 21, 3));
    ASSERT_TRUE(values);
    EXPECT_FLOAT_EQ((*values)[0], 12.3f);
    EXPECT_FLOAT_EQ((*values)[1], 45.6f);
    // Byte 24 is filled in by the fixture, so the expected value is built from the finished reply.
    // The cast to int16_t makes a high byte of 0x80 or more negative.
    EXPECT_FLOAT_EQ((*values)[2], float(int16_t(0x10 | r[24] << 8) / 10.0));
}

TEST(RealtimeLayouts, LengthsOutsideTheFamilysRowsAreIgnored) {
    struct Case {
        int family;
        int length;
    };
    // Families 2, 3, 16 and 18 take no real-time samples at all; the others do, but not at the
    // length given here.
    for (Case c : {Case{1, 29}, Case{1, 37}, Case{12, 29}, Case{17, 31}, Case{21, 31}, Case{7, 31},
                   Case{2, 31}, Case{3, 37}, Case{16, 37}, Case{18, 29}, Case{24, 33}}) {
        const auto r = ReplyFixture(c.length, 'h').Bytes();
        EXPECT_FALSE(DecodeRealtimeSample(r.data(), c.length, Ctx(c.family, 1, 3)))
            << "family " << c.family << " length " << c.length;
    }
}

TEST(RealtimeLayouts, ChannelsBeyondTheReplyReadAsZero) {
    // Eight channels fill bytes 16 to 31; a field that is not wholly inside
    // the reply reads as zero.
    auto r = ReplyFixture(37, 'h');
    // Channel i lies at byte 16 + 2 * i and holds i + 1 in tenths.
    for (int i = 0; i < 8; ++i)
        r.U16(16 + 2 * i, 10 * (i + 1));
    const auto bytes = r.Bytes();
    // Twelve channels are asked for, although the reply carries values for eight.
    const auto values = DecodeRealtimeSample(bytes.data(), 37, Ctx(17, 50, 12));
    ASSERT_TRUE(values);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ((*values)[size_t(i)], float(i + 1));
    // Channel 10 would take bytes 36 and 37 of a 37-byte reply.
    EXPECT_EQ((*values)[10], 0.0f);
    // Channels 8 and 9 are left unchecked: their bytes 32 to 35 lie inside the reply but behind
    // the eight values.
    EXPECT_EQ((*values)[11], 0.0f);
}

TEST(RealtimeSample, OnlyFamily12StartsSamplingByItself) {
    // Both the family and the length count: the 31-byte sample of family 12 starts nothing.
    EXPECT_TRUE(StartsRealtimeByItself(12, 37));
    EXPECT_FALSE(StartsRealtimeByItself(12, 31));
    EXPECT_FALSE(StartsRealtimeByItself(17, 37));
    for (int f : {2, 3, 4, 5, 6, 16, 18})
        EXPECT_FALSE(HandlesRealtimeSamples(f)) << f;
    for (int f : {1, 7, 9, 12, 13, 17, 19, 20, 21, 24, 25, 32})
        EXPECT_TRUE(HandlesRealtimeSamples(f)) << f;
}

TEST(RealtimeSample, TimeTextIsFourteenDigits) {
    // Each part is padded with zeros, which keeps the text at the 14 characters a LOGTIME row
    // takes.
    EXPECT_EQ(RealtimeTimeText(QDateTime(QDate(2025, 1, 7), QTime(8, 5, 9))), "20250107080509");
}

TEST(RealtimeSample, ADayChangeSavesOnlyATableOfAnotherDay) {
    struct Case {
        uint32_t records;
        int storedDay;
        int today;
        // The first field says whether to save the table, the second is the day to store.
        RealtimeDayStep step;
    };
    // A stored day of 0 means that none is set, so even three records are not saved then. An empty
    // table only takes over the new day. After a save the day goes back to 0. The last case, 31 to
    // 1, shows that the days are compared for being different and not for being later.
    for (const Case& c : {Case{0, 0, 5, {false, 5}}, Case{0, 4, 5, {false, 5}}, Case{3, 0, 5, {false, 5}},
                          Case{3, 5, 5, {false, 5}}, Case{3, 4, 5, {true, 0}}, Case{1, 31, 1, {true, 0}}})
        EXPECT_EQ(DecideRealtimeDay(c.records, c.storedDay, c.today), c.step)
            << c.records << " " << c.storedDay << " " << c.today;
}

TEST(RealtimeSample, Family17ReadoutFormatsByDecimals) {
    RealtimeSlots values{};
    values[0] = 21.5f;
    values[1] = -3.25f;
    const QString units[MAX_CHANNELS] = {QStringLiteral("℃"), QStringLiteral("%RH")};
    const int32_t decimals[MAX_CHANNELS] = {1, 2};
    // The count of 2 limits the read-out to the first two channels, whatever the arrays hold
    // beyond them.
    const Family17Readout r =
        MakeFamily17Readout(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)), values, 2, units, decimals);
    EXPECT_EQ(r.timeText, "2025-03-04 05:06:07");
    ASSERT_EQ(r.channel.size(), 2u);
    EXPECT_EQ(r.channel[0], "21.5 ℃");
    EXPECT_EQ(r.channel[1], "-3.25 %RH");
    // The comparison text joins the time and the channels without separators, while the diagnostic
    // puts a space after each channel, the last one included.
    EXPECT_EQ(r.comparison, "2025-03-04 05:06:0721.5 ℃-3.25 %RH");
    EXPECT_EQ(r.diagnostic, "RS232_PROC_K468_T8_V1: 2025-03-04 05:06:07 : 21.5 ℃ -3.25 %RH ");
}

} // namespace
