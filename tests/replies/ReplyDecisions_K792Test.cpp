// What the K792 handler decides: its acknowledgements, the working mode,
// the paged download's start, the unit frames and kinds, and the GSM and
// network settings read from their replies.
#include "replies/ReplyDecisions_K792.h"

#include "ReplyFixture.h"
#include "base/ChannelKinds.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Gives two uppercase digits per byte with single spaces between, and an empty string for no
// bytes. The unnamed namespace keeps it local, so a function of the same name in another test
// source can't clash at link time.
std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char buf[4];
    for (uint8_t b : bytes) {
        snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

// Status 1 alone means success: 's' with status 2 gets the failure text. Length counts for some
// codes only, as 's' succeeds with 30 bytes while 0x9A fails with 25 despite status 1. The last
// column differs too: 0x9A and 'c' leave the expected reply set, whatever the outcome.
TEST(K792Ack, EachCodeShowsItsTextByStatus) {
    struct Case {
        uint8_t code;
        int n;
        uint8_t status;
        ReplyShow show;
        const char* text;
        bool clears;
    };
    using S = ReplyShow;
    for (const Case& c : {
             Case{'s', 21, 1, S::FrameBox, "Succeeded to delete old logs", true},
             Case{'s', 21, 2, S::AppBox, "Failed to delete recorder data, please try again", true},
             Case{'s', 30, 1, S::FrameBox, "Succeeded to delete old logs", true}, // length not tested
             Case{0x81, 21, 1, S::FrameBox, "Succeeded to setup mobile number.", true},
             Case{0x81, 21, 0, S::AppBox, "Communication errorr, code 12.", true},
             Case{0x83, 21, 1, S::FrameBox, "Succeeded to setup GPRS.", true},
             Case{0x83, 21, 0, S::AppBox, "Communication errorr, code 13.", true},
             Case{0x87, 21, 1, S::FrameBox, "Succeeded to setup.", true},
             Case{0x93, 21, 0, S::AppBox, "Communication errorr, code 13", true},
             Case{0x8D, 21, 1, S::FrameBox, "Succeeded to setup GPRS.", true},
             Case{0x8D, 21, 0, S::AppBox, "Communication GPRS errorr", true},
             Case{0x9A, 21, 1, S::FrameBox, "Successfully restore factory setting.", false},
             Case{0x9A, 25, 1, S::AppBox, "Failed to restore factory settings, please try again", false},
             Case{'c', 21, 1, S::FrameBox, "Successfully setup the logger.", false},
             Case{'c', 21, 0, S::AppBox, "Communication errorr, code 09.", false},
         }) {
        // Adds the code and status to any failure in this pass of the loop, which the line number
        // alone wouldn't tell.
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " status " << int(c.status));
        const AckDecision d = K792Ack({LOGGER_K792, c.code, c.n, c.status, false});
        // Unlike the EXPECT lines, this leaves the whole test, so later rows don't run once a code
        // goes unhandled.
        ASSERT_TRUE(d.handled);
        EXPECT_TRUE(d.killReplyTimer);
        EXPECT_TRUE(d.hideProgress);
        EXPECT_EQ(d.clearExpectedReply, c.clears);
        EXPECT_EQ(d.message.show, c.show);
        // Compares the characters; EXPECT_EQ on C strings would compare addresses.
        EXPECT_STREQ(d.message.text.defaultText, c.text);
        EXPECT_EQ(d.followUp, ReplyFollowUp::None);
    }
}

// The same '\\' reply is refused with the clock flag off and accepted with it on, so a stray one
// can't report that the time was set.
TEST(K792Ack, TheClockCountsOnlyWhileItIsSet) {
    EXPECT_FALSE(K792Ack({LOGGER_K792, '\\', 21, 1, false}).handled);
    const AckDecision d = K792Ack({LOGGER_K792_C, '\\', 21, 1, true});
    ASSERT_TRUE(d.handled);
    EXPECT_STREQ(d.message.text.defaultText, "Success to setup time!");
    EXPECT_FALSE(K792Ack({LOGGER_K792, 'V', 21, 1, false}).handled); // the handler's own
    EXPECT_FALSE(K792Ack({LOGGER_K792, 'Z', 21, 1, false}).handled);
}

// A write is confirmed by 21 bytes and status 1 together. The third argument then decides whether
// more is to be sent: 1 is finished, while 146 still needs the unit. A refusal comes first, so 146
// with status 0 sends no unit.
TEST(K792Replies, WriteWorkModeAndPagedStartNeedTheLoggersWord) {
    EXPECT_EQ(K792WriteAck(21, 1, 1), K792WriteStep::Confirmed);
    EXPECT_EQ(K792WriteAck(21, 1, 146), K792WriteStep::SendUnit);
    EXPECT_EQ(K792WriteAck(21, 0, 146), K792WriteStep::Refused);
    EXPECT_EQ(K792WriteAck(22, 1, 1), K792WriteStep::Refused);
    EXPECT_TRUE(K792WorkModeConfirmed(21, 1));
    EXPECT_FALSE(K792WorkModeConfirmed(21, 0)); // a refused mode
    EXPECT_FALSE(K792WorkModeConfirmed(20, 1));
    EXPECT_EQ(K792WorkModeText(1), (ReplyText{"52041", "LOG"}));
    EXPECT_EQ(K792WorkModeText(3), (ReplyText{"52042", "STOP"}));
    EXPECT_EQ(K792WorkModeText(2), (ReplyText{"52043", "STANDBY"}));
    // A mode without its own text falls back to STANDBY, so 9 reads the same as 2.
    EXPECT_EQ(K792WorkModeText(9), (ReplyText{"52043", "STANDBY"}));
    EXPECT_EQ(ClassifyK792PagedReply(21, 0), K792PagedStart::NoLogs);
    EXPECT_EQ(ClassifyK792PagedReply(21, 1), K792PagedStart::Packages);
    // A status other than 0 or 1 is a failure, and so is status 1 at the wrong length, as the
    // 26-byte case shows.
    EXPECT_EQ(ClassifyK792PagedReply(21, 2), K792PagedStart::Failed);
    EXPECT_EQ(ClassifyK792PagedReply(26, 1), K792PagedStart::Failed);
}

// The length alone doesn't settle it: 98 bytes set the channels for 1 but not for 73 or 74.
TEST(K792Replies, PropertyLengthsThatSetChannelsAndAskTheUnit) {
    EXPECT_FALSE(K792PropertySetsChannels(98, 74)); // the UTF-16 name layout
    EXPECT_FALSE(K792PropertySetsChannels(98, 73));
    EXPECT_TRUE(K792PropertySetsChannels(98, 1));
    EXPECT_TRUE(K792PropertySetsChannels(99, 146));
    EXPECT_TRUE(K792PropertySetsChannels(104, 66));
    EXPECT_FALSE(K792PropertySetsChannels(110, 97));
    EXPECT_FALSE(K792PropertySetsChannels(101, 1));
    EXPECT_TRUE(K792KeepsUnitApart(145));
    EXPECT_TRUE(K792KeepsUnitApart(147));
    // 144 lies just below the first value that keeps its unit apart, which pins the lower limit at
    // 145.
    EXPECT_FALSE(K792KeepsUnitApart(144));
}

// Reading sends just the code 60, while setting sends 62 and one unit byte. The serial's bytes XOR
// to 08, so the check bytes are 68 and 6A; a unit of 0 doesn't alter the latter.
TEST(K792Replies, UnitFramesAndKinds) {
    EXPECT_EQ(Hex(RequestFrame(ReadTempUnitRequest(), LOGGER_K792, "KA14600001")),
              "01 16 7B 28 4B 41 31 34 36 30 30 30 30 31 60 68 29 7D 7E 04");
    EXPECT_EQ(Hex(RequestFrame(SetTempUnitRequest(0), LOGGER_K792, "KA14600001")),
              "01 16 7B 28 4B 41 31 34 36 30 30 30 30 31 62 00 6A 29 7D 7E 04");
    const OperationRequest set = SetTempUnitRequest(1);
    EXPECT_EQ(set.wait.timerId, TIMER_REPLY);
    EXPECT_EQ(set.wait.timeoutMs, 1300);
    EXPECT_EQ(set.wait.retries, 2);
    EXPECT_FALSE(set.wait.expectedReply.has_value()); // the pending reply stays

    // Starts at a value the reply doesn't contain, so the 0 found afterwards must have come from
    // byte 16.
    uint8_t unit = 9;
    EXPECT_TRUE(ReadTempUnitReply(ReplyFixture(22, 'a').U8(15, 1).U8(16, 0).Bytes().data(), 22, unit));
    EXPECT_EQ(unit, 0);
    // Byte 15 has to be 1 and the length 22; this call breaks the first condition and the next one
    // the second.
    EXPECT_FALSE(ReadTempUnitReply(ReplyFixture(22, 'a').U8(15, 0).Bytes().data(), 22, unit));
    EXPECT_FALSE(ReadTempUnitReply(ReplyFixture(21, 'a').U8(15, 1).Bytes().data(), 21, unit));

    using K = std::vector<ChannelKindChange>;
    // 147 changes channels 0 and 1, while 145 and 146 change channel 0 only. Unit 0 means
    // Fahrenheit here, and 7 ends up as Celsius.
    EXPECT_EQ(TempUnitKinds(147, 0), (K{{0, CHTYPE_TEMP_F, false}, {1, CHTYPE_TEMP_F, false}}));
    EXPECT_EQ(TempUnitKinds(146, 0), (K{{0, CHTYPE_TEMP_F, false}}));
    EXPECT_EQ(TempUnitKinds(145, 7), (K{{0, CHTYPE_TEMP_C, false}}));
    // A value without a separate unit yields an empty list, so no channel is changed.
    EXPECT_EQ(TempUnitKinds(107, 0), K{});
}

TEST(K792Replies, NetworkSettingsByLayout) {
    const auto r85 = ReplyFixture(85, 0x8F)
                         .U8(15, 1)
                         .Text(16, 32, "server.example.org")
                         .Text(48, 4, "8080")
                         .Text(52, 28, "cmnet")
                         .Bytes();
    // The 85-byte layout has a fixed 4-byte port at 48 and the APN at 52. The 5 passed here has no
    // effect; otherwise the port would take in the "c" of "cmnet".
    const NetInfoReply a = ParseNetInfoReply(r85.data(), 85, 5);
    EXPECT_TRUE(a.layout85);
    EXPECT_EQ(a.server, "server.example.org");
    EXPECT_EQ(a.port, "8080");
    EXPECT_EQ(a.apn, "cmnet");

    const auto r89 = ReplyFixture(89, 0x8F)
                         .U8(15, 1)
                         .Text(16, 32, "10.0.0.1")
                         .Text(48, 5, "65000")
                         .Text(53, 31, "apn.x")
                         .Bytes();
    // In the 89-byte layout the last argument is the port's length, and the APN starts right
    // behind it, at 48 + 5 = 53.
    const NetInfoReply b = ParseNetInfoReply(r89.data(), 89, 5);
    EXPECT_FALSE(b.layout85);
    EXPECT_EQ(b.port, "65000"); // five digits, never cut to four
    EXPECT_EQ(b.apn, "apn.x");
    // With length 0 the APN starts at 48 itself, so it takes in the port's digits as well.
    const NetInfoReply c = ParseNetInfoReply(r89.data(), 89, 0);
    EXPECT_EQ(c.port, "");
    EXPECT_EQ(c.apn, "65000apn.x");
    // A full-width text ends at its field.
    const auto full = ReplyFixture(89, 0x8F).Text(16, 32, std::string(32, 'a')).Text(48, 4, "1234").Bytes();
    // The 32 characters fill bytes 16 to 47 with no terminating zero, and the port follows at
    // once. Reading up to a zero instead of stopping at the field's end would append "1234".
    EXPECT_EQ(ParseNetInfoReply(full.data(), 89, 4).server, QString(32, 'a'));
}

} // namespace
