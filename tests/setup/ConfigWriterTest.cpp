// The VR536 writer from tables of settings to whole request frames, its
// checks in both message shapes, and values the block cannot carry.
#include "setup/ConfigWriter.h"
#include "base/TextLookup.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using wire::Hex;

using Bytes = std::vector<uint8_t>;

// Runs settings through the VR536 writer and checks either the request frame or the messages that
// stop it. Settings supplies valid values, a case changes a few of them, and Prepare adds the
// pinned clock and returns the violations together with the operation. When there are none,
// RequestFrame turns the operation into bytes, which are compared with a block built here
// independently of the writer. The clock is fixed because the block carries the time, so a running
// clock would change the expected bytes.
const QDateTime kPinned(QDate(2026, 12, 31), QTime(23, 59, 58));
const std::string kSerial = "AB12345678";

using wire::Le;

// The settings every case starts from: a four-channel family-1 logger.
struct Settings {
    DEVICE_SETTINGS s{};
    Settings() {
        std::strcpy(s.m_deviceName, "Cold room 3");
        std::strcpy(s.m_deviceSN, kSerial.c_str());
        s.m_deviceType = 5;
        s.PROP_PANE_TYPE = LOGGER_VR536;
        s.m_sampleInterval = 10;
        s.m_logInterval = 600;
        const int limits[8] = {400, -100, 900, 100, 300, -300, 50, -50};
        for (int ch = 0; ch < 4; ++ch) {
            s.m_chHigh[ch] = limits[2 * ch];
            s.m_chLow[ch] = limits[2 * ch + 1];
        }
        s.m_chOffset[0] = 0.5;
        s.m_chOffset[1] = -1.55;
    }
};

// The block as the wire format describes it, written out field by field.
Bytes ExpectedParams(const DEVICE_SETTINGS& s, const std::vector<int>& offsets, bool eight = false) {
    // After the leading 0x01 comes the pinned clock as decimal digits packed two to a byte,
    // smallest unit first: 58 s, 59 min, 23 h, day 31, month 12, year 20 26.
    Bytes p = {0x01, 0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};
    // The full 24 bytes are copied, including whatever follows the terminator, so a case that
    // shortens the name has to clear the old one first.
    for (int i = 0; i < 24; ++i)
        p.push_back(uint8_t(s.m_deviceName[i]));
    p.push_back(uint8_t(s.m_deviceType));
    p.push_back(s.m_sampleInterval);
    Le(p, s.m_logInterval, 4);
    // The first channel's limits take four bytes each and the other three channels' take two,
    // which is why 100000 is possible only for channel 1.
    Le(p, s.m_chHigh[0], 4);
    Le(p, s.m_chLow[0], 4);
    for (int ch = 1; ch < 4; ++ch) {
        Le(p, s.m_chHigh[ch], 2);
        Le(p, s.m_chLow[ch], 2);
    }
    // The eight-channel block has no limits from the settings for the additional channels; three
    // fixed four-byte values of 100 stand between the limits and the offsets.
    if (eight)
        for (int i = 0; i < 3; ++i)
            Le(p, 100, 4);
    for (int v : offsets)
        Le(p, v, 2);
    return p;
}

ConfigWrite Prepare(const DEVICE_SETTINGS& s) {
    return PrepareConfigWrite(ConfigWriter_VR536(), {s, kPinned, QString()});
}

class ConfigWriterTest : public ::testing::Test {
  protected:
    // The expected messages are the built-in English defaults, so texts loaded from a language
    // file must not replace them.
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

TEST_F(ConfigWriterTest, VR536FramesByteForByte) {
    struct Case {
        const char* what;
        std::function<void(DEVICE_SETTINGS&)> change;
        std::vector<int> offsets; // as sent
        std::string serial;       // the serial field
        bool eight = false;
    } cases[] = {
        // -1.55 x 10 rounds half away from zero.
        {"tenths", [](DEVICE_SETTINGS&) {}, {5, -16, 0, 0}, kSerial},
        {"hundredths for device code 54",
         [](DEVICE_SETTINGS& s) {
             s.m_deviceType = 54;
             s.PROP_PANE_TYPE = LOGGER_VR536_B;
         },
         {50, -155, 0, 0},
         kSerial},
        {"the K617 keeps tenths with code 54",
         [](DEVICE_SETTINGS& s) {
             // Same device code as the case before, but the family wins: 0.5 is sent as 5 here and
             // as 50 there.
             s.m_deviceType = 54;
             s.PROP_PANE_TYPE = LOGGER_K617;
         },
         {5, -16, 0, 0},
         kSerial},
        {"short name zero-padded, full-width limits",
         [](DEVICE_SETTINGS& s) {
             // Copying "A" alone would leave the rest of "Cold room 3" behind its terminator, and
             // the test would no longer show zero padding.
             std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
             std::strcpy(s.m_deviceName, "A");
             s.m_chHigh[0] = 100000;
             s.m_chHigh[1] = 32767;
             s.m_chLow[1] = -32768;
         },
         {5, -16, 0, 0},
         kSerial},
        {"eight channels",
         [](DEVICE_SETTINGS& s) {
             s.PROP_PANE_TYPE = LOGGER_K468T8;
             // 2.25 x 10 = 22.5, which rounds to 23 in the last of the eight offsets.
             s.m_chOffset[7] = 2.25;
         },
         {5, -16, 0, 0, 0, 0, 0, 23},
         kSerial,
         true},
        {"zeros as serial for family 20",
         [](DEVICE_SETTINGS& s) { s.PROP_PANE_TYPE = LOGGER_K931; },
         {5, -16, 0, 0},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings in;
        c.change(in.s);
        const ConfigWrite w = Prepare(in.s);
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        // The real serial is passed in for all cases; for family 20 the frame is still expected to
        // carry the empty one.
        const Bytes frame = RequestFrame(w.op, in.s.PROP_PANE_TYPE, kSerial);
        EXPECT_EQ(Hex(frame), Hex(wire::Frame('U', c.serial, ExpectedParams(in.s, c.offsets, c.eight))));
        // Head, serial, code, check byte and tail take 20 bytes. The four-channel block adds 66;
        // eight channels add 12 bytes of fixed values and 8 of offsets, giving 106.
        EXPECT_EQ(frame.size(), c.eight ? 106u : 86u);
        EXPECT_EQ(w.op.wait.timerId, TIMER_REPLY);
        EXPECT_EQ(w.op.wait.timeoutMs, 2600);
        EXPECT_EQ(w.op.wait.retries, 2);
        EXPECT_FALSE(w.op.wait.expectedReply.has_value());
    }
}

TEST_F(ConfigWriterTest, VR536ChecksStopAtTheFirstViolation) {
    const QString refresh = "1. The refresh interval is invalid, and it must be in [1,240]";
    const QString record = "1. The Record interval is invalid, and it must be in [1,86400].";
    const QString order =
        "1. Invalid configuration. The Log interval must be more than that of Sampling interval.";
    struct Case {
        int sample, log;
        QString shown; // empty: passes
    } cases[] = {
        {0, 0, refresh},     {241, 100000, refresh}, {240, 240, {}}, {10, 9, order},
        {10, 86401, record}, {10, 86400, {}},        {1, 0, record}, {1, -5, record},
    };
    // The cases fix the order of the checks: 241 with 100000 reports only the sampling interval,
    // and 1 with 0 reports the range although 0 is also below the sampling interval. Equal
    // intervals pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample << " " << c.log);
        Settings in;
        in.s.m_sampleInterval = uint8_t(c.sample);
        in.s.m_logInterval = c.log;
        const ConfigWrite w = Prepare(in.s);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(w.violations.empty());
            continue;
        }
        ASSERT_FALSE(w.violations.empty());
        EXPECT_EQ(FirstViolationText(w.violations.front()), c.shown);
        EXPECT_TRUE(w.op.request.params.empty()); // nothing to send
    }
}

TEST_F(ConfigWriterTest, ListShapeNumbersEveryViolation) {
    // This is a copy, so changing the style and heading does not touch the writer the other tests
    // use.
    ConfigWriter list = ConfigWriter_VR536();
    list.style = ViolationStyle::List;
    list.heading = {"51368", "Configuration is invalid."};
    // The item's own leading space is kept after the one that follows the number, hence two spaces
    // before B.
    EXPECT_EQ(ViolationListText(list, {"A", " B"}), "Configuration is invalid.\r\n1. A\r\n2.  B");
    list.listSpaced = false;
    EXPECT_EQ(ViolationListText(list, {"A", "B"}), "Configuration is invalid.\r\n1.A\r\n2.B");
}

// Nothing is cut or wrapped on the way to the logger: a value its field
// cannot carry is refused by name.
TEST_F(ConfigWriterTest, ValuesTheBlockCannotCarryAreRefused) {
    struct Case {
        std::function<void(DEVICE_SETTINGS&)> change;
        std::vector<QString> refused;
    } cases[] = {
        {[](DEVICE_SETTINGS& s) { s.m_chHigh[1] = 40000; },
         {"CH2 High: the value 40000 cannot be sent to the logger."}},
        {[](DEVICE_SETTINGS& s) {
             s.m_chLow[3] = -32769;
             s.m_chOffset[2] = 3276.8;
         },
         {"CH4 Low: the value -32769 cannot be sent to the logger.",
          "D.Offset CH3: the value 3276.8 cannot be sent to the logger."}},
        {[](DEVICE_SETTINGS& s) { s.m_chOffset[3] = 3276.7; }, {}},
    };
    for (const Case& c : cases) {
        Settings in;
        c.change(in.s);
        const ConfigWrite w = Prepare(in.s);
        // The whole list is compared, so two refused values must both be reported, limits before
        // offsets. Channel numbers count from 1, and 3276.8 x 10 = 32768 is one past what two
        // signed bytes hold, while 3276.7 just fits.
        EXPECT_EQ(w.violations, c.refused);
    }
}
