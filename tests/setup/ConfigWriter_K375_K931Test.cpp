// The K375 and K931 writers: whole request frames from tables of settings,
// their check lists, and values their layouts cannot carry.
#include "base/TextLookup.h"
#include "setup/ConfigWriter.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using wire::Hex;

using Bytes = std::vector<uint8_t>;

// Runs settings through the writers and compares the result with expectations spelled out by hand.
// K375Settings and K931Settings supply settings that pass the checks; a test changes a few fields
// and Prepare runs the writer against a fixed clock. The result is either an op that RequestFrame
// turns into bytes or a list of violations. Expected frames begin with Head, grow field by field
// and are closed by wire::Frame, so a changed fixture value needs the same change in the bytes
// that mirror it.
const QDateTime kPinned(QDate(2026, 12, 31), QTime(23, 59, 58));
// Ten characters fill the serial field of a frame exactly.
const std::string kSerial = "AB12345678";

using wire::Le;

// 'U' 0x01, the clock of kPinned and the name, as both layouts begin.
Bytes Head(const DEVICE_SETTINGS& s) {
    // Each clock byte reads as two decimal digits, seconds first: 58, 59, 23, then day 31, month
    // 12 and the year as 20 26.
    Bytes p = {0x01, 0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};
    // The name field is 24 bytes whatever the text length: "Counter 7" fills nine and the other
    // fifteen are zeros from the value-initialised settings.
    for (int i = 0; i < 24; ++i)
        p.push_back(uint8_t(s.m_deviceName[i]));
    // The device code travels as one byte, so a code above 255 would lose its high part here.
    p.push_back(uint8_t(s.m_deviceType));
    return p;
}

struct K375Settings {
    DEVICE_SETTINGS s{};
    K375Settings() {
        std::strcpy(s.m_deviceName, "Counter 7");
        std::strcpy(s.m_deviceSN, kSerial.c_str());
        s.PROP_PANE_TYPE = LOGGER_K375;
        s.m_deviceType = 21;
        s.m_sampleInterval = 5;
        s.m_logInterval = 60;
        s.m_downMode = 1;
        s.m_startMode = 1;
        s.m_stopMode = 0;
        s.m_delayTime = 3600;
        s.m_soundAlarm = 1;
        s.m_displayMode = 0;
        s.m_powerMode = 1;
        // High and low alternate per channel, and the eight values all differ, so a swapped
        // channel or limit shows up in the frame.
        const int limits[8] = {300, -50, 1000, 0, 70, -7, 90, -9};
        for (int ch = 0; ch < 4; ++ch) {
            s.m_chHigh[ch] = limits[2 * ch];
            s.m_chLow[ch] = limits[2 * ch + 1];
        }
        // This layout sends offsets unscaled: 15.0 goes out as 15, not as 150 tenths.
        const double offsets[4] = {15.0, -15.0, 4.0, -3.0};
        for (int ch = 0; ch < 4; ++ch)
            s.m_chOffset[ch] = offsets[ch];
    }
};

ConfigWrite Prepare(const ConfigWriter& w, const DEVICE_SETTINGS& s) {
    // The request contains clock bytes, so the time has to be fixed for a frame to be comparable.
    return PrepareConfigWrite(w, {s, kPinned, QString()});
}

class WriterK375K931Test : public ::testing::Test {
  protected:
    // Messages are compared word for word, so a language file left over from another test must not
    // replace them.
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

// The tail starts at 63 because 15 frame bytes precede the block, Head takes 33 and the common
// fields 15. Code 21 adds 16 tail bytes and the closing five, which makes 84. Limits and offsets
// change width and order with the code: 48 shrinks CH1 limits to two bytes and offsets to one,
// while 69 puts the first two offsets ahead of the CH3 limits.
TEST_F(WriterK375K931Test, K375FramesByDeviceCode) {
    struct Case {
        int code;
        size_t length;
        std::vector<std::pair<int64_t, int>> tail; // from offset 63: value, width
    } cases[] = {
        {21, 84, {{300, 4}, {-50, 4}, {1000, 2}, {0, 2}, {15, 2}, {-15, 2}}},
        {48,
         84,
         {{300, 2}, {-50, 2}, {1000, 2}, {0, 2}, {70, 2}, {-7, 2}, {15, 1}, {-15, 1}, {4, 1}, {0, 1}}},
        {66, 90, {{300, 4}, {-50, 4}, {1000, 2}, {0, 2}, {70, 2}, {-7, 2}, {15, 2}, {-15, 2}, {4, 2}}},
        // Code 8 shows CH3 in the pane and keeps it on the way to the logger.
        {8, 90, {{300, 4}, {-50, 4}, {1000, 2}, {0, 2}, {70, 2}, {-7, 2}, {15, 2}, {-15, 2}, {4, 2}}},
        {69,
         96,
         {{300, 4},
          {-50, 4},
          {1000, 2},
          {0, 2},
          {15, 2},
          {-15, 2},
          {70, 2},
          {-7, 2},
          {90, 2},
          {-9, 2},
          {4, 2},
          {-3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        K375Settings in;
        in.s.m_deviceType = uint16_t(c.code);
        const ConfigWrite w = Prepare(kConfigWriter_K375, in.s);
        // A failure here leaves the whole test, since a refused write has no block worth comparing
        // with the expected frame.
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        Bytes p = Head(in.s);
        // From here the bytes mirror the fixture: sampling 5, logging 60 in four bytes, three mode
        // bytes, the delay, then sound, display and power.
        p.push_back(5);
        Le(p, 60, 4);
        p.insert(p.end(), {1, 1, 0});
        Le(p, 3600, 4);
        p.insert(p.end(), {1, 0, 1});
        // For code 48 the last tail byte is a plain zero, although the fixture sets the fourth
        // offset to -3: that layout carries three channels.
        for (const auto& [v, width] : c.tail)
            Le(p, v, width);
        const Bytes frame = RequestFrame(w.op, in.s.PROP_PANE_TYPE, kSerial);
        EXPECT_EQ(Hex(frame), Hex(wire::Frame('U', kSerial, p)));
        EXPECT_EQ(frame.size(), c.length);
        EXPECT_EQ(w.op.wait.timeoutMs, 2600);
        EXPECT_EQ(w.op.wait.retries, 2);
        // The optional must hold the value 0; an empty optional would not compare equal.
        EXPECT_EQ(w.op.wait.expectedReply, std::optional<uint8_t>(0));
    }
}

// The order check needs logging to exceed sampling, so 10 and 10 fail, while 0 and 1 break both
// ranges but not the order. The limits themselves, 240, 86400 and 43200, are accepted.
TEST_F(WriterK375K931Test, K375ChecksListEveryViolation) {
    const QString order =
        "Invalid configuration. The Log interval must be more than that of Sampling interval.";
    const QString refresh = "The refresh interval is invalid, and it must be in [1,240].";
    // The leading blank belongs to the text, because the violations are compared before any
    // numbering is added.
    const QString logRange = " Log interval must be between 2 and 86400.";
    const QString delay = "Delay time must be between 0 and 43200.";
    struct Case {
        int sample, log, delay;
        std::vector<QString> shown;
    } cases[] = {
        {10, 10, 0, {order}},
        {0, 1, 0, {refresh, logRange}},
        {240, 86400, 43200, {}},
        {240, 86400, 43201, {delay}},
        {240, 86400, -1, {delay}},
        {5, -1, 0, {logRange}}, // a negative interval is a huge unsigned one
        {1, 86401, 50000, {logRange, delay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " " << c.log << " " << c.delay);
        K375Settings in;
        in.s.m_sampleInterval = uint8_t(c.sample);
        in.s.m_logInterval = c.log;
        in.s.m_delayTime = c.delay;
        const ConfigWrite w = Prepare(kConfigWriter_K375, in.s);
        EXPECT_EQ(w.violations, c.shown);
    }
    EXPECT_EQ(ViolationListText(kConfigWriter_K375, {order}), "Configuration is invalid.\r\n1. " + order);
    EXPECT_EQ(WriterText(kConfigWriter_K375.question),
              "\r\nAre you sure to synchronize the configuration to the logger?");
}

// Range checks pass these settings, but the layout's field widths do not: 40000 exceeds 32767 and
// 128 exceeds 127. The refusals follow the order of the block, limits before offsets.
TEST_F(WriterK375K931Test, K375RefusesWhatItsFieldsCannotCarry) {
    K375Settings in;
    in.s.m_deviceType = 48;
    in.s.m_chHigh[0] = 40000;   // int16 for code 48
    in.s.m_chOffset[2] = 128.0; // int8 for code 48
    const ConfigWrite w = Prepare(kConfigWriter_K375, in.s);
    EXPECT_EQ(w.violations,
              (std::vector<QString>{"CH1 High: the value 40000 cannot be sent to the logger.",
                                    "G.Offset CH3: the value 128 cannot be sent to the logger."}));
    // A refused write must leave no partly built block that could be sent.
    EXPECT_TRUE(w.op.request.params.empty());
}

namespace {

struct K931Settings {
    DEVICE_SETTINGS s{};
    // The sampling interval stays zero, which this writer accepts.
    K931Settings() {
        std::strcpy(s.m_deviceName, "Freezer WIFI");
        std::strcpy(s.m_deviceSN, kSerial.c_str());
        s.PROP_PANE_TYPE = LOGGER_K931;
        s.m_deviceType = 137;
        s.m_tempUnit = 1;
        s.m_logInterval = 600;
        s.m_uploadInterval = 1800;
        s.m_stopMode = 1;
        s.m_soundAlarm = 0;
        s.m_lcdMode = 1;
        s.m_chargeThreshold = 20;
    }
};

} // namespace

TEST_F(WriterK375K931Test, K931RoundsThresholdsAndOffsetsToTheLoggersUnits) {
    struct Case {
        float hi1, lo1, hi2, lo2, hi3, lo3;
        double off1, off2, off3;
        std::vector<std::pair<int64_t, int>> tail; // from offset 61
    } cases[] = {
        {25.305f,
         -10.005f,
         80.05f,
         -3.25f,
         0,
         0,
         1.51,
         -0.56,
         0,
         {{2531, 4}, {-1001, 4}, {801, 2}, {-33, 2}, {0, 2}, {0, 2}, {151, 2}, {-6, 2}, {0, 2}}},
        // Values read from the logger are written back unchanged.
        {1.13f,
         -40.6f,
         409.6f,
         -0.1f,
         12.3f,
         -12.3f,
         0.29,
         -0.5,
         3276.7,
         {{113, 4}, {-4060, 4}, {4096, 2}, {-1, 2}, {123, 2}, {-123, 2}, {29, 2}, {-5, 2}, {32767, 2}}},
    };
    for (const Case& c : cases) {
        K931Settings in;
        const float hi[3] = {c.hi1, c.hi2, c.hi3}, lo[3] = {c.lo1, c.lo2, c.lo3};
        for (int ch = 0; ch < 3; ++ch) {
            in.s.m_chHighF[ch] = hi[ch];
            in.s.m_chLowF[ch] = lo[ch];
        }
        in.s.m_chOffset[0] = c.off1;
        in.s.m_chOffset[1] = c.off2;
        in.s.m_chOffset[2] = c.off3;
        in.s.m_chHighF[3] = 99; // channel 4 is not sent
        const ConfigWrite w = Prepare(kConfigWriter_K931, in.s);
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        Bytes p = Head(in.s);
        // The block continues with the temperature unit, both intervals, then stop mode, sound,
        // LCD mode and charge threshold.
        p.push_back(1);
        Le(p, 600, 4);
        Le(p, 1800, 4);
        p.insert(p.end(), {1, 0, 1, 20});
        for (const auto& [v, width] : c.tail)
            Le(p, v, width);
        const Bytes frame = RequestFrame(w.op, LOGGER_K931, kSerial);
        // Loggers of this family are addressed with a zero serial.
        EXPECT_EQ(Hex(frame), Hex(wire::Frame('U', "", p)));
        // 15 frame bytes, 46 up to the tail, 22 of tail and five closing bytes.
        EXPECT_EQ(frame.size(), 88u);
    }
}

// Each interval is checked on its own: 600 and 60 pass although uploads are then more frequent
// than logging. As an unsigned number -1 is far above 86400, so it fails the range.
TEST_F(WriterK375K931Test, K931ChecksBothIntervals) {
    const QString log = "Log interval must be between 10 and 86400.";
    const QString upload = "Upload interval must be between 10 and 86400.";
    struct Case {
        int log, upload;
        std::vector<QString> shown;
    } cases[] = {
        {9, 86401, {log, upload}}, {10, 86400, {}}, {-1, 10, {log}}, {86400, 9, {upload}}, {600, 60, {}},
    };
    for (const Case& c : cases) {
        K931Settings in;
        in.s.m_logInterval = c.log;
        in.s.m_uploadInterval = c.upload;
        EXPECT_EQ(Prepare(kConfigWriter_K931, in.s).violations, c.shown);
    }
    K931Settings in;
    // In tenths this is 32768, one past the two-byte maximum. The message shows the unscaled
    // setting, with the digits the float gains when widened to double.
    in.s.m_chHighF[1] = 3276.8f;
    EXPECT_EQ(Prepare(kConfigWriter_K931, in.s).violations,
              std::vector<QString>{"CH2 High: the value 3276.80004883 cannot be sent to the logger."});
}
