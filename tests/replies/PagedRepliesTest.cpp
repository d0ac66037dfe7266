// The paged-download families' own replies: their acknowledgements by
// family and device code, the answer to a paged download, and the
// settings the setup dialogs' replies carry, read only within the reply.
#include "replies/PagedReplies.h"

#include "base/GlobalInfo.h"
#include "support/QtPrinters.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

namespace {

using F = ReplyFollowUp;
using S = ReplyShow;

// One acknowledgement and the decision expected for it. `n` is the reply's length and `status` its
// status byte; both count, since a success status in a reply of the wrong length is not a success.
struct AckCase {
    const char* name;
    int family;
    uint8_t code;
    int n;
    uint8_t status;
    int deviceType;
    // Varies by command, whereas stopping the reply timer and hiding the progress are required of
    // every row.
    bool clearsWait;
    S show;
    const char* key; // nullptr: nothing shown
    const char* text;
    const char* prefix;
    F follow;
};

class PagedAcknowledgements : public ::testing::TestWithParam<AckCase> {};

TEST_P(PagedAcknowledgements, EndTheWaitWithTheSpecifiedText) {
    const AckCase& c = GetParam();
    // The last field is set only for the clock reply. The test of codes that are not taken leaves
    // it out for the same code and expects no handling.
    AckInput in{c.family, c.code, c.n, c.status, c.code == '\\'};
    // Decides between the WIFI and GPRS texts for 0x8D: in family 19, code 133 gets the WIFI text
    // and code 70 the GPRS one.
    in.deviceType = c.deviceType;
    const AckDecision d = DecideAcknowledgement(in);
    ASSERT_TRUE(d.handled);
    EXPECT_TRUE(d.killReplyTimer);
    EXPECT_TRUE(d.hideProgress);
    EXPECT_EQ(d.clearExpectedReply, c.clearsWait);
    // Compared as integers so that a failure prints readable numbers.
    EXPECT_EQ(int(d.message.show), int(c.show));
    // A row without a prefix says nullptr, which is compared as empty text.
    EXPECT_EQ(d.message.text, (ReplyText{c.key, c.text, c.prefix ? c.prefix : ""}));
    EXPECT_EQ(int(d.followUp), int(c.follow));
}

constexpr const char* kSync = "Synchronization set successfully";
// Several failures share this text and its key; what tells them apart is the prefix, such as 004
// for a refused 'Z' and 006 or 007 for a refused '^' or one of another length.
constexpr const char* kFailed = "Failed, please try again.";

// A wrong length is treated differently by command: 'V' with 22 bytes reports the same error as a
// refusal, 'Z' shows nothing but still ends the wait, and '^' reports a failure with its own
// prefix. Texts are compared letter for letter, so a change of wording in the program has to be
// made here too.
INSTANTIATE_TEST_SUITE_P(
    Families, PagedAcknowledgements,
    ::testing::Values(
        AckCase{"gas_sync_in_app_box", 19, 'V', 21, 1, 56, false, S::AppBox, "51393", kSync, nullptr,
                F::OfferDelete},
        AckCase{"dmp_sync_in_app_box", 24, 'V', 21, 1, 98, false, S::AppBox, "51393", kSync, nullptr,
                F::OfferDelete},
        AckCase{"k931_sync_in_dialog", 20, 'V', 21, 1, 133, false, S::MsgDlg, "51393", kSync, nullptr,
                F::OfferDelete},
        // The K375 never offers the delete after a write.
        AckCase{"k375_sync_without_delete", 21, 'V', 21, 1, 21, false, S::MsgDlg, "51393", kSync, nullptr,
                F::None},
        AckCase{"sync_refused", 19, 'V', 21, 0, 56, false, S::MsgDlg, "51394",
                "ERROR004: Failed, please try again.", nullptr, F::None},
        AckCase{"sync_wrong_length", 21, 'V', 22, 1, 21, false, S::MsgDlg, "51394",
                "ERROR004: Failed, please try again.", nullptr, F::None},
        AckCase{"delete_z_ok", 24, 'Z', 21, 1, 98, true, S::MsgDlg, "51395", "\r\nSuccess.", nullptr,
                F::None},
        AckCase{"delete_z_refused", 20, 'Z', 21, 0, 133, true, S::MsgDlg, "51396", kFailed,
                "\r\n004: ", F::None},
        AckCase{"delete_z_other_length_shows_nothing", 19, 'Z', 22, 1, 52, true, S::None, nullptr, nullptr,
                nullptr, F::None},
        AckCase{"delete_s_ok", 21, 's', 21, 1, 21, true, S::MsgDlg, "51402", "Success.", nullptr, F::None},
        AckCase{"delete_s_refused", 19, 's', 21, 0, 70, true, S::MsgDlg, "51396", kFailed, nullptr, F::None},
        AckCase{"manual_delete_ok", 19, '^', 21, 1, 56, false, S::MsgDlg, "51398", "\r\nSuccess.", nullptr,
                F::None},
        AckCase{"manual_delete_refused", 20, '^', 21, 0, 133, false, S::MsgDlg, "51396", kFailed,
                "\r\n006: ", F::None},
        AckCase{"manual_delete_other_length", 24, '^', 30, 1, 98, false, S::MsgDlg, "51396", kFailed,
                "\r\n007: ", F::None},
        AckCase{"clock_confirmed", 21, '\\', 21, 1, 21, true, S::FrameBox, "51426", "Success to setup time!",
                nullptr, F::None},
        AckCase{"gsm_written", 19, 0x81, 21, 1, 56, true, S::FrameBox, "51407",
                "Succeeded to setup mobile number.", nullptr, F::None},
        AckCase{"gsm_refused", 24, 0x81, 21, 0, 98, true, S::AppBox, "51408",
                "Communication errorr, code 12.", nullptr, F::None},
        AckCase{"printer_written", 20, 0x83, 21, 1, 133, true, S::FrameBox, "51410",
                "Succeeded to setup GPRS.", nullptr, F::None},
        AckCase{"printer_refused", 19, 0x83, 21, 0, 56, true, S::AppBox, "51411",
                "Communication errorr, code 13.", nullptr, F::None},
        AckCase{"gprs_written", 19, 0x8D, 21, 1, 70, true, S::FrameBox, "51416", "Succeeded to setup GPRS.",
                nullptr, F::None},
        AckCase{"gprs_refused", 24, 0x8D, 21, 0, 98, true, S::AppBox, "51417", "Communication GPRS errorr",
                nullptr, F::None},
        AckCase{"wifi_written_by_code_133", 19, 0x8D, 21, 1, 133, true, S::FrameBox, "51412",
                "Succeeded Config WIFI information.", nullptr, F::None},
        // The K931 is always a WIFI logger, whatever its device code.
        AckCase{"k931_wifi_refused", 20, 0x8D, 21, 0, 52, true, S::AppBox, "51413",
                "Conffig WIFI information failed.", nullptr, F::None},
        AckCase{"k375_channels_written", 21, 'n', 21, 1, 21, true, S::FrameBox, "51404",
                "Succeeded to setup k375 channels setup.", nullptr, F::None},
        AckCase{"k375_channels_refused", 21, 'n', 21, 0, 21, true, S::AppBox, "51405",
                "Communication errorr, code 13", nullptr, F::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagedAcknowledgements, EachFamilyTakesOnlyItsOwnSetupCodes) {
    // Each pair is sent as a success, length 21 and status 1, so only the pairing of family and
    // code can make it unhandled.
    for (const auto& [family, code] : std::vector<std::pair<int, uint8_t>>{
             {21, 0x81}, {21, 0x83}, {21, 0x8D}, {19, 'n'}, {24, 'n'}, {20, 'j'}, {19, '\\'}})
        EXPECT_FALSE(DecideAcknowledgement({family, code, 21, 1}).handled)
            << "family " << family << " code " << int(code);
}

// Length counts before status: 22 bytes with status 1 is a failure, although status 1 in 21 bytes
// asks for the next package. Status 0 means an empty logger, not an error.
TEST(PagedAnswer, StatusAndLengthDecide) {
    EXPECT_EQ(ClassifyPagedAnswer(21, 1), PagedAnswer::NextPackage);
    EXPECT_EQ(ClassifyPagedAnswer(21, 0), PagedAnswer::NoLogs);
    EXPECT_EQ(ClassifyPagedAnswer(21, 2), PagedAnswer::Failed);
    EXPECT_EQ(ClassifyPagedAnswer(22, 1), PagedAnswer::Failed);
}

// A reply of code with its bytes from 15 (status first) and length n.
std::vector<uint8_t> Reply(uint8_t code, std::vector<uint8_t> params, size_t n) {
    // A frame has 15 bytes before the parameters and 5 after them, so 84 bytes leave 64 for
    // parameters, at 15 to 78. A longer list is cut to fit. `n` must be at least 20, since the
    // unsigned subtraction would wrap below that.
    params.resize(n - 20, 0);
    return wire::Frame(code, "QS00000001", params);
}

// Writes over the finished frame without growing it, so the text must end within the frame. It may
// run into the closing bytes, as the 70-byte network reply does on purpose.
void Put(std::vector<uint8_t>& f, size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), f.begin() + long(at));
}

TEST(SetupReplies, GsmSettingsUpToTheFirstZeroOfEachNumber) {
    // The interval is stored low byte first at 16: 2C 01 is 0x012C, or 300. The numbers follow at
    // 19, 39 and 59, each 20 bytes wide, so the third ends at 78, the last data byte.
    std::vector<uint8_t> f = Reply(0x8B, {1, 0x2C, 0x01, 2}, 84);
    Put(f, 19, "13800138000");
    Put(f, 39, "+8613900139000");
    Put(f, 59, "12345678901234567890"); // fills its width: no zero byte
    const GsmReply g = ParseGsmReply(f.data(), int(f.size()));
    EXPECT_EQ(g.alarmInterval, 300);
    EXPECT_EQ(g.phone[0], "13800138000");
    EXPECT_EQ(g.phone[1], "+8613900139000");
    EXPECT_EQ(g.phone[2], "12345678901234567890");
    // A short reply: what it lacks reads empty, nothing beyond it.
    const GsmReply shortOne = ParseGsmReply(f.data(), 45);
    EXPECT_EQ(shortOne.phone[0], "13800138000");
    EXPECT_EQ(shortOne.phone[1], "+");
    EXPECT_EQ(shortOne.phone[2], "");
}

TEST(SetupReplies, NetworkLayoutByLength) {
    std::vector<uint8_t> f85 = Reply(0x8F, {1}, 85);
    Put(f85, 16, "192.168.100.200");
    // The port fills its four bytes and the APN follows at once without a zero between them, so
    // the parser has to stop at the field's width.
    Put(f85, 48, "9000");
    Put(f85, 52, "cmnet");
    const NetReply wide = ParseNetReply(f85.data(), int(f85.size()));
    EXPECT_TRUE(wide.layout85);
    EXPECT_EQ(wide.ip, "192.168.100.200");
    EXPECT_EQ(wide.port, "9000");
    EXPECT_EQ(wide.apn, "cmnet");

    std::vector<uint8_t> f70 = Reply(0x8F, {1}, 70);
    Put(f70, 16, "10.0.0.1");
    Put(f70, 31, "8080");
    // The 32 characters start at 35, and only the 30 up to byte 64 are data; the final "b1" lies
    // in the closing bytes and must not appear.
    Put(f70, 35, "internet.apn.example.com.cn.lab1"); // the data of a 70-byte reply end at 65
    const NetReply narrow = ParseNetReply(f70.data(), int(f70.size()));
    EXPECT_FALSE(narrow.layout85);
    EXPECT_EQ(narrow.ip, "10.0.0.1");
    EXPECT_EQ(narrow.port, "8080");
    EXPECT_EQ(narrow.apn, "internet.apn.example.com.cn.la");
}

TEST(SetupReplies, ChannelSetupAndItsMultiplier) {
    // The 9s stand in bytes that no expected value includes, so reading at a wrong offset would
    // show. The first channel's low display limit is 18 FC, or 0xFC18, which is -1000 as a signed
    // value. The last four bytes, 10 27 00 00, are 10000 and give a multiplier of 1.0.
    std::vector<uint8_t> f =
        Reply('j', {1,    4, 20, 0x18, 0xFC, 9,   9, 0xE8, 0x03, 9, 9,   0,   20,  0,    0,    9, 9, 0xF4,
                    0x01, 9, 9,  1,    'm',  '3', 0, 'L',  0,    0, 'k', 'g', 'h', 0x10, 0x27, 0, 0},
              55);
    const ChannelSetupReply c = ParseChannelSetupReply(f.data(), int(f.size()));
    EXPECT_EQ(c.currentLow[0], 4);
    EXPECT_EQ(c.currentHigh[0], 20);
    EXPECT_EQ(c.displayLow[0], -1000);
    EXPECT_EQ(c.displayHigh[0], 1000);
    EXPECT_EQ(c.currentLow[1], 0);
    EXPECT_EQ(c.displayHigh[1], 500);
    EXPECT_EQ(c.workMode, 1);
    EXPECT_EQ(c.unit[0], "m3");
    EXPECT_EQ(c.unit[1], "L");
    // This unit fills all three bytes and is followed directly by the multiplier, so its width
    // ends it, not a zero.
    EXPECT_EQ(c.unit[2], "kgh");
    EXPECT_FLOAT_EQ(c.multiplier, 1.0f);
    // A reply too short for the multiplier reads it as zero.
    EXPECT_EQ(ParseChannelSetupReply(f.data(), 50).multiplier, 0.0f);
}

TEST(SetupReplies, CalibrationValueOnlyWithinTheReply) {
    std::vector<uint8_t> f = Reply(0x11, {0}, 40);
    // Low byte first: 21 03 reads as 0x0321. In 40 bytes the data run to 34, so both bytes count.
    f[31] = 0x21;
    f[32] = 0x03;
    EXPECT_EQ(CaliReadValue(f.data(), int(f.size())), 0x0321);
    // Here the data end at 31, so only half of the value is left, and the result is 0 rather than
    // a value made from one byte.
    EXPECT_EQ(CaliReadValue(f.data(), 37), 0); // bytes 31-32 are no data of a 37-byte reply
}

} // namespace
