// Which parser each family's handler gives a property reply, by length and
// by the device code held before it; the K247 rules; the channel kinds
// applied to the shared record; the second-channel mark.
#include "replies/PropertyDispatch.h"
#include "ReplyFixture.h"
#include "app/ResourceIds.h"
#include "base/ChannelKinds.h"
#include "replies/SecondChannel.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using L = PropertyLayout;
using O = PropertyOutcome;

// One reply of n bytes sent to one family's handler. A row whose outcome is not Parsed lists no
// layouts and expects pane 0.
struct Case {
    int family;
    int n;
    uint16_t held;
    O outcome;
    std::vector<L> layouts;
    int pane;
    int index = 0;    // the K792 pane's device-type choice
    int byte15 = 1;   // K931 readiness byte
    // Since 0 means "use the held code", a row cannot ask for a reply that really carries code 0.
    uint8_t code = 0; // byte 40, 0: the held code
};

// The last five bytes of a frame are not data, so byte 40 belongs to the data only from 46 bytes
// up (40 < 46 - 5). A shorter reply keeps what the fixture put there.
std::vector<uint8_t> Reply(int n, uint8_t code, int byte15) {
    ReplyFixture r(n, 'T');
    if (n > 45) r.U8(15, byte15).U8(40, code);
    return r.Bytes();
}

// Settings filled with values that no expected parse result uses, so a field left alone can be
// told from one that was written, even with zero. The serial is copied with its terminator: ten
// characters and the zero make 11.
DEVICE_SETTINGS Prefilled(int family, uint16_t held) {
    DEVICE_SETTINGS s{};
    std::memcpy(s.m_deviceSN, "OLDSERIAL0", 11);
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = held;
    s.m_logInterval = -5;
    s.m_nK247SubType = 99;
    s.m_bK247Reply72 = 7;
    return s;
}

// The same length can lead to different parsers. Family 19 with 101 bytes takes GAS_100 when 103
// is held but GAS when 56 is held, and family 7 with 110 bytes takes K792_110 only for device
// index 3, not for 2 or 6. Family 20 refuses a 100-byte reply whose byte 15 is 0.
TEST(PropertyDispatch, HandlersByLengthAndHeldCode) {
    const Case cases[] = {
        {1, 99, 5, O::Parsed, {L::VR536_99}, IDP_SETUP_VR536},
        {1, 101, 5, O::Parsed, {L::VR536_101}, IDP_SETUP_VR536},
        {1, 121, 5, O::Parsed, {L::VR536_101}, IDP_SETUP_VR536},
        {1, 100, 5, O::Failed, {}, 0},
        {9, 99, 41, O::Parsed, {L::VR536_99}, IDP_SETUP_VR536},
        {9, 101, 41, O::Parsed, {L::VR536_101}, IDP_SETUP_VR536},
        {9, 121, 41, O::Failed, {}, 0},
        {12, 101, 51, O::Parsed, {L::VR536_101}, IDP_SETUP_VR536},
        {12, 99, 51, O::Failed, {}, 0},
        {2, 50, 2, O::Parsed, {L::VR295}, IDP_SETUP_VR295},
        {3, 76, 37, O::Parsed, {L::VR295}, IDP_SETUP_VR295},
        {3, 79, 37, O::Failed, {}, 0},
        {4, 79, 23, O::Parsed, {L::VR6291}, IDP_SETUP_VR6291},
        {4, 76, 23, O::Failed, {}, 0},
        {16, 60, 39, O::Parsed, {L::K468T2}, IDP_SETUP_K468T2},
        {18, 71, 22, O::Parsed, {L::VR263}, IDP_SETUP_VR263},
        {18, 72, 22, O::Failed, {}, 0},
        {17, 121, 50, O::Parsed, {L::K468T8_121}, IDP_SETUP_K468T8},
        {17, 217, 50, O::Parsed, {L::K468T8_217}, IDP_SETUP_K468T8},
        {17, 212, 50, O::Parsed, {L::K468T8_218}, IDP_SETUP_K468T8},
        {17, 218, 50, O::Parsed, {L::K468T8_218}, IDP_SETUP_K468T8},
        {17, 213, 50, O::Failed, {}, 0},
        {13, 100, 54, O::Parsed, {L::K617}, IDP_SETUP_K617},
        {13, 98, 54, O::Parsed, {L::K792}, IDP_SETUP_K792},
        {13, 99, 54, O::Failed, {}, 0},
        {7, 110, 69, O::Parsed, {L::K792}, IDP_SETUP_K792, 6},
        {7, 110, 69, O::Parsed, {L::K792}, IDP_SETUP_K792, 2},
        {7, 110, 69, O::Parsed, {L::K792_110}, IDP_SETUP_K792, 3},
        {25, 98, 74, O::Parsed, {L::K792_98}, IDP_SETUP_K792},
        {32, 98, 73, O::Parsed, {L::K792_98}, IDP_SETUP_K792},
        {7, 98, 75, O::Parsed, {L::K792}, IDP_SETUP_K792},
        {7, 99, 1, O::Parsed, {L::K792}, IDP_SETUP_K792},
        {7, 100, 107, O::Parsed, {L::K792}, IDP_SETUP_K792},
        {7, 104, 66, O::Parsed, {L::K792}, IDP_SETUP_K792},
        {7, 101, 1, O::Failed, {}, 0},
        {21, 98, 21, O::Parsed, {L::K375}, IDP_SETUP_K375},
        {21, 100, 103, O::Parsed, {L::GAS_100}, IDP_SETUP_GAS},
        {21, 99, 21, O::Failed, {}, 0},
        {20, 100, 133, O::Parsed, {L::K931}, IDP_SETUP_K931},
        {20, 60, 133, O::Parsed, {L::K931}, IDP_SETUP_K931},
        {20, 100, 133, O::Failed, {}, 0, 0, 0},
        {24, 100, 98, O::Parsed, {L::GAS_100}, IDP_SETUP_DMP_V5},
        {24, 101, 98, O::Failed, {}, 0},
        {19, 60, 114, O::Parsed, {L::GAS_T}, IDP_SETUP_GAS},
        {19, 102, 116, O::Parsed, {L::GAS_T}, IDP_SETUP_GAS},
        {19, 100, 102, O::Parsed, {L::GAS_100}, IDP_SETUP_GAS},
        {19, 101, 103, O::Parsed, {L::GAS_100}, IDP_SETUP_GAS},
        {19, 101, 56, O::Parsed, {L::GAS}, IDP_SETUP_GAS},
        {19, 100, 56, O::Parsed, {L::GAS_100}, IDP_SETUP_GAS},
        // The held code chooses, not the code the reply brings.
        {19, 101, 56, O::Parsed, {L::GAS}, IDP_SETUP_GAS, 0, 1, 114},
        {19, 102, 56, O::Failed, {}, 0},
        {8, 99, 8, O::NoHandler, {}, 0},
        // Family 10 answers as family 9.
        {10, 99, 40, O::Parsed, {L::VR536_99}, IDP_SETUP_VR536},
        {10, 101, 40, O::Parsed, {L::VR536_101}, IDP_SETUP_VR536},
        {23, 99, 33, O::NoHandler, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "family " << c.family << ", " << c.n << " bytes, held code " << c.held);
        // In the row with held code 56 and code 114, dispatch must still pick GAS by 56, while the
        // settings end up with 114.
        const uint8_t code = c.code ? c.code : uint8_t(c.held);
        const std::vector<uint8_t> reply = Reply(c.n, code, c.byte15);
        // Fresh settings for each row, because a successful parse overwrites the held code that
        // the next dispatch would choose by.
        DEVICE_SETTINGS s = Prefilled(c.family, c.held);
        PropertyReplyInput in;
        in.k792DeviceIndex = c.index;
        PropertyDispatchResult r = DispatchPropertyReply(reply.data(), c.n, s, in);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.layouts, c.layouts);
        EXPECT_EQ(r.pane, c.pane);
        // A parse is recognised by two fields it must replace, the serial and the device code; a
        // refused reply must leave both, and the log interval, at their prefilled values.
        if (c.outcome == O::Parsed) {
            EXPECT_STREQ(s.m_deviceSN, "QT20250107");
            EXPECT_EQ(s.m_deviceType, code); // adopted from byte 40
        } else {
            // An unknown length leaves the settings as they were.
            EXPECT_STREQ(s.m_deviceSN, "OLDSERIAL0");
            EXPECT_EQ(s.m_deviceType, c.held);
            EXPECT_EQ(s.m_logInterval, -5);
        }
    }
}

// The identify length decides along with the reply length and the held code. With 64 bytes,
// identify 22 gives K247_64 and sub-type 50, while identify 47 fails. With 101 bytes it is the
// other way round: 47 gives K247_40 and 22 fails.
TEST(PropertyDispatch, K247Rules) {
    struct K247Case {
        int n;
        int ident;
        uint16_t held;
        uint8_t code; // byte 40
        O outcome;
        // In order of running: the rows with two layouts parse the same reply twice, K247_30 first
        // and K247 after it.
        std::vector<L> layouts;
        int pane;
        int subType; // 99: unchanged
        int reply72; // 7: unchanged
        int family;  // PROP_PANE_TYPE afterwards
    } cases[] = {
        {71, 47, 13, 13, O::Parsed, {L::K247_30, L::K247}, IDP_SETUP_K247, 30, 0, 5},
        // The pane follows the code the first parse adopted.
        {71, 47, 13, 22, O::Parsed, {L::K247_30, L::K247}, IDP_SETUP_VR263, 30, 0, 5},
        {71, 22, 2, 2, O::Parsed, {L::K247}, IDP_SETUP_K247, 99, 0, 5},
        {71, 47, 22, 22, O::Parsed, {L::K247}, IDP_SETUP_VR263, 99, 0, 5},
        {72, 47, 2, 2, O::Parsed, {L::K247_10}, IDP_SETUP_K247, 10, 7, 5},
        {72, 51, 5, 5, O::Parsed, {L::K247}, IDP_SETUP_K247, 99, 1, 5},
        {72, 47, 22, 22, O::Parsed, {L::K247}, IDP_SETUP_VR263, 99, 0, 5},
        {64, 22, 2, 2, O::Parsed, {L::K247_64}, IDP_SETUP_K247, 50, 7, 5},
        {64, 47, 2, 2, O::Failed, {}, 0, 99, 7, 5},
        {100, 47, 13, 13, O::Parsed, {L::K247_20}, IDP_SETUP_K247, 20, 7, 5},
        {100, 22, 2, 2, O::Parsed, {L::K247_20}, IDP_SETUP_K247, 99, 7, 6},
        {101, 47, 13, 13, O::Parsed, {L::K247_40}, IDP_SETUP_K247, 40, 7, 5},
        {101, 22, 13, 13, O::Failed, {}, 0, 99, 7, 5},
        // Family 6 reads the eight-character model and the sampling byte.
        {74, 47, 25, 25, O::Parsed, {L::K247}, IDP_SETUP_K247, 99, 1, 6},
        {76, 47, 2, 2, O::Ignored, {}, 0, 99, 7, 5},
        {80, 47, 2, 2, O::Failed, {}, 0, 99, 7, 5},
    };
    for (const K247Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " bytes, identify " << c.ident << ", held code " << c.held);
        const std::vector<uint8_t> reply = Reply(c.n, c.code, 1);
        // Each row starts in family 5, so a 6 afterwards shows that the handler itself moved the
        // logger, as it does for 74 bytes with code 25 and for 100 bytes with identify 22.
        DEVICE_SETTINGS s = Prefilled(5, c.held);
        PropertyReplyInput in;
        in.identifyLength = c.ident;
        PropertyDispatchResult r = DispatchPropertyReply(reply.data(), c.n, s, in);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.layouts, c.layouts);
        EXPECT_EQ(r.pane, c.pane);
        // Sub-type and flag are checked on failed and ignored replies too, where 99 and 7 must
        // survive.
        EXPECT_EQ(s.m_nK247SubType, c.subType);
        EXPECT_EQ(s.m_bK247Reply72, c.reply72);
        EXPECT_EQ(s.PROP_PANE_TYPE, c.family);
    }
}

TEST(PropertyDispatch, KindsReachTheSharedRecord) {
    // A VR295 in Fahrenheit: the kind and its texts at once.
    ReplyFixture vr295(76, 'T');
    // Byte 65 is the VR295's temperature unit, and 0 there means Fahrenheit.
    vr295.U8(40, 2).U8(65, 0);
    std::vector<uint8_t> bytes = vr295.Bytes();
    gInfo.PROP_PANE_TYPE = LOGGER_VR295;
    // The record starts in Celsius, both kind and texts, so that the Fahrenheit checks below can
    // pass only through the reply.
    gInfo.CHTYPES[0] = CHTYPE_TEMP_C;
    SetChannelType(0, CHTYPE_TEMP_C);
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    std::memcpy(gInfo.m_rxFrame, bytes.data(), bytes.size());
    // The handler takes its input from the shared record, so the frame, its length and the family
    // must all be in place before the call.
    gInfo.m_rxLen = int(bytes.size());
    EXPECT_EQ(HandlePropertyReply().outcome, O::Parsed);
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_F);
    EXPECT_EQ(gInfo.CHUNIT[0], ChannelTextsForType(CHTYPE_TEMP_F).unit);

    // A K792 of code 107: the kind only; its handler sets the texts later.
    ReplyFixture k792(110, 'T');
    // Code 107 has a unit byte at 60, which moves the rest of the block up by one.
    k792.U8(40, 107).U8(60, 0);
    bytes = k792.Bytes();
    gInfo.PROP_PANE_TYPE = LOGGER_K792;
    gInfo.m_deviceType = 107;
    gInfo.m_nK792DeviceIndex = 6; // 110 bytes read with the plain K792 layout
    gInfo.CHTYPES[0] = CHTYPE_TEMP_C;
    // Undoes the Fahrenheit kind and unit that the VR295 half left on channel 0.
    SetChannelType(0, CHTYPE_TEMP_C);
    // No clearing is needed this time: 110 bytes cover the 76 of the previous reply completely.
    std::memcpy(gInfo.m_rxFrame, bytes.data(), bytes.size());
    gInfo.m_rxLen = int(bytes.size());
    PropertyDispatchResult r = HandlePropertyReply();
    EXPECT_EQ(r.layouts, std::vector<L>{L::K792});
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_F);
    // The kind has changed but the unit is still the Celsius one, which is what a change reported
    // without its texts flag has to do.
    EXPECT_EQ(gInfo.CHUNIT[0], ChannelTextsForType(CHTYPE_TEMP_C).unit);

    // A kind for a channel outside the record changes nothing.
    ApplyChannelKinds({{MAX_CHANNELS, 5, true}, {-1, 5, true}});
}

// The frame holds whatever earlier tests left in it, so the oversized length is judged by its
// outcome alone and not by field values.
TEST(PropertyDispatch, ARxLengthBeyondTheBufferReadsOnlyTheBuffer) {
    gInfo.PROP_PANE_TYPE = LOGGER_VR295;
    gInfo.m_rxLen = 1 << 20;
    EXPECT_EQ(HandlePropertyReply().outcome, O::Parsed);
    gInfo.m_rxLen = -3;
    EXPECT_EQ(HandlePropertyReply().outcome, O::Parsed); // any length, read as empty
    // A negative length counts as no data, and fields without data read as zero.
    EXPECT_EQ(gInfo.m_logInterval, 0);
}

// Each row marks a local array, and the last part repeats one code on the shared record.
TEST(SecondChannel, MarksHumidityUnlessTheCodeCarriesAnotherKind) {
    struct Case {
        uint16_t code;
        uint8_t expected;
    } cases[] = {
        {6, 1},
        {200, 1},
        {1, 1},
        {64, 0},
        {2, 0},
        {147, 0},
        // The second channel of these is a temperature in the device table.
        {8, 0},
        {69, 0},
        {71, 0},
        {72, 0},
    };
    for (const Case& c : cases) {
        // Channel 1 starts at 0, so an expected 0 means it was left alone. The 3 and 1 beside it
        // catch a write to the wrong channel.
        uint8_t kinds[MAX_CHANNELS] = {3, 0, 1};
        MarkSecondChannel(c.code, kinds);
        EXPECT_EQ(kinds[1], c.expected) << c.code;
        EXPECT_EQ(kinds[0], 3);
        EXPECT_EQ(kinds[2], 1);
    }
    gInfo.CHTYPES[1] = 0;
    // The form without an array works on gInfo; code 200 is one that the table above expects to be
    // marked.
    MarkSecondChannel(200);
    EXPECT_EQ(gInfo.CHTYPES[1], 1);
}

} // namespace
