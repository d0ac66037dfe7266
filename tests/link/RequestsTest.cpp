// The requests of the logger operations: family x command -> the exact
// frame, the reply awaited, the timer with its time-out and the resends.
#include "link/Requests.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;
// Stands for an empty expectedReply. It is not the same as a reply of 0, which the clock rows
// further down await, so the two must not be swapped.
constexpr std::optional<uint8_t> kUnchanged = std::nullopt;

using wire::Frame;

using wire::Hex;

const std::string kSerial = "QS00000001";
// In family 20 a serial of this form is written into the real-time and next-package frames, where
// kSerial leaves the field empty. The working mode request leaves it empty for both.
const std::string kVR407 = "VR407AT123";
// The three bytes differ from one another, so a swapped order shows up in the frames. kGuardBytes
// repeats them as expected payload, and the two must be changed together.
const DeleteConfirmation kGuard = {0xA1, 0xB2, 0xC3};
const Bytes kGuardBytes = {0xA1, 0xB2, 0xC3};

// One expected request: op is turned into bytes for the given family and serial, and its wait
// settings are compared field by field.
struct Row {
    std::string what;
    int family;
    // The serial handed to RequestFrame, which may still leave it out of the frame. The expected
    // frame shows whether it was written.
    std::string serial;
    OperationRequest op;
    Bytes frame;
    int timer;
    int timeoutMs;
    std::optional<uint8_t> reply;
    // Empty and 0 are different expectations: the family 7 delete has 0 resends, while the
    // real-time request sets no count at all.
    std::optional<int> retries;
};

// Uses EXPECT throughout, so one wrong row does not hide the rows after it. The trace names the
// row, because the failing line is the same for them all.
void Check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what + ", family " + std::to_string(r.family));
        // Both sides are compared as hex text, so a mismatch prints readable bytes.
        EXPECT_EQ(Hex(RequestFrame(r.op, r.family, r.serial)), Hex(r.frame));
        EXPECT_EQ(r.op.wait.timerId, r.timer);
        EXPECT_EQ(r.op.wait.timeoutMs, r.timeoutMs);
        EXPECT_EQ(r.op.wait.expectedReply, r.reply);
        EXPECT_EQ(r.op.wait.retries, r.retries);
    }
}

// The plan depends on the family and, for some families, on the code too. Family 19 goes from 'W'
// answered by 'X' (code 56) to 'W' answered by '^' (57, 129) and to 'Y' answered by 'Z' (70, 134),
// so each branch needs its own row.
TEST(Requests, Download) {
    struct D {
        int family;
        uint16_t code;
        Bytes frame;
        std::optional<uint8_t> reply;
        DownloadReset reset;
        const char* textKey;
    };
    // Both are complete frames with a serial and no parameters. Family 13 with code 57 is the one
    // row that needs a frame with parameters, so it builds its own.
    const Bytes W = Frame('W', kSerial), Y = Frame('Y', kSerial);
    const D table[] = {
        {1, 5, W, kUnchanged, DownloadReset::StateAndBuffers, "51307"},
        {9, 41, W, kUnchanged, DownloadReset::StateAndBuffers, "51307"},
        {10, 40, W, kUnchanged, DownloadReset::StateAndBuffers, "51307"},
        {2, 2, W, 'X', DownloadReset::State, "51363"},
        {3, 37, W, 'X', DownloadReset::State, "51363"},
        {4, 23, W, 'X', DownloadReset::State, "51363"},
        {12, 51, W, 'X', DownloadReset::State, "51363"},
        {16, 39, W, 'X', DownloadReset::State, "51363"},
        {17, 50, W, 'X', DownloadReset::State, "51363"},
        {5, 2, W, 'X', DownloadReset::Packages, "51307"},
        {6, 25, W, 'X', DownloadReset::Packages, "51307"},
        {18, 22, W, 'X', DownloadReset::Packages, "51307"},
        {7, 1, Y, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {8, 8, Y, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {21, 21, Y, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {25, 1, Y, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {32, 1, Y, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {24, 98, W, 'Z', DownloadReset::StateAndBuffers, "51380"},
        {19, 56, W, 'X', DownloadReset::State, "51363"},
        {19, 57, W, '^', DownloadReset::State, "51363"},
        {19, 129, W, '^', DownloadReset::State, "51363"},
        {19, 70, Y, 'Z', DownloadReset::State, "51363"},
        {19, 134, Y, 'Z', DownloadReset::State, "51363"},
        // The K931 download carries the serial, unlike its other requests.
        {20, 133, Y, 'Z', DownloadReset::State, "51363"},
        {13, 54, W, '\\', DownloadReset::State, "51380"},
        {13, 57, Frame('[', kSerial, {0x01, 0x01, 0x00}), '\\', DownloadReset::State, "51380"},
    };
    // Row has no place for the reset and the progress text. These are compared inside the loop,
    // while the request itself is collected for Check.
    std::vector<Row> rows;
    for (const D& d : table) {
        const DownloadPlan plan = DownloadRequest(d.family, d.code);
        // Timer, time-out and the two resends are the same for each download in the table, so they
        // are written here once instead of in each row.
        rows.push_back({"download, code " + std::to_string(d.code), d.family, kSerial, plan.op, d.frame,
                        TIMER_DOWNLOAD, 2600, d.reply, 2});
        EXPECT_EQ(plan.reset, d.reset) << d.family;
        EXPECT_STREQ(plan.progress.key, d.textKey) << d.family;
    }
    Check(rows);
    // Families 1 and 9 share frame, reply, reset and text key in the table above. The question
    // about the mode is what tells them apart.
    EXPECT_TRUE(DownloadAsksMode(1));
    EXPECT_FALSE(DownloadAsksMode(9));
    // The default text belongs to the text key: one sample is taken for each of 51363, 51307 and
    // 51380.
    EXPECT_STREQ(DownloadRequest(19, 56).progress.defaultText,
                 "Begin to download logs from the logger. Please wait...");
    EXPECT_STREQ(DownloadRequest(5, 2).progress.defaultText, "Downloading data, please wait...");
    EXPECT_STREQ(DownloadRequest(7, 1).progress.defaultText, "\r\nDownloading......");
}

// Three things vary together here: the command ('Y' or 'r'), whether the guard bytes follow it,
// and how long it is resent. Families 10, 19 and 24 change their frame with the code, so they have
// two rows each.
TEST(Requests, Delete) {
    // Comes to 23 for 1300 ms, a number the next test pins down, so this table follows the limit
    // if that is changed.
    const int bounded = BoundedRetries(1300);
    struct D {
        int family;
        uint16_t code;
        std::string serial;
        Bytes frame;
        DeleteAsk ask;
        std::optional<uint8_t> reply;
        int timeoutMs;
        int retries;
        // True for the six rows of the default delete, the same ones that await no particular
        // reply and use the bounded number of resends.
        bool progress;
    };
    // The digits are frame lengths: a frame without parameters has 20 bytes, and the three guard
    // bytes make it 23.
    const Bytes Y = Frame('Y', kSerial), r20 = Frame('r', kSerial), r23 = Frame('r', kSerial, kGuardBytes);
    const D table[] = {
        {2, 2, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {3, 37, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {4, 23, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {5, 2, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {6, 25, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {16, 39, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {18, 22, kSerial, Y, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        // Family 7: the guard, and no resend.
        {7, 1, kSerial, r23, DeleteAsk::K792, 's', 1300, 0, false},
        {8, 8, kSerial, r23, DeleteAsk::K792, 's', 1300, 0, false},
        {12, 51, kSerial, r20, DeleteAsk::K792, 's', 1300, 0, false},
        {17, 50, kSerial, r20, DeleteAsk::K792, 's', 1300, 0, false},
        {19, 56, kSerial, r20, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {19, 133, kSerial, r23, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {24, 134, kSerial, r23, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {24, 98, kSerial, r20, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {20, 133, kSerial, Frame('r', "", kGuardBytes), DeleteAsk::Confirm, 'Z', 2600, 2, false},
        {21, 21, kSerial, r23, DeleteAsk::Confirm, 'Z', 2600, 2, false},
        // The default delete: resent every 1300 ms until answered, within the limit.
        {9, 41, kSerial, Y, DeleteAsk::K792, kUnchanged, 1300, bounded, true},
        {1, 5, kSerial, Y, DeleteAsk::ModeDialog, kUnchanged, 1300, bounded, true},
        {25, 73, kSerial, Y, DeleteAsk::ModeDialog, kUnchanged, 1300, bounded, true},
        {32, 32, kSerial, Y, DeleteAsk::K792, kUnchanged, 1300, bounded, true},
        {10, 40, kSerial, Y, DeleteAsk::K792, kUnchanged, 1300, bounded, true},
        {10, 53, kSerial, r20, DeleteAsk::K792, kUnchanged, 1300, bounded, true},
    };
    std::vector<Row> rows;
    for (const D& d : table) {
        // The guard is passed in for each row, also where the expected frame has none. A plan that
        // added it to a 'Y' or a 20-byte 'r' frame would therefore fail.
        const DeletePlan plan = DeleteRequest(d.family, d.code, kGuard);
        rows.push_back({"delete, code " + std::to_string(d.code), d.family, d.serial, plan.op, d.frame,
                        TIMER_REPLY, d.timeoutMs, d.reply, d.retries});
        EXPECT_EQ(plan.ask, d.ask) << d.family << " code " << d.code;
        EXPECT_EQ(plan.showsProgress, d.progress) << d.family;
    }
    Check(rows);
}

// Ties the number of resends to RESEND_LIMIT_MS from both sides, so neither a resend too many nor
// one too few passes. At 45000 ms the first tick is already past the limit, which leaves 0
// resends.
TEST(Requests, ResendsEndWithinTheLimit) {
    for (int timeout : {1300, 2600, 3900, 6500, 30000, 45000}) {
        const int resends = BoundedRetries(timeout);
        // The give-up tick is the first at or after the limit.
        EXPECT_LT(resends * timeout, RESEND_LIMIT_MS) << timeout;
        EXPECT_GE((resends + 1) * timeout, RESEND_LIMIT_MS) << timeout;
    }
    // 23 x 1300 = 29900 ms is still below the limit, and 24 x 1300 = 31200 ms has reached it.
    EXPECT_EQ(BoundedRetries(1300), 23);
    // No multiple of a zero time-out reaches the limit, so this input is a case of its own and
    // gives no resends.
    EXPECT_EQ(BoundedRetries(0), 0);
}

// The real-time time-out is the interval in seconds times 1000, with 0 taken as one second: 5
// gives 5000 ms and 0 gives 1000 ms. The clock is sent as decimal digits in hex, seconds first and
// the year last in two bytes: 2025-01-07 08:05:09 becomes 09 05 08 07 01 20 25 after a leading 01.
TEST(Requests, OtherOperations) {
    // Family 20 is listed often because its serial field depends on the request. It is empty for
    // the manual delete, working mode and property read, but filled for the manual logs, the clock
    // and NextPackageRequest_T21.
    Check({
        {"manual logs", 20, kSerial, ManualLogsRequest(), Frame('[', kSerial), TIMER_REPLY, 1300, kUnchanged,
         2},
        {"manual delete", 20, kSerial, DeleteManualRequest(), Frame(']', ""), TIMER_REPLY, 1300, kUnchanged,
         2},
        {"manual delete", 7, kSerial, DeleteManualRequest(), Frame(']', kSerial), TIMER_REPLY, 1300,
         kUnchanged, 2},
        {"start", 7, kSerial, WorkModeRequest(1), Frame('W', kSerial, {1}), TIMER_REPLY, 1300, 'X', 2},
        {"standby", 25, kSerial, WorkModeRequest(2), Frame('W', kSerial, {2}), TIMER_REPLY, 1300, 'X', 2},
        {"stop", 20, kSerial, WorkModeRequest(3), Frame('W', "", {3}), TIMER_REPLY, 1300, 'X', 2},
        // A VR407AT logger of family 20 still gets zeros in the working mode.
        {"standby", 20, kVR407, WorkModeRequest(2), Frame('W', "", {2}), TIMER_REPLY, 1300, 'X', 2},
        {"real-time", 7, kSerial, RealtimeRequest(5), Frame('g', kSerial, {}, 0x5D), TIMER_REALTIME, 5000,
         kUnchanged, std::nullopt},
        {"real-time", 32, kSerial, RealtimeRequest(0), Frame('g', kSerial), TIMER_REALTIME, 1000, kUnchanged,
         std::nullopt},
        {"real-time", 20, kSerial, RealtimeRequest(2), Frame('g', ""), TIMER_REALTIME, 2000, kUnchanged,
         std::nullopt},
        {"real-time", 20, kVR407, RealtimeRequest(2), Frame('g', kVR407), TIMER_REALTIME, 2000, kUnchanged,
         std::nullopt},
        {"property read", 19, kSerial, PropertyReadRequest(), Frame('S', kSerial), TIMER_REPLY, 2600, 'T', 2},
        {"property read", 20, kSerial, PropertyReadRequest(), Frame('S', ""), TIMER_REPLY, 2600, 'T', 2},
        {"clock", 20, kSerial, TimeSyncRequest(2025, 1, 7, 8, 5, 9),
         Frame('[', kSerial, {0x01, 0x09, 0x05, 0x08, 0x07, 0x01, 0x20, 0x25}), TIMER_REPLY, 1300, 0, 2},
        {"clock", 2, kSerial, TimeSyncRequest(2025, 12, 31, 23, 59, 58),
         Frame('[', kSerial, {0x01, 0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x25}), TIMER_REPLY, 1300, 0, 2},
        {"next package", 7, kSerial, NextPackageRequest(), Frame(']', kSerial, {1}), TIMER_DOWNLOAD, 2600,
         '^', std::nullopt},
        {"next package", 20, kSerial, NextPackageRequest(), Frame(']', "", {1}), TIMER_DOWNLOAD, 2600, '^',
         std::nullopt},
        {"next package", 20, kVR407, NextPackageRequest(), Frame(']', kVR407, {1}), TIMER_DOWNLOAD, 2600, '^',
         std::nullopt},
        {"next package K375", 20, kSerial, NextPackageRequest_T21(), Frame(']', kSerial, {1}), TIMER_DOWNLOAD,
         2600, '^', std::nullopt},
    });
    // 20 bytes of frame plus the 8 parameter bytes of the clock.
    EXPECT_EQ(RequestFrame(TimeSyncRequest(2025, 1, 7, 8, 5, 9), 2, kSerial).size(), 28u);
}

TEST(Requests, DeleteConfirmValueSetting) {
    // Has to exist before the first DeleteConfirmValue(), which reads SysConfig.ini from this
    // folder.
    TempProgramFolder home;
    // No settings file has been written yet, and a missing value reads as three zeros.
    EXPECT_EQ(DeleteConfirmValue(), (DeleteConfirmation{0, 0, 0}));
    // Exactly six hex digits count, in either case and with blanks around them. Five or seven
    // digits, a blank inside, a sign or another letter give zeros for the whole value, not a
    // partly read one: "12345" does not become 12 34 5.
    struct Case {
        const char* text;
        DeleteConfirmation expected;
    } cases[] = {
        {"a1B2c3", {0xA1, 0xB2, 0xC3}}, {" 0F0E0D ", {0x0F, 0x0E, 0x0D}},
        {"12345", {0, 0, 0}},           {"1234567", {0, 0, 0}},
        {"GG0000", {0, 0, 0}},          {"12 345", {0, 0, 0}},
        {"+12345", {0, 0, 0}},          {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The file is replaced and read again in each round, so a value kept from an earlier read
        // would fail the next case.
        home.Write("SysConfig.ini", QByteArray("[Quenda]\nDeleteConfirmValue=") + c.text + "\n");
        EXPECT_EQ(DeleteConfirmValue(), c.expected) << c.text;
    }
    // The value stands in bytes 15 to 17 of every request that carries it.
    home.Write("SysConfig.ini", "[Quenda]\nDeleteConfirmValue=0A0B0C\n");
    const Bytes frame = RequestFrame(DeleteRequest(7, 1, DeleteConfirmValue()).op, 7, kSerial);
    // The end of the range is exclusive, hence 18 for a last byte at 17. The three different
    // values also prove their order.
    EXPECT_EQ(Hex(Bytes(frame.begin() + 15, frame.begin() + 18)), "0a 0b 0c ");
}

} // namespace
