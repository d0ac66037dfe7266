// The K792 writers from a table of device codes to whole request frames,
// the writer each logger gets, their checks as one numbered list, and
// values a layout cannot carry.
#include "setup/ConfigWriter_K792.h"

#include "base/TextLookup.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

namespace {

using wire::Hex;

using Bytes = std::vector<uint8_t>;

// Checks K792 writes from settings to bytes, with the expected block assembled from hex text.
// Settings builds a passing set for a device code, K792WriterFor picks one of two writers, and
// PrepareConfigWrite yields an op or violations. The layout depends on the device code, the device
// index and the global gInfo.CHNUM, so a test sets the channel count before preparing a write.
// Head, kModes and kTwoPairs mirror the values in Settings and must change together with them.
const QDateTime kPinned(QDate(2026, 12, 31), QTime(23, 59, 58));
const std::string kSerial = "AB12345678";

// Hex text such as "90 01 00 00" into bytes.
Bytes FromHex(const std::string& text) {
    // Text without tokens gives no bytes, which lets a table row leave out its unit byte.
    Bytes out;
    std::istringstream in(text);
    std::string b;
    // Reading by token skips blanks, so parts may start with one, as the limits joined to
    // kTwoPairs do.
    while (in >> b)
        out.push_back(uint8_t(std::stoi(b, nullptr, 16)));
    return out;
}

// Starts from value-initialised settings, so fields not set here and the bytes behind the name are
// zero. A new object per call keeps one case's changes out of the next.
DEVICE_SETTINGS Settings(uint16_t code) {
    DEVICE_SETTINGS s{};
    std::strcpy(s.m_deviceName, "Cold room 3");
    std::strcpy(s.m_deviceSN, kSerial.c_str());
    s.PROP_PANE_TYPE = LOGGER_K792;
    s.m_deviceType = code;
    s.m_sampleInterval = 10;
    s.m_logInterval = 600;
    s.m_downMode = 1;
    s.m_tempUnit = 0;
    s.m_startMode = 1;
    s.m_stopMode = 0;
    s.m_delayTime = 3600;
    s.m_soundAlarm = 1;
    s.m_displayMode = 0;
    s.m_powerMode = 1;
    // Distinct values per channel reveal a swap. Limits go out unscaled: 400 is 90 01 and -100 is
    // 9c ff, low byte first.
    const int high[4] = {400, 900, 300, 50}, low[4] = {-100, 100, -300, -50};
    for (int ch = 0; ch < 4; ++ch) {
        s.m_chHigh[ch] = high[ch];
        s.m_chLow[ch] = low[ch];
    }
    // Tenths, as the pane stores them (-2.5 is -25).
    const double offsets[8] = {5, -25, 7, -3, 1, 2, 3, 4};
    // All eight offsets are filled because the Dev97 layout sends eight, while the other layouts
    // take only the first two to four.
    std::copy(std::begin(offsets), std::end(offsets), s.m_chOffset);
    s.m_alarmDelay = 30;
    return s;
}

// The head every layout shares: 'U' 0x01, the pinned clock, the name, the
// device code, the intervals (10, 600) and the down mode.
Bytes Head(uint16_t code) {
    Bytes p = FromHex("01 58 59 23 31 12 20 26");
    // The array initialiser pads the name with zeros to the 24 bytes of the field.
    const char name[24] = "Cold room 3";
    p.insert(p.end(), name, name + 24);
    p.push_back(uint8_t(code));
    // Sampling 10 is 0a in one byte, logging 600 is 58 02 00 00 in four, and the down mode
    // follows.
    const Bytes rest = FromHex("0a 58 02 00 00 01");
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
}

// Start 1, stop 0, delay 3600, sound 1, display 0, power 1.
const char* const kModes = "01 00 10 0e 00 00 01 00 01";
// CH1 limits take four bytes each and CH2 limits two: 400, -100, then 900, 100.
const char* const kTwoPairs = "90 01 00 00 9c ff ff ff 84 03 64 00";

class K792WriterTest : public ::testing::Test {
  protected:
    // gInfo is global, so each test starts from the same channel count and device index whatever
    // ran before.
    void SetUp() override {
        ClearLanguageFile();
        gInfo.CHNUM = 2;
        gInfo.m_nK792DeviceIndex = 0;
    }
};

} // namespace

// Two things pick a layout. The code and device index choose the writer: 69 with index 1 and 97
// with index 0 get Dev97, whereas 69 with index 6 and 97 with index 7 get the plain one. Inside
// the plain writer the code, and for code 8 also the channel count, decides the fields: three
// channels give 90 bytes, two give 84.
TEST_F(K792WriterTest, EveryLayoutByteForByte) {
    struct Case {
        uint16_t code;
        uint32_t chnum;
        int deviceIndex;
        bool dev97;
        // Codes 107 and 144 carry the temperature unit in the block, which makes their frames one
        // byte longer than that of code 1.
        std::string unit; // the byte before the modes
        std::string limits;
        // Length is 15 frame bytes, 39 of Head, an optional unit byte, nine mode bytes, the limits
        // part and five closing bytes; code 1 gives 15 + 39 + 9 + 16 + 5 = 84.
        size_t length;
    };
    const std::string two = kTwoPairs;
    const Case cases[] = {
        {1, 3, 0, false, "", two + " 05 00 e7 ff", 84},
        {107, 2, 0, false, "00", two + " 05 00 e7 ff", 85},
        {144, 2, 0, false, "00", two + " 05 00 e7 ff", 85},
        {146, 1, 0, false, "", two + " 05 00 e7 ff", 84}, // the unit goes apart
        {76, 2, 0, false, "", two + " 05 00 e7 ff 1e 00", 86},
        {66, 3, 0, false, "", two + " 2c 01 d4 fe 05 00 e7 ff 07 00", 90},
        // Three channels of code 8 send their offsets as code 66 does.
        {8, 3, 0, false, "", two + " 2c 01 d4 fe 05 00 e7 ff 07 00", 90},
        {8, 2, 0, false, "", two + " 05 00 e7 ff", 84},
        {48, 3, 0, false, "", "90 01 9c ff 84 03 64 00 2c 01 d4 fe 05 e7 07 00", 84},
        {69, 4, 6, false, "", two + " 05 00 e7 ff 2c 01 d4 fe 32 00 ce ff 07 00 fd ff", 96},
        {69, 4, 1, true, "", two + " 05 00 e7 ff 07 00 fd ff 01 00 02 00 03 00 04 00", 96},
        {97, 8, 0, true, "", two + " 05 00 e7 ff 07 00 fd ff 01 00 02 00 03 00 04 00", 96},
        {97, 8, 7, false, "", two + " 05 00 e7 ff", 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " index " << c.deviceIndex);
        // Must precede PrepareConfigWrite: the two code 8 rows differ in nothing else that goes
        // in, yet expect different layouts.
        gInfo.CHNUM = c.chnum;
        const DEVICE_SETTINGS s = Settings(c.code);
        const ConfigWriter& w = K792WriterFor(c.code, c.deviceIndex);
        // Compares addresses, so it proves which writer object was chosen and not just that both
        // would act alike.
        EXPECT_EQ(&w, c.dev97 ? &kConfigWriter_K792_Dev97 : &kConfigWriter_K792);
        const ConfigWrite write = PrepareConfigWrite(w, {s, kPinned, QString()});
        ASSERT_TRUE(write.violations.empty()) << write.violations.front().toStdString();
        Bytes params = Head(c.code);
        // The order is part of the format: the unit stands between the down mode and the start
        // mode.
        for (const std::string& part : {c.unit, std::string(kModes), c.limits}) {
            const Bytes b = FromHex(part);
            params.insert(params.end(), b.begin(), b.end());
        }
        const Bytes frame = RequestFrame(write.op, LOGGER_K792, kSerial);
        EXPECT_EQ(Hex(frame), Hex(wire::Frame('U', kSerial, params)));
        EXPECT_EQ(frame.size(), c.length);
        EXPECT_EQ(write.op.wait.timerId, TIMER_REPLY);
        EXPECT_EQ(write.op.wait.timeoutMs, 2600);
        EXPECT_EQ(write.op.wait.retries, 2);
        EXPECT_EQ(write.op.wait.expectedReply, std::optional<uint8_t>(0));
    }
}

TEST_F(K792WriterTest, UnicodeNamesTravelAsUtf16) {
    DEVICE_SETTINGS s = Settings(74);
    // The new name is shorter than "Cold room 3", so clearing first keeps old characters from
    // staying behind its terminator.
    std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
    std::strcpy(s.m_deviceName, "\xE5\x86\xB7\xE5\xBA\x93 A"); // two CJK characters, a blank, "A"
    const ConfigWrite write = PrepareConfigWrite(kConfigWriter_K792, {s, kPinned, QString()});
    ASSERT_TRUE(write.violations.empty());
    const Bytes frame = RequestFrame(write.op, LOGGER_K792, kSerial);
    // The name starts at 23, after 15 frame bytes, the leading 01 and seven clock bytes. Each code
    // unit goes low byte first, so U+51B7 is b7 51, and zeros fill the rest.
    EXPECT_EQ(Hex(Bytes(frame.begin() + 23, frame.begin() + 33)), "b7 51 93 5e 20 00 41 00 00 00 ");
    // Thirteen characters do not fit twelve code units: refused, not cut.
    std::strcpy(s.m_deviceName, "ABCDEFGHIJKLM");
    const ConfigWrite tooLong = PrepareConfigWrite(kConfigWriter_K792, {s, kPinned, QString()});
    ASSERT_EQ(tooLong.violations.size(), 1u);
    // Thirteen code units need 26 bytes, and the message states the limit in bytes.
    EXPECT_EQ(
        ViolationListText(kConfigWriter_K792, tooLong.violations),
        "Configuration is invalid.\r\n1. Name: the text is too long, the logger takes at most 24 bytes.");
}

// Both writers use the same limits, but the plain one prints the order violation without a blank
// after the number and Dev97 prints it with one. The expected strings keep that difference.
TEST_F(K792WriterTest, ChecksAreListedInOrder) {
    struct Case {
        int sample, log, delay;
        bool dev97;
        QString shown; // empty: passes
    } cases[] = {
        {0, 1, 50000, false,
         "Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 and 240."
         "\r\n2. Log interval must be between 2 and 86400.\r\n3. Delay time must be between 0 and 43200."},
        {10, 10, 0, false,
         "Configuration is invalid.\r\n1.Invalid configuration. The Log interval must be more than that of "
         "Sampling interval."},
        {10, 10, 0, true,
         "Configuration is invalid.\r\n1. Invalid configuration. The Log interval must be more than that of "
         "Sampling interval."},
        {10, 60, -1, false, "Configuration is invalid.\r\n1. Delay time must be between 0 and 43200."},
        {10, 60, 43200, false, {}},
        {240, 86400, 0, true, {}},
        // A negative log interval is a huge unsigned one: out of range, not below.
        {10, -5, 0, false, "Configuration is invalid.\r\n1. Log interval must be between 2 and 86400."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " " << c.log << " " << c.delay);
        DEVICE_SETTINGS s = Settings(c.dev97 ? 97 : 1);
        s.m_sampleInterval = uint8_t(c.sample);
        s.m_logInterval = c.log;
        s.m_delayTime = c.delay;
        const ConfigWriter& w = c.dev97 ? kConfigWriter_K792_Dev97 : kConfigWriter_K792;
        const ConfigWrite write = PrepareConfigWrite(w, {s, kPinned, QString()});
        // Passing rows are settled on the violations alone, because a passing write has no list to
        // render.
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(write.violations.empty());
            continue;
        }
        EXPECT_EQ(ViolationListText(w, write.violations), c.shown);
    }
}

// These settings pass the range checks and fail on field width: -129 is below the one-byte minimum
// of -128, and 40000 is above 32767. The lines follow the block, limits before offsets.
TEST_F(K792WriterTest, ValuesALayoutCannotCarryAreRefusedByName) {
    gInfo.CHNUM = 3;
    DEVICE_SETTINGS s = Settings(48);
    s.m_chOffset[1] = -129; // one byte in this layout
    s.m_chHigh[0] = 40000;
    ConfigWrite write = PrepareConfigWrite(kConfigWriter_K792, {s, kPinned, QString()});
    EXPECT_EQ(ViolationListText(kConfigWriter_K792, write.violations),
              "Configuration is invalid.\r\n1. CH1 High: the value 40000 cannot be sent to the logger."
              "\r\n2. E.Offset CH2: the value -129 cannot be sent to the logger.");
    s = Settings(76);
    // The alarm delay has two bytes in the code 76 layout, and 70000 is more than even an unsigned
    // 16-bit field holds.
    s.m_alarmDelay = 70000;
    write = PrepareConfigWrite(kConfigWriter_K792, {s, kPinned, QString()});
    EXPECT_EQ(ViolationListText(kConfigWriter_K792, write.violations),
              "Configuration is invalid.\r\n1. Alarm Delay: the value 70000 cannot be sent to the logger.");
}
