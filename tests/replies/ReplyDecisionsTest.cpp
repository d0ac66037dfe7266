// What the reply handlers decide: which blocks are stream data, which
// acknowledgement ends which wait with which text and follow-up, package
// ends and the family-2 interval frames.
#include "replies/ReplyDecisions.h"
#include "base/SysConfig.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using F = ReplyFollowUp;
using S = ReplyShow;

// Turns each byte into two uppercase hex digits and a space, so the bytes 01 and 16 become "01 16"
// and a whole frame can be compared with a readable string. An empty vector gives an empty string.
std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    // Two digits, the space and the terminating zero fill the four bytes exactly; a longer format
    // would be cut short by snprintf.
    char buf[4];
    for (uint8_t b : bytes) {
        snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    // The last byte also leaves a space behind, which the expected strings don't have. The test
    // for empty is needed because pop_back on an empty string is undefined.
    if (!s.empty()) s.pop_back();
    return s;
}

// The same block can take different routes depending on the code being awaited. In family 2 a
// 5-byte block is a stream block while 'X' is awaited and is dropped when nothing is. Which code
// opens the stream depends on the family: '^' does so for family 7 but not for family 2. Outside a
// stream the length decides, with a limit per family: family 18 drops 19 bytes and acts on 20,
// family 1 drops 9 and acts on 10.
TEST(ReplyRoute, StreamBlocksOfAnyLengthOnlyWhileTheStreamCodeIsAwaited) {
    struct Case {
        int family;
        int n;
        uint8_t expected;
        BlockRoute route;
    };
    // The rows sit on both sides of each length limit, so a limit moved by one byte fails here.
    // The zero-length row shows that an awaited stream code alone isn't enough: an empty block is
    // still dropped. Routes are compared as int, so a failure prints numbers, and the streamed
    // message tells which row it was.
    for (const Case& c : {
             Case{2, 5, 'X', BlockRoute::Stream}, // a 5-byte block is data
             Case{2, 1, 'X', BlockRoute::Stream},
             Case{2, 17, 'X', BlockRoute::Stream}, // 17 bytes are data, not a port error
             Case{2, 5, 0, BlockRoute::Drop},      // outside the stream: dropped
             Case{2, 19, '^', BlockRoute::Drop},   // the time-sync chain waits for '^': replies only
             Case{2, 21, '^', BlockRoute::CheckAndAct},
             Case{18, 19, 0, BlockRoute::Drop},
             Case{18, 20, 0, BlockRoute::CheckAndAct},
             Case{7, 19, 0, BlockRoute::Drop},
             Case{7, 3, '^', BlockRoute::Stream},
             Case{1, 10, 0, BlockRoute::CheckAndAct}, // families without a stream: 10 bytes
             Case{1, 9, 'X', BlockRoute::Drop},
             Case{19, 12, 0, BlockRoute::CheckAndAct},
             Case{2, 0, 'X', BlockRoute::Drop},
         })
        EXPECT_EQ(int(RouteReplyBlock(c.family, c.n, c.expected)), int(c.route))
            << "family " << c.family << " n " << c.n << " expected " << int(c.expected);
}

// One row of the acknowledgement table: the reply that came in, then everything the decision must
// contain. Rows are filled by position, so a new field has to be added in the same place in each
// of them.
struct AckCase {
    // Becomes part of the test's name, so googletest needs it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    AckInput in;
    bool kill;
    bool hide;
    // Separate from kill, because a wait can end while the expected code stays set: the 'V' rows
    // stop the timer and clear nothing.
    bool clear;
    S show;
    // Null together with text in the rows that show no message, where show is S::None.
    const char* key;
    const char* text;
    // Null stands for no prefix and is compared as an empty string. Where set, it tells apart
    // failures that share key and text: in family 1 a refused '^' has "006: " and a 22-byte one
    // "007: ".
    const char* prefix;
    F follow;
};

// Needs no state of its own, only the row parameter. The plain tests with the same suite name
// don't collide with it, because the instantiated suite is registered as
// Families/Acknowledgements.
class Acknowledgements : public ::testing::TestWithParam<AckCase> {};

// Runs once per row. An unhandled reply stops that row at the ASSERT, since the other fields of
// the decision mean nothing then; after that the EXPECT lines report all wrong fields of the row
// together.
TEST_P(Acknowledgements, EndTheWaitWithTheFamilysText) {
    const AckCase& c = GetParam();
    const AckDecision d = DecideAcknowledgement(c.in);
    ASSERT_TRUE(d.handled);
    EXPECT_EQ(d.killReplyTimer, c.kill);
    EXPECT_EQ(d.hideProgress, c.hide);
    EXPECT_EQ(d.clearExpectedReply, c.clear);
    EXPECT_EQ(int(d.message.show), int(c.show));
    EXPECT_EQ(d.message.text, (ReplyText{c.key, c.text, c.prefix ? c.prefix : ""}));
    EXPECT_EQ(int(d.followUp), int(c.follow));
}

// Keeps the rows short by leaving the clock flag false unless a row sets it. Families 1 and 17
// need it to take '\\' as an acknowledgement, while families 2, 3, 4, 16 and 18 have rows that
// accept '\\' without it.
AckInput In(int family, uint8_t code, int n, uint8_t status, bool clock = false) {
    return {family, code, n, status, clock};
}

// Success usually takes both 21 bytes and status 1: for family 1, 'V' with (21, 1) confirms, while
// (21, 0) and (22, 1) both give the failure text. What a wrong length does still varies, so don't
// merge the rows: family 12's 'Z' with 25 bytes ends the wait silently, and family 18's 'Z'
// confirms even with 30. Texts that look alike also differ by family, for instance by a final
// exclamation mark in "Synchronization set successfully". The lambda at the end names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Families, Acknowledgements,
    ::testing::Values(
        // Families that download package by package.
        AckCase{"vr536_sync_ok", In(1, 'V', 21, 1), true, true, false, S::MsgDlg, "51393",
                "Synchronization set successfully!", nullptr, F::OfferDelete},
        AckCase{"vr536_sync_failed", In(1, 'V', 21, 0), true, true, false, S::MsgDlg, "51394",
                "ERROR004: Failed, please try again.", nullptr, F::None},
        AckCase{"vr536_sync_wrong_length", In(1, 'V', 22, 1), true, true, false, S::MsgDlg, "51394",
                "ERROR004: Failed, please try again.", nullptr, F::None},
        AckCase{"vr536b_sync_ok", In(9, 'V', 21, 1), true, true, false, S::MsgDlg, "51393",
                "Synchronization set successfully", nullptr, F::OfferDelete},
        // Family 10's writes end on the logger's word, not by time-out.
        AckCase{"vr536c_sync_ok", In(10, 'V', 21, 1), true, true, false, S::MsgDlg, "51393",
                "Synchronization set successfully", nullptr, F::OfferDelete},
        AckCase{"vr536c_sync_failed", In(10, 'V', 21, 0), true, true, false, S::MsgDlg, "51394",
                "ERROR004: Failed, please try again.", nullptr, F::None},
        AckCase{"k617_sync_no_delete_offer", In(13, 'V', 21, 1), true, true, false, S::MsgDlg, "51393",
                "Synchronization set successfully", nullptr, F::None},
        AckCase{"vr536_delete_ok", In(1, 'Z', 21, 1), true, true, false, S::MsgDlg, "51395", "\r\nSuccess.",
                nullptr, F::None},
        AckCase{"k468t8_delete_failed", In(17, 'Z', 21, 0), true, true, false, S::MsgDlg, "51396",
                "Failed, please try again.", "\r\n004: ", F::None},
        AckCase{"delete_wrong_length_only_ends_wait", In(12, 'Z', 25, 1), true, true, false, S::None, nullptr,
                nullptr, nullptr, F::None},
        AckCase{"vr536_manual_delete_ok", In(1, '^', 21, 1), true, true, false, S::MsgDlg, "51398",
                "\r\nSuccess.", nullptr, F::None},
        AckCase{"vr536_manual_delete_failed", In(1, '^', 21, 0), true, true, false, S::MsgDlg, "51396",
                "Failed, please try again.", "\r\n006: ", F::None},
        AckCase{"vr536_manual_delete_22_bytes", In(1, '^', 22, 1), true, true, false, S::MsgDlg, "51396",
                "Failed, please try again.", "\r\n007: ", F::None},
        AckCase{"vr536_s_ok", In(1, 's', 21, 1), true, true, true, S::MsgDlg, "51395", "\r\nSuccess.",
                nullptr, F::None},
        AckCase{"k468va_s_ok", In(12, 's', 21, 1), true, true, true, S::MsgDlg, "51402", "Success.", nullptr,
                F::None},
        AckCase{"k468t8_s_failed", In(17, 's', 21, 0), true, true, true, S::MsgDlg, "51396",
                "Failed, please try again.", nullptr, F::None},
        AckCase{"s_wrong_length_confirms_nothing", In(9, 's', 22, 1), true, true, true, S::None, nullptr,
                nullptr, nullptr, F::None},
        AckCase{"k617_s_failed", In(13, 's', 21, 0), true, true, false, S::MsgDlg, "51396",
                "Failed, please try again.", "\r\n004: ", F::None},
        AckCase{"clock_confirmed_in_family_1", In(1, '\\', 21, 1, true), true, true, true, S::FrameBox,
                "51426", "Success to setup time!", nullptr, F::None},
        AckCase{"clock_refused_in_family_17", In(17, '\\', 21, 0, true), true, true, true, S::AppBox, "51420",
                "COMM error ,code:04.", nullptr, F::None},
        // Family 2 and its time-sync chain.
        AckCase{"vr295_sync_starts_interval", In(2, 'V', 21, 1), true, false, false, S::None, nullptr,
                nullptr, nullptr, F::SendSetInterval},
        AckCase{"vr295_sync_failed", In(2, 'V', 21, 0), true, false, false, S::AppError, "51420",
                "COMM error!", nullptr, F::None},
        AckCase{"vr295_interval_set_starts_clock", In(2, '^', 21, 1), false, false, false, S::None, nullptr,
                nullptr, nullptr, F::SendTimeSync},
        AckCase{"vr295_interval_refused_is_told", In(2, '^', 21, 0), true, true, false, S::AppError, "51420",
                "COMM error!", nullptr, F::None},
        AckCase{"vr295_clock_ok", In(2, '\\', 21, 1), true, true, true, S::AppInfo, "51423",
                "Success to synchronize all the configuration (including time)!", nullptr, F::None},
        AckCase{"vr295_clock_failed", In(2, '\\', 30, 0), true, true, true, S::AppError, "51424",
                "Failed to set time", nullptr, F::None},
        AckCase{"vr295_delete_ok", In(2, 'Z', 21, 1), true, true, true, S::AppInfo, "51421",
                "Successfully deleted!", nullptr, F::None},
        // Families 3, 4, 16, 18 and K247.
        AckCase{
            "vr295b_sync_asks_delete", In(3, 'V', 21, 1), true, true, false, S::MsgDlg, "51427",
            "Successfully to set new configuration to the logger.\r\nWould you like to delete all the logs "
            "from the logger?",
            nullptr, F::DeleteOnOk},
        AckCase{"vr295b_sync_failed", In(3, 'V', 21, 0), true, true, false, S::AppBox, "51420",
                "COMM error, code 02.", nullptr, F::None},
        AckCase{"vr295b_delete_failed", In(3, 'Z', 21, 0), true, true, true, S::AppBox, "51420",
                "COMM error ,code:03.", nullptr, F::None},
        AckCase{"vr295b_clock_ok", In(3, '\\', 21, 1), true, true, true, S::FrameBox, "51426",
                "Success to setup time!", nullptr, F::None},
        AckCase{"vr6291_sync_sets_clock", In(4, 'V', 21, 1), true, true, false, S::None, nullptr, nullptr,
                nullptr, F::SendTimeSync},
        AckCase{"vr6291_sync_failed", In(4, 'V', 21, 0), true, true, false, S::AppBox, "51430",
                "Failed to set new configuration to the logger. Please try it again.", nullptr, F::None},
        AckCase{"vr6291_delete_failed", In(4, 'Z', 21, 0), true, true, true, S::AppBox, "51422",
                "Deletion failed", nullptr, F::None},
        AckCase{"vr6291_clock_failed", In(4, '\\', 21, 0), true, true, true, S::AppBox, "51424",
                "Failed to set time", nullptr, F::None},
        AckCase{"k468t2_sync_ok", In(16, 'V', 21, 1), true, true, false, S::FrameBox, "51393",
                "Synchronization set successfully", nullptr, F::None},
        AckCase{"k468t2_delete_ok", In(16, 'Z', 21, 1), true, true, true, S::AppInfo, "51421",
                "Successfully deleted!", nullptr, F::None},
        AckCase{"k468t2_clock_failed", In(16, '\\', 21, 0), true, true, true, S::AppError, "51424",
                "Failed to set time", nullptr, F::None},
        AckCase{"vr263_sync_asks_delete", In(18, 'V', 21, 1), true, true, false, S::MsgDlg, "51431",
                "Succeeded to setup the logger. Would you like to delete all the old logs?", nullptr,
                F::DeleteOnOk},
        AckCase{"vr263_sync_failed", In(18, 'V', 20, 1), true, true, false, S::AppBox, "51420",
                "COMM error,code 06.", nullptr, F::None},
        AckCase{"vr263_delete_ok_any_length", In(18, 'Z', 30, 1), true, true, true, S::FrameBox, "51432",
                "Succeeded to delete old logs", nullptr, F::None},
        AckCase{"vr263_clock_failed", In(18, '\\', 21, 0), true, true, true, S::AppBox, "51433",
                "Failed to synchronize time to the logger.", nullptr, F::None},
        AckCase{"k247_adjusted", In(6, 0x13, 21, 1), true, true, true, S::FrameBox, "51434",
                "Succeeded adjust k247", nullptr, F::None},
        AckCase{"k247_adjust_failed", In(5, 0x13, 21, 0), true, true, true, S::AppBox, "51420",
                "COMM error,code 07.", nullptr, F::None},
        AckCase{"k247_delete_failed", In(5, 'Z', 21, 0), true, true, true, S::AppBox, "51420",
                "COMM error,code 07.", nullptr, F::None}),
    [](const auto& info) { return std::string(info.param.name); });

// A code that is an acknowledgement in one family may mean nothing in another: '^' counts in
// families 1 and 2 but not in 3 or 9, and 0x13 in 5 and 6 but not in 18. Family 1's '\\' is also
// left unhandled at 26 bytes although the clock flag is set, so the flag doesn't replace the
// length test.
TEST(Acknowledgements, CodesAFamilyDoesNotListAreNotAcknowledgements) {
    struct Case {
        int family;
        uint8_t code;
        int n;
        bool clock;
    };
    // Status is 1 in each of these calls, so an unhandled result can't be put down to a refusal by
    // the logger.
    for (const Case& c : {Case{13, 'Z', 21, false}, Case{9, '^', 21, false}, Case{1, '\\', 21, false},
                          Case{1, '\\', 26, true}, Case{3, '^', 21, false}, Case{18, 0x13, 21, false},
                          Case{2, 'h', 31, false}, Case{19, 'h', 29, false}, Case{7, 'Z', 21, false}})
        EXPECT_FALSE(DecideAcknowledgement(In(c.family, c.code, c.n, 1, c.clock)).handled)
            << "family " << c.family << " code " << int(c.code);
}

// Family 2 sets up the logger in three linked steps. A good 'V' reply asks for SendSetInterval,
// the '^' reply to that asks for SendTimeSync, and the '\\' reply ends the chain. The first two
// leave the progress window open and show no message box, so these lines are how the user sees the
// chain advance.
TEST(Acknowledgements, TheFamily2ChainPutsItsStepsIntoTheProgressLine) {
    EXPECT_EQ(DecideAcknowledgement(In(2, 'V', 21, 1)).progressText,
              (ReplyText{"51419", "Success to synchronize. Now start to synchronize the time interval."}));
    EXPECT_EQ(DecideAcknowledgement(In(2, '^', 21, 1)).progressText,
              (ReplyText{"51425", "Success to setup refresh interval! Begin to setup time ......"}));
}

// The clock flag of AckInput depends on telling a clock frame from other frames. Both frames here
// use the same family and serial, so only the request itself can make the difference.
TEST(Acknowledgements, TheClockRequestIsKnownByItsFrame) {
    const OperationRequest clock = TimeSyncRequest(2025, 1, 7, 8, 5, 9);
    const std::vector<uint8_t> frame = RequestFrame(clock, 1, "QS00000001");
    EXPECT_TRUE(IsClockRequest(frame.data(), int(frame.size())));
    const std::vector<uint8_t> manual = RequestFrame(ManualLogsRequest(), 1, "QS00000001");
    EXPECT_FALSE(IsClockRequest(manual.data(), int(manual.size())));
    // The length is positive on purpose: the null pointer alone must lead to false, without a read
    // through it.
    EXPECT_FALSE(IsClockRequest(nullptr, 28));
}

// The second argument is the length of a reply that says there are no logs. Shorter blocks are
// ignored and longer ones carry a package, so 22 bytes are a package against 21 but would be too
// short against 26.
TEST(Packages, RepliesAreSortedByLength) {
    EXPECT_EQ(ClassifyPackageReply(20, 21), PackageReply::Ignore);
    EXPECT_EQ(ClassifyPackageReply(21, 21), PackageReply::NoLogs);
    EXPECT_EQ(ClassifyPackageReply(22, 21), PackageReply::Package);
    EXPECT_EQ(ClassifyPackageReply(25, 26), PackageReply::Ignore);
    EXPECT_EQ(ClassifyPackageReply(26, 26), PackageReply::NoLogs);
}

// The arguments act as the package count before this arrival, the count after it, and the total.
// The download ends when the count rises to the total, as from 2 to 3 of 3. A repeated last
// package leaves it at 3, so the end isn't signalled twice.
TEST(Packages, OnlyTheFirstArrivalOfTheLastPackageEndsTheDownload) {
    EXPECT_TRUE(PackageEndsDownload(0, 1, 1));
    EXPECT_TRUE(PackageEndsDownload(2, 3, 3));
    EXPECT_FALSE(PackageEndsDownload(1, 2, 3));
    EXPECT_FALSE(PackageEndsDownload(3, 3, 3)); // the last package again
    EXPECT_FALSE(PackageEndsDownload(0, 0, 0)); // nothing decoded
}

// The first argument picks the wording: 1 gives "packets,total" without a space and 12 gives
// "packages, total". Both are compared to the letter, so making them uniform breaks this test.
TEST(Packages, ProgressTexts) {
    EXPECT_EQ(PackageProgressText(1, 3, 9), "\r\nDownloading package 3 packets,total 9 packages...");
    EXPECT_EQ(PackageProgressText(12, 3, 9), "\r\nDownloading package 3 packages, total 9 packages...");
    EXPECT_EQ(StreamProgressText(1234), "Downloading data: 1234 bytes ...");
}

// Numbers are joined between the translated pieces, not substituted into them. Filling in
// placeholders, as QString::arg does, would replace the %1 in "Paket %2 %1" and garble the line.
TEST(Packages, PlaceholdersInTranslatedTextsShowAsWritten) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    home.Write("english.ini", "[QuendaMSGBOX]\n51311=Paket %2 %1\n51312=von %3\n51313=%5 %%\n"
                              "51399=Daten %1\n51400=%2 Bytes\n");
    // Has to come after both files are written, since the texts expected below come from them.
    ReadSystemConfiguration();
    EXPECT_EQ(PackageProgressText(1, 3, 9), "\r\nPaket %2 %1 3 von %3 9 %5 %%");
    // Only the opening piece is translated for 12; the rest keeps its built-in wording although
    // 51312 and 51313 are present in the language file.
    EXPECT_EQ(PackageProgressText(12, 3, 9), "\r\nPaket %2 %1 3 packages, total 9 packages...");
    // The colon and the closing dots belong to the code, so a translation supplies just "Daten %1"
    // and "%2 Bytes".
    EXPECT_EQ(StreamProgressText(1234), "Daten %1: 1234 %2 Bytes ...");
}

// The serial stands in the frame as its ten ASCII characters, followed by the code and any data.
// The byte before the closing 29 7D 7E 04 equals the XOR of serial, code and data: the serial
// gives 0B, and 0B with 5F gives 54.
TEST(Family2, IntervalFramesCarryTheSerialCodeAndInterval) {
    EXPECT_EQ(Hex(RequestFrame(ReadIntervalRequest(), 2, "VR29500001")),
              "01 16 7B 28 56 52 32 39 35 30 30 30 30 31 5F 54 29 7D 7E 04");
    // The interval 10 travels as 0A 00 00 00, low byte first. The check byte equals the code only
    // by coincidence here: 0B, 5D, 01 and 0A combine to 5D.
    const OperationRequest set = SetIntervalRequest(10);
    EXPECT_EQ(Hex(RequestFrame(set, 2, "VR29500001")),
              "01 16 7B 28 56 52 32 39 35 30 30 30 30 31 5D 01 0A 00 00 00 5D 29 7D 7E 04");
    EXPECT_EQ(set.wait.timerId, TIMER_REPLY);
    EXPECT_EQ(set.wait.timeoutMs, 1300);
    // This must be the code that family 2's acknowledgement takes as the interval reply, or the
    // chain would stop before the clock is set. Comparing with a filled optional also fails if the
    // field was left unset.
    EXPECT_EQ(set.wait.expectedReply, std::optional<uint8_t>('^'));
    EXPECT_EQ(set.wait.retries, std::optional<int>(2));
    EXPECT_EQ(ReadIntervalRequest().wait.retries, std::optional<int>(2));
}

} // namespace
