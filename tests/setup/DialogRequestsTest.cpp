// The setup dialogs' requests from tables of typed values to whole frames,
// written out by hand from the wire format, and the values each refuses.
#include "setup/DialogRequests.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Ten characters, the full width of the serial field in a frame.
const std::string kSerial = "AB12345678";

// A refusal fails the test but does not stop it, so the frame is still built and compared. The
// default family is one whose frames carry the serial.
Bytes Sent(const DialogRequest& r, int family = LOGGER_K792) {
    EXPECT_TRUE(r.Ok()) << (r.refused.empty() ? std::string() : r.refused.front().toStdString());
    return RequestFrame(r.op, family, kSerial);
}

// Builds a fixed-width field, filled up with zeros. The text must not be longer than the width,
// since the copy does not check; a text of exactly the width leaves no closing zero.
Bytes Text(const std::string& s, size_t width) {
    Bytes b(width, 0);
    std::copy(s.begin(), s.end(), b.begin());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The requests tested here share the timer, the 1300 ms and the two retries; what differs is the
// reply code waited for.
void ExpectWait(const OperationRequest& op, uint8_t reply) {
    EXPECT_EQ(op.wait.timerId, TIMER_REPLY);
    EXPECT_EQ(op.wait.timeoutMs, 1300);
    EXPECT_EQ(op.wait.expectedReply, reply);
    EXPECT_EQ(op.wait.retries, 2);
}

// "25.35" with one decimal is 253.5 and becomes 254, and "-0.05" is -0.5 and becomes -1, while
// "-0.04" drops to 0. Working on the digits matters because a decimal such as 0.15 has no exact
// binary form and could land just below the half. Blanks around the number, a plus sign and a
// missing digit on one side of the point are accepted; exponents, a lone sign and non-ASCII digits
// are not.
TEST(DialogValues, ScaledDecimalRoundsHalvesAwayFromZeroOnTheDigits) {
    struct Case {
        const char* text;
        int decimals;
        std::optional<int64_t> value;
    } cases[] = {{"25.37", 1, 254},
                 {"25.35", 1, 254},
                 {"-0.05", 1, -1},
                 {"-0.04", 1, 0},
                 {" 12 ", 0, 12},
                 {"0.15", 1, 2},
                 {"+3.5", 3, 3500},
                 {"10", 3, 10000},
                 {".5", 1, 5},
                 {"1.", 1, 10},
                 {"", 1, std::nullopt},
                 {"abc", 1, std::nullopt},
                 {"1.2.3", 1, std::nullopt},
                 {"-", 0, std::nullopt},
                 {"1e3", 0, std::nullopt},
                 {"١٢", 0, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaledDecimal(QString::fromUtf8(c.text), c.decimals), c.value) << c.text;
    // The way back drops trailing zeros and a bare point: 10000 thousandths read "10", not
    // "10.000".
    EXPECT_EQ(ScaledText(253, 1), "25.3");
    EXPECT_EQ(ScaledText(-500, 3), "-0.5");
    EXPECT_EQ(ScaledText(10000, 3), "10");
    EXPECT_EQ(ScaledText(-12340, 3), "-12.34");
}

TEST(GsmRequests, ReadAndWriteByteForByte) {
    EXPECT_EQ(RequestFrame(GsmReadRequest(), LOGGER_GAS, kSerial), wire::Frame(0x8A, kSerial, {0x01}));
    // This family's frame is built with an empty serial. The field itself stays in place, so
    // lengths do not change with the family.
    EXPECT_EQ(RequestFrame(GsmReadRequest(), LOGGER_K931, kSerial), wire::Frame(0x8A, "", {0x01}));
    ExpectWait(GsmReadRequest(), 0x8B);

    // The empty second number keeps its slot as 20 zero bytes, so the third one does not move up;
    // the count says 2 although three fields are sent.
    const QString phones[3] = {"13800138000", "", "+8613912345678"};
    const DialogRequest w = GsmWriteRequest(300, GsmPhoneCount(phones), phones);
    const Bytes params =
        Cat({{0x01, 0x2C, 0x01, 0x02}, Text("13800138000", 20), Text("", 20), Text("+8613912345678", 20)});
    const Bytes frame = Sent(w);
    EXPECT_EQ(frame, wire::Frame(0x80, kSerial, params));
    // Four leading parameter bytes and three fields of 20 make 64; the frame adds 15 bytes before
    // the parameters and 5 after them.
    EXPECT_EQ(frame.size(), 84u);
    EXPECT_EQ(Sent(w, LOGGER_K931), wire::Frame(0x80, "", params));
    ExpectWait(w.op, 0x81);

    const QString onlyThird[3] = {"", "", "110"};
    // The count is of filled numbers, not the position of the last one.
    EXPECT_EQ(GsmPhoneCount(onlyThird), 1);
    // 21 digits, one more than the field holds. The message counts the numbers from 1.
    const QString tooLong[3] = {"123456789012345678901", "", ""};
    const DialogRequest refused = GsmWriteRequest(60, 1, tooLong);
    ASSERT_EQ(refused.refused.size(), 1u);
    EXPECT_TRUE(refused.refused[0].contains("Phone number 1")) << refused.refused[0].toStdString();
}

// 65600 cut to 16 bits would be 64, which passes the lower limit of 60, so the range has to be
// checked before the value is narrowed.
TEST(GsmRequests, TheIntervalIsCheckedNeverWrapped) {
    const struct {
        const char* text;
        std::optional<uint16_t> value;
    } cases[] = {{"90", 90},           {"60", 60},
                 {" 120 ", 120},       {"65535", 65535},
                 {"45", std::nullopt}, {"abc", std::nullopt},
                 {"", std::nullopt},   {"65600", std::nullopt},
                 {"-5", std::nullopt}, {"90.5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseGsmInterval(c.text), c.value) << c.text;
}

TEST(GprsRequests, EachLayoutByFamilyAndReplyLength) {
    EXPECT_EQ(RequestFrame(NetReadRequest(), LOGGER_DMP_V5, kSerial), wire::Frame(0x8E, kSerial));
    EXPECT_EQ(RequestFrame(NetReadRequest(), LOGGER_K931, kSerial), wire::Frame(0x8E, ""));
    ExpectWait(NetReadRequest(), 0x8F);

    // Each length is 20 frame bytes, one leading parameter byte and the three field widths: the
    // first row gives 20 + 1 + 32 + 5 + 32 = 90. The layout flag narrows the last field from 32 to
    // 28, and LOGGER_K931 narrows the address from 32 to 15.
    const struct {
        int family;
        bool layout85;
        int portWidth;
        const char* port;
        size_t ipWidth, apnWidth, length;
    } cases[] = {{LOGGER_K792, false, 5, "10001", 32, 32, 90}, {LOGGER_GAS, false, 4, "8080", 32, 32, 89},
                 {LOGGER_DMP_V5, true, 4, "8080", 32, 28, 85}, {LOGGER_K792, true, 5, "10001", 32, 28, 86},
                 {LOGGER_K931, false, 4, "8080", 15, 32, 72},  {LOGGER_K931, false, 5, "10001", 15, 32, 73}};
    for (const auto& c : cases) {
        const GprsSettings s = {"203.0.113.7", c.port, "cmnet", c.portWidth, c.family, c.layout85};
        const DialogRequest r = GprsWriteRequest(s);
        const Bytes params = Cat({{0x01},
                                  Text("203.0.113.7", c.ipWidth),
                                  Text(c.port, size_t(c.portWidth)),
                                  Text("cmnet", c.apnWidth)});
        const Bytes frame = Sent(r, c.family);
        EXPECT_EQ(frame, wire::Frame(0x8C, c.family == LOGGER_K931 ? "" : kSerial, params)) << c.family;
        EXPECT_EQ(frame.size(), c.length);
        ExpectWait(r.op, 0x8D);
    }
}

TEST(GprsRequests, APortWiderThanItsFieldIsRefusedNotCut) {
    // Cut to four characters, "10001" would become 1000, a different but valid port, and nobody
    // would notice.
    const DialogRequest r = GprsWriteRequest({"10.0.0.1", "10001", "apn", 4, LOGGER_K792, false});
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_TRUE(r.refused[0].contains("Remote Port")) << r.refused[0].toStdString();
    // The address has 28 characters: it would fit the 32 bytes of the other families, so the
    // refusal depends on the 15 bytes of this one.
    const DialogRequest ip =
        GprsWriteRequest({"2001:db8:85a3::8a2e:370:7334", "80", "", 4, LOGGER_K931, false});
    ASSERT_EQ(ip.refused.size(), 1u);
    EXPECT_TRUE(ip.refused[0].contains("Remote IP"));
}

TEST(GprsPrintRequests, EachGroupReadAndWrite) {
    // For LOGGER_K931 the serial is left out of groups 1 and 3 but kept in group 2; the writes
    // below follow the same split.
    const struct {
        int group;
        uint8_t code;
        bool serialForK931;
    } reads[] = {{1, 0x84, false}, {2, 0x88, true}, {3, 0x94, false}};
    for (const auto& r : reads) {
        const OperationRequest op = GprsPrintReadRequest(r.group);
        EXPECT_EQ(RequestFrame(op, LOGGER_GAS, kSerial), wire::Frame(r.code, kSerial));
        EXPECT_EQ(RequestFrame(op, LOGGER_K931, kSerial),
                  wire::Frame(r.code, r.serialForK931 ? kSerial : ""));
        ExpectWait(op, 0x85); // every printer read waits under the first group's code
    }

    const DialogRequest w1 = GprsPrintWrite_82("Head line", "Second line", "Foot", 0);
    EXPECT_EQ(
        Sent(w1, LOGGER_K931),
        wire::Frame(0x82, "",
                    Cat({{0x01, 0x00}, Text("Head line", 50), Text("Second line", 50), Text("Foot", 20)})));
    EXPECT_EQ(Sent(w1).size(), 142u);
    const DialogRequest w2 = GprsPrintWrite_86("Title");
    EXPECT_EQ(Sent(w2, LOGGER_K931), wire::Frame(0x86, kSerial, Cat({{0x01}, Text("Title", 50)})));
    EXPECT_EQ(Sent(w2).size(), 71u);
    const DialogRequest w3 = GprsPrintWrite_92("Server", "9100", "A4");
    EXPECT_EQ(Sent(w3), wire::Frame(0x92, kSerial,
                                    Cat({{0x01}, Text("Server", 50), Text("9100", 20), Text("A4", 20)})));
    EXPECT_EQ(Sent(w3).size(), 111u);
    // As with the reads, the three writes share one awaited reply, 0x83, whatever their own code.
    for (const DialogRequest* w : {&w1, &w2, &w3})
        ExpectWait(w->op, 0x83);

    // The second field of this group is 20 wide and gets 21 characters.
    const DialogRequest tooLong = GprsPrintWrite_92("s", std::string(21, 'x').c_str(), "");
    ASSERT_EQ(tooLong.refused.size(), 1u);
    EXPECT_TRUE(tooLong.refused[0].contains("Printer group 3, field 2"));
}

TEST(GprsPrintRequests, RepliesFillTheirGroupWithinTheReply) {
    // The first field is filled to its 50th byte with no closing zero, so "two" follows it
    // directly; reading has to stop at the width, or both texts would run together.
    Bytes reply =
        wire::Frame(0x85, kSerial, Cat({{0x01, 0x00}, Bytes(50, 'A'), Text("two", 50), Text("three", 20)}));
    GprsPrintFields f;
    f.group2 = "kept";
    TakeGprsPrintReply(reply.data(), int(reply.size()), 0x85, f);
    EXPECT_EQ(f.group1Check, 1);              // flag 0: the box ticked
    EXPECT_EQ(f.group1[0], QString(50, 'A')); // a full field is taken whole
    EXPECT_EQ(f.group1[1], "two");
    EXPECT_EQ(f.group1[2], "three");
    // A reply for the first group must leave the other groups' fields as they were.
    EXPECT_EQ(f.group2, "kept");

    // A reply that ends early: what lies beyond it reads as empty.
    Bytes shortReply = wire::Frame(0x95, kSerial, Cat({{0x01}, Text("first", 50)}));
    // Set beforehand so that an empty result proves the field was cleared, not merely skipped.
    f.group3[1] = "stale";
    // The second field would start at byte 66, exactly where the frame's closing bytes begin;
    // those must not be taken for text.
    TakeGprsPrintReply(shortReply.data(), int(shortReply.size()), 0x95, f);
    EXPECT_EQ(f.group3[0], "first");
    EXPECT_EQ(f.group3[1], "");
}

TEST(CalibrationRequests, ReadAndEveryChannelCountOfTheWrite) {
    EXPECT_EQ(RequestFrame(CaliReadRequest(), LOGGER_VR536, kSerial), wire::Frame(0x10, kSerial));
    ExpectWait(CaliReadRequest(), 0x11);
    // The count is held between 1 and 4: 0 is raised to 1 and 8 is lowered to 4.
    EXPECT_EQ(CaliChannelCount(0), 1);
    EXPECT_EQ(CaliChannelCount(3), 3);
    EXPECT_EQ(CaliChannelCount(8), 4);

    CaliTexts t;
    // Each point gets its own value, so a swapped channel, point or column shows in the bytes.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 5; ++k) {
            t.std[5 * c + k] = QString::number(c * 10 + k) + ".5";
            t.meter[5 * c + k] = QString::number(-(c * 10 + k)) + ".25";
        }
    t.std[0] = "25.37";
    t.meter[0] = "-0.05";
    t.meter[4] = ""; // an empty point is sent as 0
    for (int channels = 1; channels <= 4; ++channels) {
        const DialogRequest w = CaliWriteRequest(channels, 3, t);
        Bytes params = {0x01, uint8_t(channels), 3};
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < 5; ++k) {
                const int i = 5 * c + k;
                // Values go out in tenths. Channel index 1, point index 3 has "13.5", sent as 135,
                // and "-13.25", which is -132.5 and is sent as -133. Point 0 checks the rounding,
                // "25.37" to 254 and "-0.05" to -1.
                const int16_t std = i == 0 ? 254 : int16_t((c * 10 + k) * 10 + 5);
                const int16_t meter = i == 0 ? -1 : i == 4 ? 0 : int16_t(-((c * 10 + k) * 10 + 3));
                // The two values of a point lie side by side, each low byte first, so a channel
                // takes 5 x 2 x 2 = 20 bytes.
                for (int16_t v : {std, meter}) {
                    params.push_back(uint8_t(v));
                    params.push_back(uint8_t(uint16_t(v) >> 8));
                }
            }
        const Bytes frame = Sent(w);
        EXPECT_EQ(frame, wire::Frame(0x12, kSerial, params)) << channels;
        EXPECT_EQ(frame.size(), size_t(23 + 20 * channels));
        ExpectWait(w.op, 0x13);
    }
    // Byte 17 is the third parameter, as the parameters start at byte 15.
    EXPECT_EQ(Sent(CaliWriteRequest(1, 6, t))[17], 6); // "Undefined"

    // 3276.8 is 32768 tenths, one more than a signed 16-bit value can hold.
    t.std[1] = "3276.8";
    t.meter[1] = "ten";
    const DialogRequest refused = CaliWriteRequest(1, 3, t);
    // Every bad value is reported, not just the first, and in the order of sending.
    ASSERT_EQ(refused.refused.size(), 2u);
    EXPECT_TRUE(refused.refused[0].contains("Channel 1, point 2, STD"));
    EXPECT_TRUE(refused.refused[1].contains("\"ten\""));
}

TEST(Co2Requests, ReadWriteAndTheValueRead) {
    EXPECT_EQ(RequestFrame(Co2ReadRequest(), LOGGER_GAS, kSerial), wire::Frame(0x10, kSerial, {0x01}));
    ExpectWait(Co2ReadRequest(), 0x11);
    // The value 400 is 0x0190, low byte first at parameters 16 and 17. That is bytes 31 and 32 of
    // the frame, the same place the reply is read from below.
    Bytes params(15, 0);
    params[0] = 0x01;
    params.insert(params.end(), {0x01, 0x90, 0x01, 0x00});
    const DialogRequest w = Co2WriteRequest("400");
    EXPECT_EQ(Sent(w, LOGGER_GAS), wire::Frame(0x12, kSerial, params));
    EXPECT_EQ(Sent(w).size(), 39u);
    ExpectWait(w.op, 0x13);
    // 70000 exceeds 16 bits; the others are negative, not a number, empty or a fraction.
    for (const char* bad : {"70000", "-1", "abc", "", "4.5"})
        EXPECT_EQ(Co2WriteRequest(bad).refused.size(), 1u) << bad;

    Bytes reply(38, 0);
    reply[15] = 1;
    reply[31] = 0xE8;
    reply[32] = 0x03;
    EXPECT_EQ(Co2ReadValue(reply.data(), 38), 1000);
    EXPECT_EQ(Co2ReadValue(reply.data(), 37), std::nullopt); // the value reaches into the check byte
    // Byte 15 must be set for the value to count, even when the length is right.
    reply[15] = 0;
    EXPECT_EQ(Co2ReadValue(reply.data(), 38), std::nullopt);
}

TEST(VaRequests, UnitsAndScaledRangesByteForByte) {
    VaInputTexts in[VA_INPUTS];
    const char* units[4] = {"V", "kPa", "", "mA"};
    for (int i = 0; i < VA_INPUTS; ++i) {
        in[i] = {i, i + 1, "0", "10", "-5.5", "70", units[i], QString::number(i + 1)};
    }
    // A missing selection goes out as 0xFF, not as input type 0, which is a real choice.
    in[1].inputType = -1; // no selection
    in[2].measureHigh = "0.5";
    VaWritten written;
    const DialogRequest w = VaWriteRequest(in, written);
    // The four units come first as one block of three bytes each, zero-filled; the inputs' 12-byte
    // records follow.
    Bytes params = Cat({{0x01}, {'V', 0, 0}, {'k', 'P', 'a'}, {0, 0, 0}, {'m', 'A', 0}});
    for (int i = 0; i < VA_INPUTS; ++i) {
        const uint16_t high = i == 2 ? 500 : 10000;
        // Ranges are sent in thousandths. The first three take 16 bits each, but the display high
        // takes 32: 70 becomes 70000, or 0x00011170, which would not fit in 16.
        params.insert(params.end(), {uint8_t(i == 1 ? 0xFF : i), uint8_t(i + 1), 0, 0, uint8_t(high),
                                     uint8_t(high >> 8), 0x84, 0xEA /* -5500 */, 0x70, 0x11, 0x01, 0x00});
    }
    const Bytes frame = Sent(w, LOGGER_K468VA);
    EXPECT_EQ(frame, wire::Frame(0xA4, kSerial, params));
    EXPECT_EQ(frame.size(), 81u);
    ExpectWait(w.op, 0xA5);
    // The values handed back are in the units typed, not in thousandths.
    EXPECT_DOUBLE_EQ(written.measureHigh[2], 0.5);
    EXPECT_DOUBLE_EQ(written.displayHigh[0], 70);
    EXPECT_EQ(written.inputType[1], 0xFF);
    EXPECT_EQ(written.unit[1], "kPa");

    // Four characters for a three-byte unit field.
    in[0].unit = "kPa1";
    in[1].displayLow = "40"; // 40000 thousandths do not fit 16 bits
    in[2].measureLow = "x";
    const DialogRequest refused = VaWriteRequest(in, written);
    ASSERT_EQ(refused.refused.size(), 3u);
    EXPECT_TRUE(refused.refused[0].contains("1 input, unit symbol"));
    EXPECT_TRUE(refused.refused[1].contains("2 input, display value low"));
    EXPECT_TRUE(refused.refused[2].contains("3 input, measuring range low"));
}

} // namespace
