/*
 * Checks how logger frames are built, verified, matched to requests and printed for diagnostics,
 * with no port or window involved. Requests go through BuildLoggerFrame into a local buffer and
 * are compared as hex text, while hand-made replies go to the checksum and matching functions. The
 * receive check is also run on the global gInfo buffer, which the test overwrites and leaves
 * changed. The later tests pair replies with requests, first by code alone, then by family and
 * length, and last against a memory of requests that have already ended.
 */
#include "link/FrameCodec.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

std::string Hex(const uint8_t* b, int n) {
    std::string s;
    // Room for a space, two hex digits and the terminating null. The first byte goes without the
    // space, so the text compares directly with the tables below.
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", b[i]);
        s += buf;
    }
    return s;
}

// A frame is four lead bytes, ten serial bytes, the code, the parameters, one check byte and the
// tail 29 7d 7e 04. The check is the XOR of serial, code and parameters: the serial QS00000001
// folds to 03, so code 53 gives 50, and with a zeroed serial the check equals the code itself. The
// K792 real-time row departs from this with 5d where the XOR would be 64.
TEST(FrameCodec, RequestFramesAreByteExact) {
    const auto clock = ClockBcd(2025, 12, 31, 23, 59, 58);
    // The time request has a leading 01 before the seven clock bytes, which makes eight parameters
    // and a frame of 28 bytes.
    std::vector<uint8_t> setTime = {0x01};
    setTime.insert(setTime.end(), clock.begin(), clock.end());
    struct Case {
        const char* what;
        LoggerRequest request;
        int family;
        const char* serial;
        const char* bytes;
    } cases[] = {
        {"identify",
         {CMD_IDENTIFY, SerialRule::Zero, {}},
         LOGGER_GAS,
         "QS00000001",
         "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 51 51 29 7d 7e 04"},
        {"property read",
         {CMD_READ_CONFIG, SerialRule::ZeroForK931, {}},
         LOGGER_GAS,
         "QS00000001",
         "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 53 50 29 7d 7e 04"},
        {"K931 property read",
         {CMD_READ_CONFIG, SerialRule::ZeroForK931, {}},
         LOGGER_K931,
         "QS00000001",
         "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 53 53 29 7d 7e 04"},
        {"time set",
         {CMD_SET_TIME, SerialRule::Device, setTime},
         LOGGER_K931,
         "QS00000001",
         "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 5b 01 58 59 23 31 12 20 25 5d 29 7d 7e 04"},
        {"K792 real-time",
         {CMD_REALTIME, SerialRule::Device, {}},
         LOGGER_K792,
         "QS00000001",
         "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 67 5d 29 7d 7e 04"},
        {"K931 real-time",
         {CMD_REALTIME, SerialRule::ZeroForK931UnlessVR407AT, {}},
         LOGGER_K931,
         "QS00000001",
         "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 67 67 29 7d 7e 04"},
        {"VR407AT real-time",
         {CMD_REALTIME, SerialRule::ZeroForK931UnlessVR407AT, {}},
         LOGGER_K931,
         "VR407AT001",
         "01 16 7b 28 56 52 34 30 37 41 54 30 30 31 67 74 29 7d 7e 04"},
        {"K931 next package",
         {CMD_NEXT_PACKAGE, SerialRule::ZeroForK931UnlessVR407AT, {0x01}},
         LOGGER_K931,
         "QS00000001",
         "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 5d 01 5c 29 7d 7e 04"},
        {"VR407AT next package",
         {CMD_NEXT_PACKAGE, SerialRule::ZeroForK931UnlessVR407AT, {0x01}},
         LOGGER_K931,
         "VR407AT001",
         "01 16 7b 28 56 52 34 30 37 41 54 30 30 31 5d 01 4f 29 7d 7e 04"},
        {"VR407AT work mode",
         {CMD_WORK_MODE, SerialRule::ZeroForK931, {0x01}},
         LOGGER_K931,
         "VR407AT001",
         "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 57 01 56 29 7d 7e 04"},
    };
    for (const Case& c : cases) {
        uint8_t out[FRAME_BUFFER_SIZE] = {};
        // The returned length, not the buffer size, bounds the comparison, so a frame that is too
        // long or too short shows up in the text.
        int n = BuildLoggerFrame(c.request, c.family, c.serial, out);
        EXPECT_EQ(Hex(out, n), c.bytes) << c.what;
    }
}

// For QS00000001 the XOR would give 64 and for ABCDEFGHIJ 6c, yet the check must stay 5D. This
// tells a fixed byte from one that merely happens to fit one serial.
TEST(FrameCodec, K792RealtimeCheckWhateverTheSerial) {
    for (const char* serial : {"QS00000001", "ABCDEFGHIJ", ""}) {
        uint8_t out[32] = {};
        int n = BuildLoggerFrame({CMD_REALTIME, SerialRule::Device, {}}, LOGGER_K792, serial, out);
        // The check stands just before the four tail bytes, so it is at n - 5: index 15 in a frame
        // of 20.
        EXPECT_EQ(out[n - 5], 0x5D) << serial;
    }
}

// The builder returns the length the frame needs, whether or not it fits: 493 parameters and 20
// fixed bytes make 513. It writes the whole frame or nothing, so a caller has to compare the
// result with its buffer before using the bytes.
TEST(FrameCodec, LongFramesAndSmallBuffers) {
    LoggerRequest big{CMD_NET_WRITE, SerialRule::Device, std::vector<uint8_t>(493, 0xAB)};
    std::vector<uint8_t> out(FRAME_BUFFER_SIZE, 0xEE);
    EXPECT_EQ(BuildLoggerFrame(big, LOGGER_GAS, "QS00000001", out), 513);
    // The tail fills the last four places, 509 to 512.
    EXPECT_EQ(Hex(out.data() + 509, 4), "29 7d 7e 04");
    EXPECT_EQ(out[513], 0xEE); // nothing written past the frame
    uint8_t small[30];
    // The fill differs from 01, the first byte of a frame, so even a write that stopped early
    // would be noticed.
    std::memset(small, 0x11, sizeof small);
    EXPECT_EQ(BuildLoggerFrame(big, LOGGER_GAS, "QS00000001", small), 513);
    EXPECT_EQ(small[0], 0x11); // too small: untouched
}

// The check byte counts for replies of up to 200 bytes. From 201 bytes on a wrong one is accepted,
// and anything shorter than the 20 bytes of an empty frame is refused. The cases sit on both sides
// of these limits.
TEST(FrameCodec, ReplyCheck) {
    auto reply = [](int n, bool goodCheck) {
        std::vector<uint8_t> f(size_t(n), 0x33);
        // Twenty bytes are fixed, so n - 20 parameters give a frame of exactly n. A value of n
        // below 20 would turn into a huge size here.
        LoggerRequest r{0x54, SerialRule::Device, std::vector<uint8_t>(size_t(n - 20), 0x42)};
        BuildLoggerFrame(r, LOGGER_GAS, "QS00000001", f);
        // One flipped bit in the check leaves the rest of the frame correct, so a refusal can come
        // from the check alone.
        if (!goodCheck) f[size_t(n - 5)] ^= 0x01;
        return f;
    };
    struct Case {
        int n;
        bool goodCheck;
        bool valid;
    } cases[] = {{20, true, true},   {20, false, false}, {200, true, true},  {200, false, false},
                 {201, false, true}, {250, false, true}, {1452, false, true}};
    for (const Case& c : cases) {
        auto f = reply(c.n, c.goodCheck);
        EXPECT_EQ(IsReplyChecksumValid(f.data(), c.n), c.valid) << c.n << " " << c.goodCheck;
    }
    auto twenty = reply(20, true);
    EXPECT_FALSE(IsReplyChecksumValid(twenty.data(), 19));
    // The same check on the shared receive buffer.
    std::memcpy(gInfo.m_rxFrame, twenty.data(), 20);
    // The overload without arguments takes its bytes and its length from gInfo, so both have to be
    // set before the call.
    gInfo.m_rxLen = 20;
    EXPECT_TRUE(IsReplyChecksumValid());
    gInfo.m_rxLen = 19;
    EXPECT_FALSE(IsReplyChecksumValid());
    gInfo.m_rxLen = 5000; // a count beyond the buffer is cut to it
    EXPECT_TRUE(IsReplyChecksumValid());
}

// The order is seconds, minutes, hours, day, month, century, year, with the decimal digits kept as
// hex digits: 58 becomes 0x58 and 2025 becomes 20 25. The second date has single digits, which
// need a leading zero.
TEST(FrameCodec, ClockBcd) {
    auto b = ClockBcd(2025, 12, 31, 23, 59, 58);
    EXPECT_EQ(Hex(b.data(), 7), "58 59 23 31 12 20 25");
    b = ClockBcd(2001, 1, 2, 3, 4, 5);
    EXPECT_EQ(Hex(b.data(), 7), "05 04 03 02 01 20 01");
}

// The family decides which reply code carries its record stream, and 0 stands for none. Collecting
// means that the awaited code is that family's stream code, so 'X' does not count for K792. An
// awaited code of 0 must not match a family without a stream.
TEST(FrameCodec, StreamCollection) {
    for (int f : {7, 19, 20, 21, 24, 25, 32})
        EXPECT_EQ(StreamReplyCode(f), '^') << f;
    for (int f : {2, 3, 4, 5, 6, 16, 18})
        EXPECT_EQ(StreamReplyCode(f), 'X') << f;
    for (int f : {0, 1, 9, 12, 13, 17, 23})
        EXPECT_EQ(StreamReplyCode(f), 0) << f;
    EXPECT_TRUE(IsStreamCollecting(LOGGER_K792, '^'));
    EXPECT_FALSE(IsStreamCollecting(LOGGER_K792, 'X'));
    EXPECT_FALSE(IsStreamCollecting(LOGGER_VR536, 0));
}

// The first 15 bytes, up to and including the code, stay readable, while the parameters of a
// network write appear as **. A property read holds nothing to hide and is printed whole.
TEST(FrameCodec, DiagnosticTextMasksNetworkSettings) {
    uint8_t f[FRAME_BUFFER_SIZE];
    int n = BuildLoggerFrame({CMD_NET_WRITE, SerialRule::Device, {0x00, 'k', 'e', 'y'}}, LOGGER_GAS,
                             "QS00000001", f);
    QString masked = MaskedFrameHexText(f, n);
    EXPECT_TRUE(masked.startsWith("01 16 7b 28 51 53 30 30 30 30 30 30 30 31 8c ** "))
        << masked.toStdString();
    // The check of this frame is f8 and no header byte is 6b, so finding 6b could only mean that
    // the parameter leaked.
    EXPECT_FALSE(masked.contains("6b")); // 'k'
    n = BuildLoggerFrame({CMD_READ_CONFIG, SerialRule::Device, {}}, LOGGER_GAS, "QS00000001", f);
    // This text ends with a space after the last byte, unlike that of Hex above.
    EXPECT_EQ(MaskedFrameHexText(f, n), "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 53 50 29 7d 7e 04 ");
}

} // namespace

namespace {

// Which reply answers which request, as the request table pairs them.
TEST(FrameCodec, RepliesAnswerTheirRequestsOnly) {
    // One request may have several valid replies, such as the three for CMD_DOWNLOAD, and one
    // reply may serve several requests: 'Z' answers both downloads and the log delete.
    const std::pair<uint8_t, uint8_t> answers[] = {
        {CMD_IDENTIFY, 'R'},           {CMD_READ_CONFIG, 'T'},    {CMD_WRITE_CONFIG, 'V'},
        {CMD_DOWNLOAD, 'X'},           {CMD_DOWNLOAD, 'Z'},       {CMD_DOWNLOAD, '^'},
        {CMD_DOWNLOAD_PAGED, 'Z'},     {CMD_DOWNLOAD_PAGED, 's'}, {CMD_SET_TIME, '\\'},
        {CMD_NEXT_PACKAGE, '^'},       {CMD_READ_INTERVAL, '`'},  {CMD_DELETE_LOGS, 's'},
        {CMD_DELETE_LOGS, 'Z'},        {CMD_CHSETUP_READ, 0x6A},  {CMD_GPRS_PRINT_WRITE_3, 0x83},
        {CMD_GPRS_PRINT_READ_2, 0x85}, {CMD_NET_WRITE, 0x8D},     {CMD_NET_WRITE, 0x8F},
        {CMD_WIFI_SCAN, 0x97},         {CMD_FACTORY_RESET, 0x9A}, {CMD_CALI_WRITE, 0x13},
    };
    // The casts to int print the codes as numbers, since a uint8_t would go to the stream as a
    // character.
    for (auto [request, reply] : answers)
        EXPECT_TRUE(ReplyAnswersRequest(request, reply)) << std::hex << int(request) << " " << int(reply);
    // Every reply here is valid for some other request in the table above, so these pairs fail on
    // the pairing and not because the code is unknown.
    const std::pair<uint8_t, uint8_t> others[] = {
        {CMD_WRITE_CONFIG, 'T'}, {CMD_SET_TIME, 'T'},  {CMD_READ_CONFIG, 'V'},
        {CMD_WORK_MODE, 'T'},    {CMD_NET_READ, 0x8D}, {CMD_DELETE_LOGS, 'X'},
    };
    for (auto [request, reply] : others)
        EXPECT_FALSE(ReplyAnswersRequest(request, reply)) << std::hex << int(request) << " " << int(reply);
}

} // namespace

namespace {

// Fills in the code and the parameters and leaves lead, serial, check and tail at zero. Such a
// frame could not be sent, but the matching functions must manage with the code, the parameters
// and the length.
std::vector<uint8_t> RequestFrame(uint8_t code, const std::vector<uint8_t>& params) {
    std::vector<uint8_t> f(size_t(FrameLength(int(params.size()))));
    f[FRAME_CODE_OFFSET] = code;
    std::copy(params.begin(), params.end(), f.begin() + FRAME_PARAM_OFFSET);
    return f;
}

// By the family's replies: a '\' by its length and what the family reads
// it as, a '^' after the manual delete only where the family keeps manual
// records; other codes as the code rule.
TEST(FrameCodec, TheFamilysRepliesTellWhichRequestAReplyAnswers) {
    const auto manual = RequestFrame(CMD_MANUAL_LOGS, {});
    const auto clock = RequestFrame(CMD_SET_TIME, {1, 0x09, 0x05, 0x08, 0x07, 0x01, 0x20, 0x25});
    // This has the same code as the manual request above and differs by its three parameters. On
    // K617 it counts as a download, while the one without parameters gets no answer there.
    const auto download57 = RequestFrame(CMD_MANUAL_LOGS, {1, 1, 0});
    const auto download = RequestFrame(CMD_DOWNLOAD, {});
    const auto manualDelete = RequestFrame(CMD_DELETE_MANUAL, {});
    const auto interval = RequestFrame(CMD_SET_INTERVAL, {1, 5, 0, 0, 0});
    struct Case {
        const char* what;
        int family;
        std::vector<uint8_t> request;
        uint8_t reply;
        // Length of the whole reply. For VR536 a '\' of 21 bytes, one parameter, acknowledges the
        // clock, and 26 or 56 bytes carry manual records. K617 uses 21 bytes for the clock and
        // also for a download without logs.
        int n;
        bool answers;
    } cases[] = {
        {"VR536 manual records", LOGGER_VR536, manual, '\\', 26, true},
        {"VR536 manual records, some", LOGGER_VR536, manual, '\\', 56, true},
        {"VR536 clock acknowledgement", LOGGER_VR536, manual, '\\', 21, false},
        {"VR536 clock", LOGGER_VR536, clock, '\\', 21, true},
        {"VR536 manual records, clock waits", LOGGER_VR536, clock, '\\', 26, false},
        {"VR295 reads '\\' as the clock only", LOGGER_VR295, manual, '\\', 26, false},
        {"VR6291 as well", LOGGER_VR6291, manual, '\\', 26, false},
        {"K247 as well", LOGGER_K247, manual, '\\', 26, false},
        {"K792 as well", LOGGER_K792, manual, '\\', 26, false},
        {"VR536-B keeps no manual records", LOGGER_VR536_B, manual, '\\', 26, false},
        {"VR295 clock", LOGGER_VR295, clock, '\\', 21, true},
        {"VR295 clock, any length", LOGGER_VR295, clock, '\\', 26, true},
        {"GAS manual records", LOGGER_GAS, manual, '\\', 26, true},
        {"K375 manual records", LOGGER_K375, manual, '\\', 26, true},
        {"K617 package", LOGGER_K617, download, '\\', 60, true},
        {"K617 no logs", LOGGER_K617, download, '\\', 21, true},
        {"K617 download of code 57", LOGGER_K617, download57, '\\', 60, true},
        {"K617 clock", LOGGER_K617, clock, '\\', 21, true},
        {"K617 package, clock waits", LOGGER_K617, clock, '\\', 60, false},
        {"K617 keeps no manual records", LOGGER_K617, manual, '\\', 26, false},
        {"VR536 manual delete", LOGGER_VR536, manualDelete, '^', 21, true},
        {"DMP_V5 manual delete", LOGGER_DMP_V5, manualDelete, '^', 21, true},
        {"VR295 reads '^' as the interval set", LOGGER_VR295, manualDelete, '^', 21, false},
        {"VR295 interval set", LOGGER_VR295, interval, '^', 21, true},
        {"property read", LOGGER_VR295, RequestFrame(CMD_READ_CONFIG, {}), 'T', 76, true},
        {"property read, interval reply", LOGGER_VR295, RequestFrame(CMD_READ_CONFIG, {}), 0x60, 25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplyAnswersRequest(c.family, c.request.data(), int(c.request.size()), c.reply, c.n),
                  c.answers)
            << c.what;
}

// Ended stores a request that is no longer waited for, and Answered tells whether a reply would
// belong to a stored one. Forget takes a request out when it is sent again, because its reply is
// then wanted.
TEST(FrameCodec, AnswersToEndedRequestsComeLateUntilTheRequestIsSentAgain) {
    const auto read = RequestFrame(CMD_READ_CONFIG, {});
    const auto interval = RequestFrame(CMD_READ_INTERVAL, {});
    const auto start = RequestFrame(CMD_WORK_MODE, {1});
    EndedRequests ended;
    EXPECT_FALSE(ended.Answered(LOGGER_VR295, 'T', 76));
    ended.Ended(read.data(), int(read.size()));
    ended.Ended(interval.data(), int(interval.size()));
    EXPECT_TRUE(ended.Answered(LOGGER_VR295, 'T', 76));
    EXPECT_TRUE(ended.Answered(LOGGER_VR295, 0x60, 25));
    EXPECT_FALSE(ended.Answered(LOGGER_VR295, 'V', 21));
    // Just the property read is taken out, and the interval read beside it must stay.
    ended.Forget(read.data(), int(read.size()));
    EXPECT_FALSE(ended.Answered(LOGGER_VR295, 'T', 76));
    EXPECT_TRUE(ended.Answered(LOGGER_VR295, 0x60, 25));
    // Another working mode is another request.
    ended.Ended(start.data(), int(start.size()));
    // The code is that of the stored start request but the mode is 3 instead of 1. Forget
    // therefore has to compare parameters too, or the late 'X' of the start would pass as a fresh
    // answer.
    const auto stop = RequestFrame(CMD_WORK_MODE, {3});
    ended.Forget(stop.data(), int(stop.size()));
    EXPECT_TRUE(ended.Answered(LOGGER_K792, 'X', 21));
    // The oldest are forgotten first.
    for (uint8_t code = 0x80; code < 0x90; code += 2) {
        const auto r = RequestFrame(code, {1});
        ended.Ended(r.data(), int(r.size()));
    }
    EXPECT_FALSE(ended.Answered(LOGGER_VR295, 0x60, 25));
    EXPECT_TRUE(ended.Answered(LOGGER_K792, 0x8F, 21));
    ended.Clear();
    EXPECT_FALSE(ended.Answered(LOGGER_K792, 0x8F, 21));
}

} // namespace
