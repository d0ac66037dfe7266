// The VR295 and K468T2 writers: whole request frames from the wire format
// written out by hand, their checks in the list and first-violation shapes,
// and values their blocks cannot carry.
#include "base/TextLookup.h"
#include "link/DeviceTable.h"
#include "setup/ConfigWriter.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

// Holds two related writers to hand-written blocks and to their own ways of refusing settings.
// Settings provides a passing logger, Prepare runs a writer at 14:30:20 with a channel count, and
// the op is framed or the violations are compared. VR295 violations are rendered as one numbered
// list, whereas for the K468T2 checks the first violation is what counts and its text brings its
// own number. The last tests follow single limit bytes out in a write and back through an identify
// reply.
const QDateTime kAt1430(QDate(2026, 12, 17), QTime(14, 30, 20));
const std::string kSerial = "VR29500017";

// Copies at most size bytes and leaves the rest zero, as in the fixed text fields; a text that
// fills the field gets no terminator.
Bytes Text(const char* text, int size) {
    Bytes b(size_t(size), 0);
    std::memcpy(b.data(), text, std::min(std::strlen(text), size_t(size)));
    return b;
}

Bytes FromHex(const char* hex) {
    Bytes b;
    std::istringstream in(hex);
    // Read into an unsigned, because extracting into a uint8_t would take a single character
    // instead of a hex number.
    unsigned v = 0;
    while (in >> std::hex >> v)
        b.push_back(uint8_t(v));
    return b;
}

// Joins the parts in the order given, so an expected block can be read field by field.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// A two-channel logger whose settings pass every check.
struct Settings {
    // Value-initialised, so text fields are zero behind their terminators and unset numbers are
    // zero.
    DEVICE_SETTINGS s{};
    Settings() {
        std::strcpy(s.m_deviceName, "Cold store");
        std::strcpy(s.m_deviceSN, kSerial.c_str());
        std::strcpy(s.m_modelText, "K468T2");
        s.PROP_PANE_TYPE = LOGGER_VR295;
        s.m_sampleInterval = 10;
        s.m_logInterval = 600;
        s.m_tempUnit = 1;
        s.m_chHigh[0] = 40;
        s.m_chLow[0] = -50;
        s.m_chHigh[1] = 90;
        s.m_chLow[1] = 10;
        s.m_chOffset[0] = 1.25;
        s.m_chOffset[1] = -1.55;
        // With two channels in use the third offset is still sent: 100.0 becomes 1000 tenths, e8
        // 03.
        s.m_chOffset[2] = 100.0;
        s.m_startOption = 1;
        // The meaning depends on m_startOption: with 1 it is a delay in seconds, with 2 a clock
        // time written as HHMMSS.
        s.m_startValue = 3600;
        s.CHNAME[0] = "Inlet";
        s.CHNAME[1] = "Fifteen chars!!";
    }
};

// The pinned clock matters for option 2, where the start time is compared with it. The channel
// count decides whether the CH2 limits are checked against each other.
ConfigWrite Prepare(const ConfigWriter& w, const DEVICE_SETTINGS& s, uint32_t chnum = 2) {
    return PrepareConfigWrite(w, {s, kAt1430, QString(), chnum});
}

class VR295WriterTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

// Offsets are rounded half away from zero (1.25 -> 13, -1.55 -> -16), the
// limits are signed bytes (-50 is CE), the sampling interval is not sent.
TEST_F(VR295WriterTest, VR295FrameByteForByte) {
    Settings in;
    const ConfigWrite w = Prepare(ConfigWriter_VR295(), in.s);
    ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
    // 600 s, offsets 13, -16, 1000, Celsius, limits 40 -50 90 10, delay of 3600 s.
    const Bytes params = Cat({{0x01},
                              Text("Cold store", 24),
                              FromHex("58 02 00 00 0d 00 f0 ff e8 03 01 28 ce 5a 0a 01 10 0e 00 00")});
    const Bytes frame = RequestFrame(w.op, LOGGER_VR295, kSerial);
    EXPECT_EQ(frame, wire::Frame('U', kSerial, params));
    // 15 frame bytes, a block of 45 and five closing bytes.
    EXPECT_EQ(frame.size(), 65u);
    EXPECT_EQ(w.op.wait.timerId, TIMER_REPLY);
    EXPECT_EQ(w.op.wait.timeoutMs, 3900);
    EXPECT_EQ(w.op.wait.retries, 2);
    // These loggers answer a configuration write with 'V', so the wait has to name that reply.
    EXPECT_EQ(w.op.wait.expectedReply, std::optional<uint8_t>('V'));
}

// Compared with the VR295 block this one adds the model text, the sampling interval and two
// channel names, and puts the start option and value ahead of the limits. 170000 is 17:00:00 as
// HHMMSS, hex 029810, and goes out as 10 98 02 00.
TEST_F(VR295WriterTest, K468T2FrameByteForByte) {
    Settings in;
    in.s.PROP_PANE_TYPE = LOGGER_K468T2;
    std::memset(in.s.m_modelText, 0, sizeof in.s.m_modelText);
    std::strcpy(in.s.m_modelText, "T2-AB"); // five bytes, then zeros
    in.s.m_chOffset[0] = 0.26;
    in.s.m_chOffset[1] = -0.26;
    in.s.m_startOption = 2;
    in.s.m_startValue = 170000;
    const ConfigWrite w = Prepare(ConfigWriter_K468T2(), in.s);
    ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
    // Sampling 10, 600 s, offsets 3 (2.6 tenths rounded), -3, 1000, Celsius,
    // timing start at 17:00:00, limits 40 -50 90 10.
    const Bytes params = Cat({{0x01},
                              Text("T2-AB", 8),
                              Text("Cold store", 24),
                              FromHex("0a 58 02 00 00 03 00 fd ff e8 03 01 02 10 98 02 00 28 ce 5a 0a"),
                              Text("Inlet", 16),
                              Text("Fifteen chars!!", 16)});
    const Bytes frame = RequestFrame(w.op, LOGGER_K468T2, kSerial);
    EXPECT_EQ(frame, wire::Frame('U', kSerial, params));
    // 15 + 86 + 5 bytes. The size is asserted before indexing, so a short frame ends the test
    // instead of being read past its end.
    ASSERT_EQ(frame.size(), 106u);
    EXPECT_EQ(frame[101], wire::Frame('U', kSerial, params)[101]); // the check byte
    EXPECT_EQ(w.op.wait.timeoutMs, 3900);
    EXPECT_EQ(w.op.wait.expectedReply, std::optional<uint8_t>('V'));
}

// Every violation in order, each line shaped as its check says.
TEST_F(VR295WriterTest, VR295ListsEveryViolation) {
    // A value can break two rules at once: CH1 high 200 fails the range check and also does not
    // fit its byte, giving two lines. Equal sampling and logging intervals are refused here,
    // unlike in the K468T2. With logging at -1 the order line is absent, because as an unsigned
    // number it is far larger than the sampling interval.
    struct Case {
        const char* what;
        std::function<void(DEVICE_SETTINGS&)> change;
        std::vector<QString> lines; // empty: passes
        // Last and defaulted, so only the row for a one-channel logger has to name it.
        uint32_t chnum = 2;
    } cases[] = {
        {"limits at their ends", [](DEVICE_SETTINGS& s) { s.m_chHigh[0] = 127, s.m_chLow[0] = -50; }, {}},
        {"CH1 high 200",
         [](DEVICE_SETTINGS& s) { s.m_chHigh[0] = 200; },
         {"1.  Temperature High Limit from -50 to 199.",
          "2. CH1 High: the value 200 cannot be sent to the logger."}},
        {"CH1 low equals high",
         [](DEVICE_SETTINGS& s) { s.m_chHigh[0] = 25, s.m_chLow[0] = 25; },
         {"1. Temperature Low Limit need Less than Temperature High Limit."}},
        {"offsets and humidity",
         [](DEVICE_SETTINGS& s) {
             s.m_chOffset[0] = 100.1, s.m_chOffset[1] = -100.5, s.m_chHigh[1] = 100, s.m_chLow[1] = -1;
         },
         {"1. CH1   offset from -100 to 99.", "2. CH2  offset from -100 to 99.",
          "3.  Humidity High Limit from 0 to 99.", "4.  Humidity Low Limit from 0 to 99."}},
        {"one channel skips the humidity order",
         [](DEVICE_SETTINGS& s) { s.m_chHigh[1] = 10, s.m_chLow[1] = 50; },
         {},
         1},
        {"two channels check it",
         [](DEVICE_SETTINGS& s) { s.m_chHigh[1] = 10, s.m_chLow[1] = 50; },
         {"1.  Humidity Low Limit need Less than Humidity High Limit."}},
        {"sampling equals logging",
         [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 10, s.m_logInterval = 10; },
         {"1.  Log interval must be more than Sampling interval."}},
        {"sampling 0, logging -1 (unsigned)",
         [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 0, s.m_logInterval = -1; },
         {"1.  Sampling interval is invalid, and it must be between 1 and 240.",
          "2.  Log interval must be between 2 and 86400."}},
        {"delay 0 passes", [](DEVICE_SETTINGS& s) { s.m_startValue = 0; }, {}},
        {"delay 43201",
         [](DEVICE_SETTINGS& s) { s.m_startValue = 43201; },
         {"1.  Delay time is invalid, and it must be between 1 and 43200."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings in;
        c.change(in.s);
        const ConfigWrite w = Prepare(ConfigWriter_VR295(), in.s, c.chnum);
        if (c.lines.empty()) {
            // The streamed front() is evaluated only when the expectation fails, so an empty list
            // is not touched.
            EXPECT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
            continue;
        }
        // Lines are written with their numbers here. The list adds the number and dot, while the
        // blanks that follow come from the violation text, which is why some lines have two.
        QString expected = "Configuration is invalid.";
        for (const QString& line : c.lines)
            expected += "\r\n" + line;
        EXPECT_EQ(ViolationListText(ConfigWriter_VR295(), w.violations).toStdString(),
                  expected.toStdString());
    }
}

// At 14:30 local time: seconds are not compared.
TEST_F(VR295WriterTest, VR295StartTimeAgainstTheClock) {
    const QString hour = "1.  Set Start Time need exceed current time";
    const QString minute = "1.  Set Start Time need exceed current time.";
    const QString negative = "1.  Set Start Time is invalid.it can't be negative";
    // The hour is compared first and the minute only when the hours are equal. 135959 has hour 13,
    // below 14, and gets the hour text; 142959 has hour 14 and minute 29, below 30, and gets the
    // minute text. 170000 passes although its minute is 0. The hour and minute texts differ only
    // in the final full stop.
    const std::pair<int, QString> cases[] = {{143000, {}},   {143059, {}},  {170000, {}},  {142959, minute},
                                             {135959, hour}, {90000, hour}, {-1, negative}};
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(value);
        Settings in;
        in.s.m_startOption = 2;
        in.s.m_startValue = value;
        const ConfigWrite w = Prepare(ConfigWriter_VR295(), in.s);
        if (shown.isEmpty()) {
            EXPECT_TRUE(w.violations.empty());
            continue;
        }
        EXPECT_EQ(ViolationListText(ConfigWriter_VR295(), w.violations),
                  "Configuration is invalid.\r\n" + shown);
    }
}

// Sampling 0 with logging 1 breaks two ranges, yet the sampling message must come first. Equal
// intervals of 60 pass, and only sampling above logging is refused.
TEST_F(VR295WriterTest, K468T2StopsAtTheFirstViolation) {
    const QString refresh = "1. The refresh interval is invalid, and it must be in [1,240].";
    const QString record = "1. The Record interval is invalid, and it must be in [2,86400].";
    const QString order =
        "1. Invalid configuration. The Log interval must be more than that of Sampling interval.";
    // %1 takes the channel number counted from 1. A 16-byte name is refused where the fixture's
    // 15-byte name passes, since that one leaves a closing zero in the 16-byte field.
    const QString name =
        "channel-%1. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte";
    struct Case {
        const char* what;
        std::function<void(DEVICE_SETTINGS&)> change;
        QString shown;
    } cases[] = {
        {"sampling 0, logging 1", [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 0, s.m_logInterval = 1; },
         refresh},
        {"60 and 60", [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 60, s.m_logInterval = 60; }, {}},
        {"61 and 60", [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 61, s.m_logInterval = 60; }, order},
        {"logging 86400", [](DEVICE_SETTINGS& s) { s.m_logInterval = 86400; }, {}},
        {"logging 86401", [](DEVICE_SETTINGS& s) { s.m_logInterval = 86401; }, record},
        {"empty name", [](DEVICE_SETTINGS& s) { s.CHNAME[0].clear(); }, {}},
        {"CH2 name of 16", [](DEVICE_SETTINGS& s) { s.CHNAME[1] = "Sixteen chars!!!"; }, name.arg(2)},
        // Six characters, eighteen bytes: more than the field holds.
        {"CH1 name of 18 bytes", [](DEVICE_SETTINGS& s) { s.CHNAME[0] = QString::fromUtf8("冷库入口温度"); },
         name.arg(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings in;
        c.change(in.s);
        const ConfigWrite w = Prepare(ConfigWriter_K468T2(), in.s);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
            continue;
        }
        ASSERT_FALSE(w.violations.empty());
        EXPECT_EQ(w.violations.front().toStdString(), c.shown.toStdString()); // the one shown
        // A refusal must leave the request without a block, so nothing incomplete can be sent.
        EXPECT_TRUE(w.op.request.params.empty());
    }
}

// A limit byte carries -50 to 199 as the value's low byte and reads back,
// also from the 51-byte identify reply, as b - 256 from 200 up: every limit
// the check accepts comes back as it was sent.
TEST_F(VR295WriterTest, LimitsFromMinus50To199RoundTrip) {
    // The bytes are the values modulo 256: -50 is 206, or CE, and 199 is C7. Reading splits at
    // 200, so 150 stays 150 while CE becomes 206 - 256 = -50.
    const struct {
        int value;
        uint8_t byte;
    } cases[] = {{-50, 0xCE}, {0, 0x00}, {127, 0x7F}, {150, 0x96}, {199, 0xC7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // CH1 high or, for -50, CH1 low: each writer's own check passes.
        Settings in;
        // -50 is tested as the low limit because the VR295 wants low below high; as a high limit
        // it would need a low outside the range. The other values get a low of -10, which is below
        // even 0.
        in.s.m_chHigh[0] = c.value == -50 ? 40 : c.value;
        in.s.m_chLow[0] = c.value == -50 ? -50 : -10;
        // Selects the byte within the pair, since the high limit is sent directly before the low
        // one.
        const int at = c.value == -50 ? 1 : 0;
        // CH1 high sits at 51 in the VR295 frame: 15 frame bytes plus 36 for the fields before it.
        // In the K468T2 frame it is at 65, because the model text, sampling interval and start
        // fields come first.
        for (const auto& [writer, offset] :
             {std::pair{&ConfigWriter_VR295(), 51}, std::pair{&ConfigWriter_K468T2(), 65}}) {
            const ConfigWrite w = Prepare(*writer, in.s);
            ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
            const Bytes frame = RequestFrame(w.op, in.s.PROP_PANE_TYPE, kSerial);
            EXPECT_EQ(frame[size_t(offset + at)], c.byte);
            EXPECT_EQ(LimitByteValue(frame[size_t(offset + at)]), c.value);
        }
        // The identify reply hands the byte back.
        Bytes reply = wire::Frame('R', kSerial, Cat({{1, 2}, Bytes(25, 0), {0, 0, 0, 0}}));
        ASSERT_EQ(reply.size(), 51u);
        reply[size_t(42 + at)] = c.byte;
        // The byte was changed after framing, so the check byte, fifth from the end, has to be
        // computed again.
        reply[46] = FrameCheckByte(reply.data(), 51);
        const IdentifyResult id = IdentifyLogger(reply.data(), 51, {}, {});
        // Asserted first, because the limits mean nothing unless the reply was recognised as
        // carrying them.
        ASSERT_TRUE(id.hasLimits);
        EXPECT_EQ(id.limits[at], c.value);
    }
}

// Past the limit byte, values are refused by name: the VR295 by its range
// check, the K468T2 (which checks no limit) by the block.
TEST_F(VR295WriterTest, LimitsBeyondTheLimitByteAreRefused) {
    // 200 has to be refused because its byte C8 would read back as 200 - 256 = -56.
    Settings in;
    in.s.m_chHigh[0] = 200;
    EXPECT_EQ(Prepare(ConfigWriter_VR295(), in.s).violations,
              (std::vector<QString>{"  Temperature High Limit from -50 to 199.",
                                    " CH1 High: the value 200 cannot be sent to the logger."}));
    // Restores CH1 so that only the new values are refused.
    in.s.m_chHigh[0] = 40;
    in.s.m_chLow[1] = -200;
    in.s.m_chHigh[1] = 200;
    // In tenths this is 40000, beyond the two-byte maximum of 32767, while the message names the
    // setting itself, 4000. Offsets precede limits in the block, so this refusal is listed first
    // although it was set last.
    in.s.m_chOffset[2] = 4000;
    EXPECT_EQ(Prepare(ConfigWriter_K468T2(), in.s).violations,
              (std::vector<QString>{"CH3 offset: the value 4000 cannot be sent to the logger.",
                                    "CH2 High: the value 200 cannot be sent to the logger.",
                                    "CH2 Low: the value -200 cannot be sent to the logger."}));
}
