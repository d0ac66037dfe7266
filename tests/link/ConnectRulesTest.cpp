// Identification, the device table, the baud-rate order, the end of a
// download stream, the reply dispatch by family and the connection texts.
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "link/BaudFallback.h"
#include "link/ConnectTexts.h"
#include "link/DeviceTable.h"
#include "link/DownloadEnd.h"
#include "link/FamilyDispatch.h"
#include "link/FrameCodec.h"

#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

namespace {

// A reply frame of n bytes with code, serial and the given bytes from 15.
std::vector<uint8_t> Reply(int n, uint8_t code, std::vector<uint8_t> params,
                           const char* serial = "QS00000001") {
    // The frame starts zeroed, so any byte that is not given stays 0. With n = 22 the parameters
    // take bytes 15 and 16, the check byte 17 and the tail 18 to 21.
    std::vector<uint8_t> f(size_t(n), 0);
    std::copy(FRAME_HEAD, FRAME_HEAD + 4, f.begin());
    // The serial has ten places, bytes 4 to 13. A longer one is cut there, a shorter one leaves
    // zeros, and no terminator is stored.
    for (int i = 0; i < 10 && serial[i]; ++i)
        f[size_t(4 + i)] = uint8_t(serial[i]);
    f[14] = code;
    // Nothing limits this copy, so a caller may pass at most n - 20 bytes. More would be
    // overwritten by the check byte and tail, or run past the vector.
    std::copy(params.begin(), params.end(), f.begin() + 15);
    // The check byte goes in after head, serial, code and parameters are in place. A test that
    // changes one of those bytes later has to compute it again.
    f[size_t(n - 5)] = FrameCheckByte(f.data(), n);
    std::copy(FRAME_TAIL, FRAME_TAIL + 4, f.end() - 4);
    return f;
}

// Fills the whole arrays, so that an entry the device table leaves alone is still seen as 9 or 5.
// The count of 5 is expected by no row of the table test, so a count that was never set shows up
// too.
ChannelSet Previous() {
    ChannelSet c;
    c.count = 5;
    std::fill(std::begin(c.kinds), std::end(c.kinds), uint8_t(9));
    std::fill(std::begin(c.decimals), std::end(c.decimals), 5);
    return c;
}

// One lookup with its expected result. Eight entries are compared whatever the count is, because
// the table may write a kind past the last channel: code 1 at length 22 has one channel but sets
// kinds 0 and 1.
struct TableCase {
    int code;
    int length;
    IdentifyOptions options;
    const char* serial;
    int family;
    uint32_t count;
    std::vector<int> kinds;    // the first eight
    std::vector<int> decimals; // the first eight
};

// The same code can mean different loggers, and the reply length decides between them: code 1
// gives family 1 at 22 bytes, 7 at 23, 5 at 47 and 2 at 51.
TEST(DeviceTable, RowsGiveChannelsKindsDecimalsAndFamily) {
    const IdentifyOptions none;
    // For code 6 this option adds a kind 7 after each pair of 0 and 1, which makes six channels
    // instead of four.
    IdentifyOptions dew;
    dew.showDewPoint = true;
    // For code 57 this option leaves the two channels 0 and 1. Without it there are four, with
    // kinds 4 and 9 in front.
    IdentifyOptions c39;
    c39.controls39 = 1;
    // The index matters for code 69, where the count stays 4 but the kinds written differ: index 1
    // sets the first entry, 3 the first two, and 6 or 0 all four.
    auto k792 = [](int index) {
        IdentifyOptions o;
        o.k792DeviceIndex = index;
        return o;
    };
    // Code 54 is the one that brings its own serials, since there the serial selects both family
    // and channels: "AB-K617-01" gives family 7 with one channel, "K61-7" family 12 with four.
    const char* sn = "QS00000001";
    // Kinds 9 and decimals 5 are the previous logger's.
    const TableCase cases[] = {
        {56, 22, none, sn, 19, 3, {9, 0, 1, 9, 9, 9, 9, 9}, {0, 1, 1, 5, 5, 5, 5, 5}},
        {1, 22, none, sn, 1, 1, {0, 1, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        {1, 23, none, sn, 7, 3, {0, 1, 7, 9, 9, 9, 9, 9}, {1, 1, 1, 5, 5, 5, 5, 5}},
        {1, 47, none, sn, 5, 3, {0, 1, 7, 9, 9, 9, 9, 9}, {1, 1, 1, 5, 5, 5, 5, 5}},
        {1, 51, none, sn, 2, 1, {0, 1, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        {2, 22, none, sn, 1, 2, {0, 0, 9, 9, 9, 9, 9, 9}, {1, 1, 5, 5, 5, 5, 5, 5}},
        {2, 51, none, sn, 2, 1, {0, 9, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        {6, 22, dew, sn, 1, 6, {0, 1, 7, 0, 1, 7, 9, 9}, {1, 1, 1, 1, 1, 1, 5, 5}},
        {6, 22, none, sn, 1, 4, {0, 1, 0, 1, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {8, 23, none, sn, 7, 3, {3, 0, 1, 9, 9, 9, 9, 9}, {1, 1, 1, 5, 5, 5, 5, 5}},
        {13, 47, none, sn, 5, 3, {0, 1, 7, 9, 9, 9, 9, 9}, {1, 1, 1, 5, 5, 5, 5, 5}},
        {21, 22, none, sn, 21, 3, {17, 18, 19, 9, 9, 9, 9, 9}, {1, 1, 0, 5, 5, 5, 5, 5}},
        {22, 22, none, sn, 18, 1, {4, 1, 9, 9, 9, 9, 9, 9}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {40, 22, none, sn, 10, 4, {0, 0, 0, 10, 9, 9, 9, 9}, {2, 2, 2, 2, 5, 5, 5, 5}},
        {50, 22, none, sn, 17, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {54, 22, none, "AB-K617-01", 7, 1, {11, 9, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        {54, 22, none, "K61-7", 12, 4, {8, 8, 8, 8, 9, 9, 9, 9}, {3, 3, 3, 3, 5, 5, 5, 5}},
        {57, 22, c39, sn, 19, 2, {0, 1, 9, 9, 9, 9, 9, 9}, {1, 1, 5, 5, 5, 5, 5, 5}},
        {57, 22, none, sn, 19, 4, {4, 9, 0, 1, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {66, 22, none, sn, 19, 3, {66, 0, 1, 9, 9, 9, 9, 9}, {3, 1, 1, 5, 5, 5, 5, 5}},
        {66, 23, none, sn, 7, 3, {0, 0, 0, 9, 9, 9, 9, 9}, {1, 1, 1, 5, 5, 5, 5, 5}},
        {69, 23, k792(1), sn, 7, 4, {0, 9, 9, 9, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {69, 23, k792(3), sn, 7, 4, {0, 0, 9, 9, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {69, 23, k792(6), sn, 7, 4, {0, 1, 0, 1, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {69, 23, k792(0), sn, 7, 4, {0, 1, 0, 1, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {71, 22, none, sn, 19, 3, {15, 0, 1, 9, 9, 9, 9, 9}, {3, 1, 1, 5, 5, 5, 5, 5}},
        {75, 23, none, sn, 7, 2, {0, 0, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        {97, 23, none, sn, 7, 8, {0, 1, 0, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {98, 22, none, sn, 24, 4, {0, 1, 0, 1, 9, 9, 9, 9}, {1, 1, 1, 1, 5, 5, 5, 5}},
        {129, 22, none, sn, 19, 4, {13, 13, 0, 1, 9, 9, 9, 9}, {0, 0, 1, 1, 5, 5, 5, 5}},
        {133, 22, none, sn, 20, 2, {0, 1, 9, 9, 9, 9, 9, 9}, {1, 1, 5, 5, 5, 5, 5, 5}},
        {138, 22, none, sn, 20, 1, {11, 1, 9, 9, 9, 9, 9, 9}, {1, 5, 5, 5, 5, 5, 5, 5}},
        // Codes outside the table: one temperature channel, the length's family.
        {200, 23, none, sn, 7, 1, {0, 1, 9, 9, 9, 9, 9, 9}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {0, 47, none, sn, 5, 1, {0, 1, 9, 9, 9, 9, 9, 9}, {5, 5, 5, 5, 5, 5, 5, 5}},
    };
    for (const TableCase& c : cases) {
        // Each row needs a fresh set, because ApplyDeviceTable changes it in place and a kind left
        // by one row would pass for the next row's leftover.
        ChannelSet set = Previous();
        const int family = ApplyDeviceTable(uint16_t(c.code), c.length, c.serial, c.options, set);
        SCOPED_TRACE(testing::Message() << "code " << c.code << " length " << c.length);
        EXPECT_EQ(family, c.family);
        EXPECT_EQ(set.count, c.count);
        // The kinds are bytes. Copied into ints they compare with the row's list and print as
        // numbers, not characters, when a check fails.
        EXPECT_EQ(std::vector<int>(set.kinds, set.kinds + 8), c.kinds);
        EXPECT_EQ(std::vector<int>(set.decimals, set.decimals + 8), c.decimals);
    }
}

// Each reply is well formed except for the one thing under test, so the outcome can have no other
// cause. The outcomes that stop early must also leave the previous channels as they were.
TEST(DeviceTable, IdentifyOutcomes) {
    const ChannelSet prev = Previous();
    const IdentifyOptions none;
    auto identify = [&](const std::vector<uint8_t>& f) {
        return IdentifyLogger(f.data(), int(f.size()), prev, none);
    };

    // The frame itself is a good one of 22 bytes. The call below goes past the lambda to claim
    // only 19 of them, so the length alone is what fails.
    auto shortBlock = Reply(22, 'R', {1, 56});
    EXPECT_EQ(IdentifyLogger(shortBlock.data(), 19, prev, none).outcome, IdentifyOutcome::TooShort);

    auto bad = Reply(22, 'R', {1, 56});
    // Byte 17 is the check byte of a 22-byte frame (22 - 5). Flipping one bit of it makes a sure
    // mismatch while the contents stay intact.
    bad[17] ^= 0x40;
    EXPECT_EQ(identify(bad).outcome, IdentifyOutcome::BadCheck);

    // The check byte is right here, so the length of 30 is what is refused. The serial is still
    // handed back, which lets a caller name the logger it could not identify.
    const IdentifyResult wrong = identify(Reply(30, 'R', {1, 56}, "WL-0000007"));
    EXPECT_EQ(wrong.outcome, IdentifyOutcome::WrongLength);
    EXPECT_EQ(std::string(wrong.serial, 10), "WL-0000007");

    const IdentifyResult notR = identify(Reply(23, 'T', {1, 1}));
    EXPECT_EQ(notR.outcome, IdentifyOutcome::NotIdentify);
    EXPECT_EQ(notR.channels, prev);

    // The first parameter, byte 15, is 0 for a refusal and 1 for a good answer. The family is
    // still set from the 47 bytes, but the channels stay the previous ones.
    const IdentifyResult refused = identify(Reply(47, 'R', {0, 1}));
    EXPECT_EQ(refused.outcome, IdentifyOutcome::Refused);
    EXPECT_EQ(refused.family, LOGGER_K247);
    EXPECT_EQ(refused.channels, prev);

    // A 51-byte reply carries the alarm limits of the first two channels.
    std::vector<uint8_t> params(28, 0);
    // Byte 15 accepts and byte 16 is the device code. Code 2 at 51 bytes is family 2 with one
    // channel, as in the table test.
    params[0] = 1;
    params[1] = 2;
    params[27] = 40; // byte 42: CH1 high
    // The 28 parameters end at byte 42, so the other three limits are written straight into the
    // frame.
    auto vr295 = Reply(51, 'R', params);
    // From 200 up, 256 is taken off: 0xF6 is 246 and gives -10, 0xCE is 206 and gives -50. 0xC7 is
    // 199 and stays.
    vr295[43] = 0xF6; // CH1 low -10
    vr295[44] = 0xC7; // CH2 high 199: a limit byte reads as a negative value only from 200 up
    vr295[45] = 0xCE; // CH2 low -50
    // Bytes 43 to 45 changed after Reply had set the check byte, at 51 - 5 = 46. Without this line
    // the outcome would be BadCheck.
    vr295[46] = FrameCheckByte(vr295.data(), 51);
    const IdentifyResult ok = identify(vr295);
    ASSERT_EQ(ok.outcome, IdentifyOutcome::Identified);
    EXPECT_EQ(ok.family, LOGGER_VR295);
    EXPECT_EQ(ok.deviceType, 2);
    EXPECT_EQ(ok.channels.count, 1u);
    ASSERT_TRUE(ok.hasLimits);
    // The order is high then low, channel by channel. Both pairs are read although this logger has
    // one channel.
    EXPECT_EQ(std::vector<int>(ok.limits, ok.limits + 4), std::vector<int>({40, -10, 199, -50}));
    EXPECT_EQ(std::string(ok.serial, 10), "QS00000001");
    EXPECT_FALSE(identify(Reply(22, 'R', {1, 56})).hasLimits);
}

// The order of trying and the index of a rate's flag are separate things: 57600 is tried last but
// has flag 1, and 9600 is tried fourth but has flag 4.
TEST(BaudFallback, RatesTriedInOrderWithFlagsKeptPerRate) {
    uint8_t tried[BAUD_RATE_COUNT] = {};
    MarkBaudTried(tried, 4800); // a rate without a flag
    EXPECT_EQ(std::vector<int>(tried, tried + 5), std::vector<int>(5, 0));
    std::vector<int> order;
    // Each rate has to be marked before the loop asks for the next, or the same one would be
    // offered again. A result of 0 means that none is left and ends the loop.
    for (int rate = FIRST_BAUD_RATE; rate != 0; rate = NextUntriedBaud(tried)) {
        order.push_back(rate);
        MarkBaudTried(tried, rate);
    }
    EXPECT_EQ(order, std::vector<int>({19200, 38400, 115200, 9600, 57600}));
    EXPECT_EQ(BaudFlagIndex(57600), 1);
    EXPECT_EQ(BaudFlagIndex(9600), 4);
}

TEST(DownloadEnd, FamilyRowsInTheirOrder) {
    using C = DownloadCompletion;
    struct Case {
        int family, deviceType, len, subType;
        DownloadEndStep expected;
    };
    const DownloadEndStep noLogs{true, false, false, C::None};
    // The second flag is set for families 2, 3, 4 and 16 alone; the other families leave it at its
    // default.
    auto run = [](C c, bool received = false) { return DownloadEndStep{false, received, true, c}; };
    // The rows sit on both sides of each limit: family 3 needs 1 byte, family 16 needs 20, and
    // families 2 and 4 need 22. In family 19 the device code decides, so 57 ends like family 7
    // while 56 is finished as incomplete.
    const Case cases[] = {
        {2, 2, 21, 0, noLogs},
        {4, 23, 22, 0, run(C::EndDownload_T2, true)},
        {3, 37, 0, 0, noLogs},
        {3, 37, 1, 0, run(C::FinishPackedDownload, true)},
        {16, 39, 19, 0, noLogs},
        {16, 39, 0, 0, noLogs}, // nothing arrived: no record can be made of it
        {16, 39, 20, 0, run(C::CheckPackedDownloadEnd, true)},
        {21, 21, 21, 0, noLogs},
        {21, 21, 300, 0, run(C::EndDownload_T21)},
        {7, 1, 22, 0, run(C::EndDownload_T7)},
        {19, 57, 22, 0, run(C::EndDownload_T7)},
        {19, 129, 5, 0, noLogs},
        {20, 133, 22, 0, run(C::EndDownload_T20)},
        {5, 2, 0, 10, run(C::EndDownload_K247_10)},
        {6, 25, 0, 50, run(C::EndDownload_K247_50)},
        {5, 2, 100, 30, run(C::EndDownload_K247)},
        {18, 22, 0, 0, run(C::EndDownload_T18)},
        // The package families: a download that went quiet still ends.
        {19, 56, 0, 0, {false, false, false, C::FinishIncompleteDownload}},
        {1, 5, 400, 0, {false, false, false, C::FinishIncompleteDownload}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " len " << c.len);
        EXPECT_EQ(SelectDownloadEnd(c.family, c.deviceType, c.len, c.subType), c.expected);
    }
    TempProgramFolder home;
    EXPECT_EQ(ReceivedTotalDataText(0), "Received total data: 0 bytes!");
    EXPECT_EQ(NoLogsText(), "No logs.");
}

TEST(FamilyDispatch, HandlersAndTheCombinedDisplayCheck) {
    using H = ReplyHandlerId;
    // An empty entry is a family that the dispatch does not know. Family 8 differs from that: both
    // its flags are set, yet it has no handler.
    const std::pair<int, FamilyDispatch> cases[] = {
        {1, {true, false, H::T1}},
        {2, {true, true, H::T2}},
        {3, {true, true, H::T3}},
        {4, {true, false, H::T4}},
        {5, {true, true, H::K247}},
        {6, {true, true, H::K247}},
        {7, {true, true, H::K792}},
        {25, {true, true, H::K792}},
        {32, {true, true, H::K792}},
        {8, {true, true, H::None}},
        {9, {true, false, H::T9}},
        {10, {true, false, H::T9}},
        {12, {true, false, H::T12}},
        {13, {true, true, H::T13}},
        {16, {true, false, H::T16}},
        {17, {true, false, H::K468_T8_V1}},
        {18, {true, false, H::T18}},
        {19, {true, false, H::T19}},
        {20, {true, false, H::T20}},
        {21, {true, false, H::T21}},
        {24, {true, false, H::T24}},
        {0, {}},
        {11, {}},
        {23, {}},
        {31, {}},
    };
    for (const auto& [family, expected] : cases)
        EXPECT_EQ(DispatchForFamily(family), expected) << family;
}

TEST(ConnectTexts, ReasonLineNamesTheDeviceAndTheSystemReason) {
    TempProgramFolder home;
    using Kind = SerialOpenError::Kind;
    // The second part of the error is an errno value and counts for Kind::System. EACCES alone
    // adds the advice about the dialout group, and NoDevice gives a text without a path.
    struct Case {
        QString path;
        SerialOpenError error;
        QString expected;
    } cases[] = {
        {"/dev/ttyUSB0",
         {Kind::System, EACCES},
         "/dev/ttyUSB0: Permission denied. To use serial ports, join the dialout group "
         "(sudo usermod -aG dialout $USER), then log out and in again."},
        {"/dev/ttyACM1", {Kind::System, ENOENT}, "/dev/ttyACM1: No such file or directory"},
        {"/dev/ttyS0", {Kind::System, EIO}, "/dev/ttyS0: Input/output error"},
        {"/dev/ttyUSB1", {Kind::InUse, 0}, "/dev/ttyUSB1: The port is in use by another program."},
        {"/tmp/x", {Kind::NotSerial, 0}, "/tmp/x: The device is no serial line that takes this baud rate."},
        {"", {Kind::NoDevice, 0}, "No serial device has this port number."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortOpenReasonText(c.path, c.error), c.expected);
    // The specified text stays the first line.
    EXPECT_EQ(WithReasonLines(PortNotOpenedText(33), {"/dev/x: Permission denied"}),
              "Connect failed: COM33 can not be opened.\r\n/dev/x: Permission denied");
}

TEST(ConnectTexts, JoinedNeverFormatted) {
    TempProgramFolder home;
    EXPECT_EQ(ConnectProgressText(49, 19200), "Connect to the logger. COM:49, Baud:19200");
    // The port numbers are joined by commas without blanks. An empty list is no special form of
    // this text but gets a message of its own, as checked next.
    EXPECT_EQ(PortsNotOpenedText({3, 5, 9}),
              "\r\n \r\n Connect failed: port COM3,COM5,COM9 can not be opened");
    EXPECT_EQ(PortsNotOpenedText({}),
              "Connect failed: can not search the logger,please check drive instal or logger "
              "connect states.");
    EXPECT_EQ(PortNotOpenedText(12), "Connect failed: COM12 can not be opened.");

    // A translated text with format signs stays as it is.
    home.Write("english.ini", "[QuendaMSGBOX]\n51305=Verbinde %d %s\n51306=Rate %1\n");
    // Both files must exist before ReadSystemConfiguration runs, since that call makes the
    // translated texts take effect.
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    ReadSystemConfiguration();
    // Text 51305 goes before " COM:" and 51306 before the colon and rate. Used as a format, "%d"
    // or "%1" would have been replaced by a number.
    EXPECT_EQ(ConnectProgressText(3, 9600), "Verbinde %d %s COM:3, Rate %1:9600");
    // The loaded language is shared state that would outlive this test, so it is dropped to give
    // later tests the built-in texts again.
    ClearLanguageFile();
}

} // namespace
