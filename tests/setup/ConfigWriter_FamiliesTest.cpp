// The K247, K468T8, VR263 and VR6291 writers from tables of settings to
// whole request frames, their checks in the message shapes the user sees,
// and the K247 adjustment request.
#include "base/Secrets.h"
#include "base/TextLookup.h"
#include "setup/ConfigWriter.h"
#include "setup/K247Adjust.h"
#include "support/TempProgramFolder.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds settings for several logger families, lets a writer selected by family, sub-code or
// device code prepare the request, and compares the result with bytes or messages spelled out
// here. Settings gives valid starting values, and a case alters them before PrepareConfigWrite is
// called. Accepted settings go on to RequestFrame, mostly through FrameOf; refused ones go through
// Shown, which applies the writer's message style. The clock is pinned because some blocks contain
// it. The last tests do the same for the K247 adjustment values, from typed text to frame, and
// check its password.
const QDateTime kPinned(QDate(2026, 12, 31), QTime(23, 59, 58));
// The pinned clock with two decimal digits in each byte, from seconds up to the year: 58, 59, 23,
// 31, 12, then 20 26.
const Bytes kClock = {0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};
const std::string kSerial = "AB12345678";

using wire::Le;

// Copies the 24 bytes without looking for a terminator, so a name that fills the field is expected
// in full.
void Name(Bytes& b, const DEVICE_SETTINGS& s) {
    for (int i = 0; i < 24; ++i)
        b.push_back(uint8_t(s.m_deviceName[i]));
}

// The size counts UTF-8 bytes, not characters. Shorter text is padded with zeros and longer text
// is cut at the field's end.
void Text(Bytes& b, const QString& text, int size) {
    const QByteArray bytes = text.toUtf8();
    for (int i = 0; i < size; ++i)
        b.push_back(i < bytes.size() ? uint8_t(bytes[i]) : 0);
}

struct Settings {
    DEVICE_SETTINGS s{};
    explicit Settings(int family) {
        std::strcpy(s.m_deviceName, "Cold room 3");
        std::strcpy(s.m_deviceSN, kSerial.c_str());
        s.PROP_PANE_TYPE = family;
        s.m_sampleInterval = 10;
        s.m_logInterval = 600;
        s.m_chOffset[0] = 0.5;
        s.m_chOffset[1] = -1.55; // rounds half away from zero: -16
        s.m_chOffset[2] = 2.0;
        s.m_tempUnit = 1;
        s.m_startOption = 1;
        s.m_startValue = 3600;
        s.m_fireRate = 50;
    }
};

// What the user is shown for the first message of a refused write.
QString Shown(const ConfigWriter& w, const ConfigWrite& cw) {
    if (cw.violations.empty()) return {};
    // The style decides who adds the number and heading: FirstViolationText and ViolationListText
    // add theirs, while a FirstAsIs message already contains what the user sees.
    switch (w.style) {
    case ViolationStyle::FirstViolation:
        return FirstViolationText(cw.violations.front());
    case ViolationStyle::FirstAsIs:
        return cw.violations.front();
    case ViolationStyle::List:
        return ViolationListText(w, cw.violations);
    }
    return {};
}

Bytes FrameOf(const ConfigWrite& w, const DEVICE_SETTINGS& s) {
    return RequestFrame(w.op, s.PROP_PANE_TYPE, kSerial);
}

class FamilyWriterTest : public ::testing::Test {
  protected:
    // Messages are compared with their English defaults, which a loaded language file could
    // replace.
    void SetUp() override { ClearLanguageFile(); }
};

// The K247 settings block as the wire format lists it.
Bytes K247Params(const DEVICE_SETTINGS& s, bool sampling, bool start) {
    // The smallest block is 36 bytes: 1, the name's 24, the interval's 4, three offsets of 2 and
    // the unit. The sampling interval adds 1 and the start fields add 5.
    Bytes p = {0x01};
    Name(p, s);
    if (sampling) p.push_back(s.m_sampleInterval);
    Le(p, s.m_logInterval, 4);
    // These three are the offsets 0.5, -1.55 and 2.0 from Settings in tenths, written as literals.
    // A case that changes the offsets cannot use this function as it is.
    Le(p, 5, 2);
    Le(p, -16, 2);
    Le(p, 20, 2);
    p.push_back(s.m_tempUnit);
    if (start) {
        p.push_back(s.m_startOption);
        Le(p, s.m_startValue, 4);
    }
    return p;
}

} // namespace

TEST_F(FamilyWriterTest, K247FramesBySubCode) {
    struct Case {
        int subCode, family, flag;
        const char* writer;
        bool sampling, start;
        size_t length;
    } cases[] = {
        {10, LOGGER_K247, 0, "SyncConfig_K247_10", true, false, 57},
        {20, LOGGER_K247, 0, "SyncConfig_K247_20", false, true, 61},
        {30, LOGGER_K247, 1, "SyncConfig_K247_20", false, true, 61},
        {40, LOGGER_K247, 0, "SyncConfig_K247_40", true, true, 62},
        {0, LOGGER_K247_B, 0, "SyncConfig_K247", false, false, 56},
        {0, LOGGER_K247_B, 1, "SyncConfig_K247", true, false, 57},
        {0, LOGGER_K247, 0, "SyncConfig_K247", false, true, 61},
        {77, LOGGER_K247, 1, "SyncConfig_K247", true, true, 62},
    };
    // Sub-codes 10, 20, 30 and 40 fix the fields by themselves: 30 sends no sampling interval
    // although its flag is 1. With 0 and the unlisted 77 the general writer is used, where the
    // flag adds the sampling interval and the family decides on the start fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-code " << c.subCode << " family " << c.family);
        Settings in(c.family);
        in.s.m_nK247SubType = c.subCode;
        in.s.m_bK247Reply72 = c.flag;
        const ConfigWriter& w = ConfigWriter_K247ForSubCode(c.subCode);
        EXPECT_STREQ(w.name, c.writer);
        const ConfigWrite cw = PrepareConfigWrite(w, {in.s, kPinned, QString()});
        ASSERT_TRUE(cw.violations.empty()) << cw.violations.front().toStdString();
        const Bytes frame = FrameOf(cw, in.s);
        EXPECT_EQ(frame, wire::Frame('U', kSerial, K247Params(in.s, c.sampling, c.start)));
        // The block plus 20 bytes for head, serial, code, check byte and tail: 36 + 20 = 56 for
        // the smallest, 62 with both optional parts.
        EXPECT_EQ(frame.size(), c.length);
        EXPECT_EQ(cw.op.wait.timeoutMs, 2600);
        EXPECT_EQ(cw.op.wait.retries, 2);
        // The code 0 is a real expectation; an empty optional would not compare equal to it.
        EXPECT_EQ(cw.op.wait.expectedReply, uint8_t(0));
    }
}

TEST_F(FamilyWriterTest, K247ShortKindSendsTheClockAndInterval) {
    Settings in(LOGGER_K247);
    in.s.m_nK247SubType = 50;
    const ConfigWriter& w = ConfigWriter_K247ForSubCode(50);
    EXPECT_STREQ(w.name, "SyncConfig_K247_50");
    const ConfigWrite cw = PrepareConfigWrite(w, {in.s, kPinned, QString()});
    ASSERT_TRUE(cw.violations.empty());
    Bytes p = {0x01};
    p.insert(p.end(), kClock.begin(), kClock.end());
    // The block ends here, with neither name nor offsets: 1 + 7 + 4 bytes, or 32 in the whole
    // frame.
    Le(p, 600, 4);
    EXPECT_EQ(FrameOf(cw, in.s), wire::Frame('U', kSerial, p));
    EXPECT_EQ(FrameOf(cw, in.s).size(), 32u);
    // This kind checks nothing: a 1 s interval is sent as it is.
    in.s.m_logInterval = 1;
    const ConfigWrite one = PrepareConfigWrite(w, {in.s, kPinned, QString()});
    ASSERT_TRUE(one.violations.empty());
    // The block starts at byte 15, after head, serial and code. One byte and the 7-byte clock come
    // first, so 23 is the low byte of the interval.
    EXPECT_EQ(FrameOf(one, in.s)[23], 1);
}

TEST_F(FamilyWriterTest, K247ChecksInTheirShapes) {
    const QString log = "Log interval must be between 2 and 86400.";
    const QString order =
        "Invalid configuration. The Log interval must be more than that of Sampling interval.";
    struct Case {
        int subCode, flag, sample, log;
        QString shown; // empty: sent
    } cases[] = {
        {10, 0, 0, 1,
         "Configuration is invalid.\r\n1. The sampling interval is invalid, and it must be in "
         "[1,240].\r\n2. " +
             log},
        {40, 0, 241, 100,
         "Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 and "
         "240.\r\n2. " +
             order},
        {40, 0, 10, 10, {}},
        {10, 0, 10, -5, "Configuration is invalid.\r\n1. " + log},
        {20, 0, 10, 90000, "1.  " + log},
        // Sub-code 20 sends no sampling interval, so it cannot stop the write.
        {20, 1, 60, 30, {}},
        {0, 1, 60, 30, "1. " + order},
        {0, 0, 60, 30, {}},
        {0, 0, 10, -5, "1. " + log},
        {50, 0, 0, 0, {}}, // the short kind checks nothing
        {50, 0, 0, 2, {}},
    };
    // The order of the intervals is checked only when the log interval is in range: 10 with -5
    // gives the range message alone. It also needs a sampling interval that is sent, so 60 with 30
    // is refused by the general writer with the flag set and accepted without it. Equal intervals
    // pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.subCode << " " << c.sample << " " << c.log);
        Settings in(LOGGER_K247);
        in.s.m_bK247Reply72 = c.flag;
        in.s.m_sampleInterval = uint8_t(c.sample);
        in.s.m_logInterval = c.log;
        const ConfigWriter& w = ConfigWriter_K247ForSubCode(c.subCode);
        const ConfigWrite cw = PrepareConfigWrite(w, {in.s, kPinned, QString()});
        EXPECT_EQ(Shown(w, cw), c.shown);
        // A message and a filled block exclude each other: a refused write must leave nothing to
        // send.
        EXPECT_EQ(cw.op.request.params.empty(), !c.shown.isEmpty());
    }
    EXPECT_EQ(WriterText(kConfigWriter_K247_10.question),
              "\r\nAre you sure to synchronize the configuration to the logger?");
    EXPECT_EQ(WriterText(kConfigWriter_K247.progress), "Synchronizing the configuration to the logger...");
}

namespace {

Bytes K468Head(const DEVICE_SETTINGS& s) {
    Bytes p = {0x01};
    p.insert(p.end(), kClock.begin(), kClock.end());
    Name(p, s);
    // The device code goes out as a single byte, so only its low eight bits are kept.
    p.push_back(uint8_t(s.m_deviceType & 0xFF));
    return p;
}

void K468Offsets(Bytes& p, const std::vector<int>& tenths) {
    for (int v : tenths)
        Le(p, v, 2);
}

Settings K468(int code) {
    Settings in(LOGGER_K468T8);
    in.s.m_deviceType = uint16_t(code);
    in.s.m_tempUnit = 0;
    for (int ch = 0; ch < 8; ++ch)
        in.s.CHNAME[ch] = QStringLiteral("Room%1").arg(ch + 1);
    // Lies outside the [-100,100] that code 81 enforces. Cases for 81 that should be sent have to
    // lower it, while codes 50 and 80 must send it as 1005.
    in.s.m_chOffset[7] = 100.5;
    return in;
}

} // namespace

TEST_F(FamilyWriterTest, K468T8FramesByDeviceCode) {
    const std::vector<int> offsets = {5, -16, 20, 0, 0, 0, 0, 1005};
    struct Case {
        int code, family;
        const char* writer;
        size_t length;
        std::string serial;
    } cases[] = {
        {50, LOGGER_K468T8, "SyncConfig_K468T8", 106, kSerial},
        {81, LOGGER_K468T8, "SyncConfig_K468T8_Dev81", 203, kSerial},
        {80, LOGGER_K468T8, "SyncConfig_K468T8_Dev80", 202, kSerial},
        {112, LOGGER_K468T8, "SyncConfig_K468T8_Dev80", 202, kSerial},
        {80, LOGGER_K931, "SyncConfig_K468T8_Dev80", 202, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " family " << c.family);
        Settings in = K468(c.code);
        // Replaces the family set by K468, because the last case sends the same code 80 block for
        // family 20, whose frame carries an empty serial.
        in.s.PROP_PANE_TYPE = c.family;
        if (c.code == 81) in.s.m_chOffset[7] = 99.9; // its range is [-100,100]
        // With code 112 only the first two channels are shown. Empty names on the others must not
        // stop the write, and they still take their 16 bytes each.
        if (c.code == 112)
            for (int ch = 2; ch < 8; ++ch)
                in.s.CHNAME[ch].clear(); // hidden on the pane, sent empty
        const ConfigWriter& w = ConfigWriter_K468T8ForCode(c.code);
        EXPECT_STREQ(w.name, c.writer);
        const ConfigWrite cw = PrepareConfigWrite(w, {in.s, kPinned, QString()});
        ASSERT_TRUE(cw.violations.empty()) << cw.violations.front().toStdString();
        Bytes p = K468Head(in.s);
        std::vector<int> sent = offsets;
        if (c.code == 81) sent[7] = 999;
        if (c.code == 50) {
            p.push_back(in.s.m_sampleInterval);
            Le(p, in.s.m_logInterval, 4);
            // The settings here assign no channel limits, so the expected values are fixed ones:
            // eight fields of four bytes, 100 in all but the second.
            Le(p, 100, 4);
            Le(p, 0, 4);
            for (int i = 0; i < 6; ++i)
                Le(p, 100, 4);
            K468Offsets(p, sent);
        } else {
            // The unit byte is the only difference in layout between codes 81 and 80, and it makes
            // 203 bytes out of 202.
            if (c.code == 81) p.push_back(in.s.m_tempUnit);
            p.push_back(in.s.m_sampleInterval);
            Le(p, in.s.m_logInterval, 4);
            K468Offsets(p, sent);
            for (int ch = 0; ch < 8; ++ch)
                Text(p, in.s.CHNAME[ch], 16);
        }
        const Bytes frame = RequestFrame(cw.op, c.family, kSerial);
        EXPECT_EQ(frame, wire::Frame('U', c.serial, p));
        EXPECT_EQ(frame.size(), c.length);
        EXPECT_FALSE(cw.op.wait.expectedReply.has_value());
    }
}

TEST_F(FamilyWriterTest, K468T8ChecksInTheirShapes) {
    const QString heading = "Configuration is invalid.";
    const QString refresh = "The refresh interval is invalid, and it must be in [1,240].";
    const QString order =
        "Invalid configuration. The Log interval must be more than that of Sampling interval.";
    const QString name = "Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte";
    const QString offset =
        "Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]";
    struct Case {
        const char* what;
        int code;
        std::function<void(DEVICE_SETTINGS&)> change;
        QString shown; // empty: sent
    } cases[] = {
        {"50 sampling", 50, [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 0; }, heading + "1. " + refresh},
        {"50 order", 50, [](DEVICE_SETTINGS& s) { s.m_logInterval = 5; }, heading + "1. " + order},
        // One text for the order and the range, as the logger has it.
        {"50 range", 50, [](DEVICE_SETTINGS& s) { s.m_logInterval = 100000; }, heading + "1. " + order},
        {"81 sampling", 81, [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 241; }, heading + "1." + refresh},
        {"81 range", 81, [](DEVICE_SETTINGS& s) { s.m_logInterval = 1; },
         "1.  Log interval must be between 2 and 86400."},
        {"81 order", 81, [](DEVICE_SETTINGS& s) { s.m_logInterval = 5; },
         "1.  Log interval must be more than Sampling interval."},
        {"81 empty name", 81, [](DEVICE_SETTINGS& s) { s.CHNAME[3].clear(); }, "channel-4." + name},
        {"81 offset", 81, [](DEVICE_SETTINGS&) {}, "channel-8. " + offset},
        {"80 offset beyond 100 is sent", 80, [](DEVICE_SETTINGS&) {}, {}},
        {"80 order", 80, [](DEVICE_SETTINGS& s) { s.m_logInterval = 9; }, "1. " + order},
        {"80 sixteen bytes", 80, [](DEVICE_SETTINGS& s) { s.CHNAME[0] = "ABCDEFGHIJKLMNOP"; }, {}},
        {"80 seventeen bytes", 80, [](DEVICE_SETTINGS& s) { s.CHNAME[0] = "ABCDEFGHIJKLMNOPQ"; },
         "channel-1. " + name},
        {"80 bytes, not characters", 80,
         [](DEVICE_SETTINGS& s) { s.CHNAME[1] = QString::fromUtf8("冷库一号二号"); }, "channel-2. " + name},
        {"112 hidden empty name", 112, [](DEVICE_SETTINGS& s) { s.CHNAME[4].clear(); }, {}},
        {"112 shown empty name", 112, [](DEVICE_SETTINGS& s) { s.CHNAME[1].clear(); }, "channel-2. " + name},
    };
    // These writers show their first message as it is, so headings, numbers and uneven spacing are
    // part of the expected text. For code 81 the offset of 100.5 is wrong in each case, yet a bad
    // interval or name is reported instead, which shows that offsets are checked last. Name length
    // is counted in UTF-8 bytes: six Chinese characters take 18 and are refused, sixteen Latin
    // letters pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings in = K468(c.code);
        if (c.code == 81) in.s.m_chOffset[7] = 100.5;
        // Runs after the common values are set, so that a case can override them.
        c.change(in.s);
        const ConfigWriter& w = ConfigWriter_K468T8ForCode(c.code);
        const ConfigWrite cw = PrepareConfigWrite(w, {in.s, kPinned, QString()});
        EXPECT_EQ(Shown(w, cw), c.shown);
    }
}

TEST_F(FamilyWriterTest, VR263Frame) {
    Settings in(LOGGER_VR263);
    in.s.m_chOffset[0] = 1.25;
    in.s.m_chOffset[1] = -0.36;
    in.s.m_chOffset[2] = 0;
    in.s.m_tempUnit = 0;
    // A writer that stopped at a terminator would run past the field here.
    std::memset(in.s.m_deviceName, 'N', 24); // all 24 bytes, no terminator
    const ConfigWrite cw = PrepareConfigWrite(kConfigWriter_VR263, {in.s, kPinned, QString()});
    ASSERT_TRUE(cw.violations.empty());
    Bytes p = {0x01};
    Name(p, in.s);
    Le(p, 600, 4);
    // 1.25 x 10 = 12.5 rounds to 13, and -0.36 x 10 = -3.6 rounds to -4.
    Le(p, 13, 2);
    Le(p, -4, 2);
    Le(p, 0, 2);
    // The settings hold unit 0 at this point, but the block is expected to carry 1 regardless.
    p.push_back(1);
    EXPECT_EQ(FrameOf(cw, in.s), wire::Frame('U', kSerial, p));
    EXPECT_EQ(FrameOf(cw, in.s).size(), 56u);
    EXPECT_EQ(cw.op.wait.expectedReply, uint8_t(0));
    // Nothing is checked: a 1 s or a zero interval goes out as it is.
    for (int32_t log : {1, 0}) {
        in.s.m_logInterval = log;
        const ConfigWrite any = PrepareConfigWrite(kConfigWriter_VR263, {in.s, kPinned, QString()});
        ASSERT_TRUE(any.violations.empty());
        // Byte 40 is the low byte of the interval: 15 bytes before the block, then 1 and the 24 of
        // the name.
        EXPECT_EQ(FrameOf(any, in.s)[40], uint8_t(log));
    }
    // Sending sets the kept unit to Celsius, as the block says.
    ASSERT_NE(kConfigWriter_VR263.sent, nullptr);
    // Preparing the frame left the unit alone; this separate step brings the kept settings into
    // line with what was sent.
    kConfigWriter_VR263.sent(in.s);
    EXPECT_EQ(in.s.m_tempUnit, 1);
}

TEST_F(FamilyWriterTest, VR6291FrameCarriesTheOffsetTwiceAndTheStart) {
    struct Case {
        double offset;
        Bytes at45, at49;
    } cases[] = {
        {-1.5, {0xF1, 0xFF}, {0xF1, 0x00}},
        {30.0, {0x2C, 0x01}, {0x2C, 0x01}},
        {-30.0, {0xD4, 0xFE}, {0xD4, 0xFF}},
    };
    // The two copies of the offset differ for negative values. At 45 stands the usual two-byte
    // form, -15 as F1 FF. At 49 the high byte equals the value divided by 256 and cut toward zero:
    // -15 gives 00, -300 gives -1 or FF, and 300 gives 01, where both copies agree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Settings in(LOGGER_VR6291);
        in.s.m_chOffset[0] = c.offset;
        in.s.m_startOption = 1;
        in.s.m_startValue = 90;
        const ConfigWrite cw = PrepareConfigWrite(kConfigWriter_VR6291, {in.s, kPinned, QString()});
        ASSERT_TRUE(cw.violations.empty());
        Bytes p = {0x01};
        Name(p, in.s);
        p.push_back(10);
        Le(p, 600, 4);
        // Byte 45 of the frame: 15 before the block, 1, the name's 24, the sampling interval and
        // the 4-byte log interval.
        p.insert(p.end(), c.at45.begin(), c.at45.end());
        p.push_back(50);
        p.push_back(1);
        p.insert(p.end(), c.at49.begin(), c.at49.end());
        p.push_back(1);
        Le(p, 90, 4);
        EXPECT_EQ(FrameOf(cw, in.s), wire::Frame('U', kSerial, p));
        EXPECT_EQ(FrameOf(cw, in.s).size(), 61u);
        EXPECT_EQ(cw.op.wait.expectedReply, uint8_t('V'));
    }
}

TEST_F(FamilyWriterTest, VR6291ChecksInTheirShapes) {
    struct Case {
        int sample, log, fire;
        QString shown;
    } cases[] = {
        {0, 600, 50,
         "Configuration is invalid.1.  Sampling interval is invalid, and it must be between 1 and 240."},
        {10, 1, 50, "1.  Log interval must be between 2 and 86400."},
        {10, 5, 50,
         "1. Invalid configuration. The Log interval must be more than that of Sampling interval."},
        {10, 600, 0, "1. Invalid configuration. Firerate must be in [1,100]"},
        {10, 600, 101, "1. Invalid configuration. Firerate must be in [1,100]"},
        {10, 600, 1, {}},
        {10, 10, 100, {}},
    };
    // The valid rows sit on the edges: fire rates 1 and 100 pass while 0 and 101 do not, and a log
    // interval equal to the sampling interval is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " " << c.log << " " << c.fire);
        Settings in(LOGGER_VR6291);
        in.s.m_sampleInterval = uint8_t(c.sample);
        in.s.m_logInterval = c.log;
        in.s.m_fireRate = uint8_t(c.fire);
        EXPECT_EQ(
            Shown(kConfigWriter_VR6291, PrepareConfigWrite(kConfigWriter_VR6291, {in.s, kPinned, QString()})),
            c.shown);
    }
}

TEST_F(FamilyWriterTest, OffsetsTheBlockCannotCarryAreRefusedByName) {
    Settings in(LOGGER_K247);
    // In tenths this is 32768, one more than a signed two-byte field can hold.
    in.s.m_chOffset[1] = 3276.8;
    const ConfigWrite cw = PrepareConfigWrite(kConfigWriter_K247, {in.s, kPinned, QString()});
    ASSERT_EQ(cw.violations.size(), 1u);
    EXPECT_EQ(cw.violations[0], "D.Offset CH2: the value 3276.8 cannot be sent to the logger.");
    EXPECT_TRUE(cw.op.request.params.empty());
}

TEST_F(FamilyWriterTest, K247AdjustmentFrameWithSignedValues) {
    QStringList texts = {"1.25", "-3.3", "0",    "-0.04", "3276.7", "-3276.8",
                         "10",   "0.1",  "-0.1", "2",     "3",      "4"};
    K247AdjustValues values{};
    ASSERT_TRUE(K247AdjustFromTexts(texts, values).empty());
    // Tenths, rounded half away from zero: 1.25 becomes 13 and -0.04 becomes 0. The values 32767
    // and -32768 are the two ends of the field's range.
    const K247AdjustValues expected = {13, -33, 0, 0, 32767, -32768, 100, 1, -1, 20, 30, 40};
    EXPECT_EQ(values, expected);
    Bytes p = {0x01};
    for (int32_t v : expected)
        Le(p, v, 2);
    const OperationRequest op = K247AdjustRequest(values);
    const Bytes frame = RequestFrame(op, LOGGER_K247, kSerial);
    EXPECT_EQ(frame, wire::Frame(0x12, kSerial, p));
    // 1 byte and twelve values of 2 make a block of 25, plus the 20 bytes around it.
    EXPECT_EQ(frame.size(), 45u);
    EXPECT_EQ(op.wait.timeoutMs, 2600);
    EXPECT_EQ(op.wait.retries, 2);
    // Shown again as they were typed.
    EXPECT_EQ(K247AdjustText(-33), "-3.3");
    EXPECT_EQ(K247AdjustText(-32768), "-3276.8");
    // The text is made from the stored tenths, so the 1.25 entered above comes back as 1.3.
    EXPECT_EQ(K247AdjustText(13), "1.3");
}

TEST_F(FamilyWriterTest, K247AdjustmentRefusesWhatItCannotSend) {
    K247AdjustValues values{};
    // A marker that none of the texts would produce, so that a stored value can be told from an
    // untouched one.
    values.fill(7);
    QStringList texts(12, "1");
    texts[2] = "3276.8";
    texts[5] = "abc";
    const std::vector<QString> refused = K247AdjustFromTexts(texts, values);
    // Both bad entries are reported, not just the first, and they are numbered from 1.
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0], "Adjustment 3: the value 3276.8 cannot be sent to the logger.");
    EXPECT_EQ(refused[1], "Adjustment 6: \"abc\" is not a number.");
    // The first text is valid, yet its value is not taken over, because other entries were
    // refused.
    EXPECT_EQ(values[0], 7); // nothing stored
}

TEST_F(FamilyWriterTest, AdjustmentPasswordIsTheStoredSetting) {
    TempProgramFolder home;
    // With no password stored, an empty entry must not count as a match.
    EXPECT_FALSE(K247AdjustPasswordMatches(""));
    EXPECT_FALSE(K247AdjustPasswordMatches("M472QB")); // no built-in password
    ASSERT_TRUE(Secrets::Store(Secrets::kAdjustment, "Tune-It"));
    EXPECT_TRUE(K247AdjustPasswordMatches("Tune-It"));
    // The comparison distinguishes upper and lower case.
    EXPECT_FALSE(K247AdjustPasswordMatches("tune-it"));
    EXPECT_FALSE(K247AdjustPasswordMatches(""));
}
