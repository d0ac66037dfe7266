// The GAS and DMP_V5 writers: whole request frames by device code, the
// list of violations, the order and range boxes, values refused by name,
// and offsets that come back from the logger as they went.
#include "setup/ConfigWriter_GAS.h"
#include "base/TextLookup.h"
#include "replies/PropertyParsers.h"
#include "replies/ReplyView.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Fixed so that the expected frames can be written out by hand. The time parts all differ from one
// another, so two swapped bytes in the clock would show up in the comparison.
const QDateTime kPinned(QDate(2026, 12, 31), QTime(23, 59, 58));
const std::string kSerial = "AB12345678";

// A field as the wire format describes it: value and width in bytes.
struct Field {
    // Signed and 64 bits wide, so that one type holds negative offsets as well as int32 limits.
    // Params cuts it down to size bytes.
    int64_t value;
    int size;
};

// Limits come as high, low, high, low by channel: index 0 is CH1 high, 1 is CH1 low, 2 is CH2
// high. Channels past the end of the list keep what they had, so a case can change CH1 and leave
// CH2 from Logger alone.
void SetLimits(DEVICE_SETTINGS& s, std::vector<float> limits) {
    for (size_t i = 0; i < limits.size(); ++i) {
        float* decimal = i % 2 ? s.m_chLowF : s.m_chHighF;
        int32_t* whole = i % 2 ? s.m_chLow : s.m_chHigh;
        decimal[i / 2] = limits[i];
        // The cast drops the fraction: 30.5 leaves 30 here and 30.5 in the decimal twin. Cases can
        // thus tell which of the two a block was built from, since rounding the decimal one gives
        // 31.
        whole[i / 2] = int32_t(limits[i]);
    }
}

// A configuration that passes the checks, so that each case changes just what it is about. The
// remaining fields are zero, including the limits of CH3 and up and the offset scales.
DEVICE_SETTINGS Logger(int family, int code) {
    DEVICE_SETTINGS s{};
    std::strcpy(s.m_deviceName, "Gas room");
    std::strcpy(s.m_deviceSN, kSerial.c_str());
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(code);
    s.m_sampleInterval = 20;
    s.m_logInterval = 600;
    s.m_uploadInterval = 300;
    s.m_tempUnit = 1;
    s.m_stopMode = 1;
    s.m_soundAlarm = 1;
    s.m_startupMode = 2; // as the 100-byte reply leaves it: masked, not shifted
    s.m_chargeThreshold = 80;
    SetLimits(s, {30, -10, 25, -5});
    // In tenths these go out as 5 and -13: -12.5 rounds away from zero. Most expected offset lists
    // below start with this pair.
    s.m_chOffset[0] = 0.5;
    s.m_chOffset[1] = -1.25;
    return s;
}

// The parameters after 'U': 01, the pinned clock, name, code, then fields.
Bytes Params(const DEVICE_SETTINGS& s, const std::vector<Field>& fields) {
    // Each pair of decimal digits is one byte, seconds first: 58, 59, 23, then day 31, month 12,
    // and the year as 20 and 26.
    Bytes p = {0x01, 0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};
    // The name takes 24 bytes whatever its length. The settings start zeroed, so the bytes after
    // "Gas room" are zeros.
    for (int i = 0; i < 24; ++i)
        p.push_back(uint8_t(s.m_deviceName[i]));
    p.push_back(uint8_t(s.m_deviceType));
    // Low byte first: 600 in four bytes is 58 02 00 00. Going through uint64_t makes the shift of
    // a negative value well defined, so -13 in two bytes is F3 FF.
    for (const Field& f : fields)
        for (int i = 0; i < f.size; ++i)
            p.push_back(uint8_t(uint64_t(f.value) >> (8 * i)));
    return p;
}

using wire::Hex;

const ConfigWriter& Writer(bool gas) {
    return gas ? kConfigWriter_GAS : kConfigWriter_DMP_V5;
}

ConfigWrite Prepare(bool gas, const DEVICE_SETTINGS& s) {
    return PrepareConfigWrite(Writer(gas), {s, kPinned, QString()});
}

// The limits of the ordinary codes: CH1 as int32, CH2 to CH4 as int16.
std::vector<Field> WholeLimits(std::vector<int> v) {
    // Channels not named are expected as zeros, so the block is 20 bytes long however few limits a
    // case lists.
    v.resize(8);
    std::vector<Field> f = {{v[0], 4}, {v[1], 4}};
    for (int i = 2; i < 8; ++i)
        f.push_back({v[size_t(i)], 2});
    return f;
}

// The order of the parts is the order of the bytes on the wire.
std::vector<Field> Join(std::vector<std::vector<Field>> parts) {
    std::vector<Field> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Values are already scaled here: the caller writes 305 for 30.5 in tenths.
std::vector<Field> Shorts(std::vector<int> v) {
    std::vector<Field> f;
    for (int x : v)
        f.push_back({x, 2});
    return f;
}

// The tests compare whole messages with English literals, so texts loaded earlier in the same
// process must not carry over.
class ConfigWriterGasTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

TEST_F(ConfigWriterGasTest, FramesByDeviceCodeByteForByte) {
    // Sampling in one byte, logging in four. The code 133 cases spell out their own start instead,
    // because there the unit comes before the intervals and the upload interval after them.
    const std::vector<Field> intervals = {{20, 1}, {600, 4}};
    struct Case {
        const char* what;
        bool gas;
        int family, code;
        std::function<void(DEVICE_SETTINGS&)> change;
        std::vector<Field> fields; // after the device code
        size_t length;
        // The serial expected inside the frame. RequestFrame is handed kSerial in all cases; for
        // family 20 the expected frame is built from an empty one, and its length stays 78.
        std::string serial = kSerial;
    } cases[] = {
        {"133: unit, intervals, flags, charge; limits in hundredths and tenths, rounded", true, 19, 133,
         [](DEVICE_SETTINGS& s) {
             // CH1 goes out in hundredths as int32, 30.5 as 3050; CH2 and CH3 in tenths as int16,
             // where -5.55 is -55.5 and rounds to -56. This block has no CH4.
             SetLimits(s, {30.5f, -40.6f, 80, 10.5f, 90, -5.55f});
         },
         Join({{{1, 1}, {20, 1}, {600, 4}, {300, 4}, {1, 1}, {1, 1}, {0, 1}, {80, 1}},
               {{3050, 4}, {-4060, 4}},
               Shorts({800, 105, 900, -56}),
               Shorts({5, -13, 0})}),
         89},
        {"102: one flag byte", true, 19, 102, [](DEVICE_SETTINGS&) {},
         Join({intervals, {{0x0B, 1}}, WholeLimits({30, -10, 25, -5}), Shorts({5, -13, 0, 0})}), 87},
        {"114: sound and unit", true, 19, 114, [](DEVICE_SETTINGS&) {},
         Join({intervals, {{1, 1}, {1, 1}}, WholeLimits({30, -10, 25, -5}), Shorts({5, -13, 0, 0})}), 88},
        {"70: ten limits and five offsets in the reply's units", true, 19, 70,
         [](DEVICE_SETTINGS& s) {
             // CH1 and CH2 are sent in tenths, CH3 to CH5 in thousandths: 30.5 is 305, but 0.5 on
             // CH3 is 500. The offsets follow the same split, so -0.0015 on CH5 is -1.5 and goes
             // out as -2.
             SetLimits(s, {30.5f, -10, 25, -5, 0.5f, 0.25f, 0, 0, 1.5f, -1.5f});
             s.m_chOffset[2] = 0.012;
             s.m_chOffset[4] = -0.0015;
         },
         Join({intervals, Shorts({305, -100, 250, -50, 500, 250, 0, 0, 1500, -1500}),
               Shorts({5, -13, 12, 0, -2})}),
         88},
        {"98 in a GAS pane: whole limits from the decimal ones, rounded", true, 19, 98,
         [](DEVICE_SETTINGS& s) {
             // Both halves round away from zero, to 31 and -11. The truncated whole limits hold 30
             // and -10, so sending those would fail here.
             SetLimits(s, {30.5f, -10.5f});
         },
         Join({intervals, WholeLimits({31, -11, 25, -5}), Shorts({5, -13, 0, 0})}), 86},
        {"65: hundredths for CH1, 1.15 is 115", true, 19, 65,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[0] = 1.15; },
         Join({intervals, WholeLimits({30, -10, 25, -5}), Shorts({115, -13, 0, 0})}), 86},
        {"66: thousandths for CH1", true, 19, 66, [](DEVICE_SETTINGS& s) { s.m_chOffset[0] = -1.2346; },
         Join({intervals, WholeLimits({30, -10, 25, -5}), Shorts({-1235, -13, 0, 0})}), 86},
        {"21: no offsets", true, 21, 21, [](DEVICE_SETTINGS&) {},
         Join({intervals, WholeLimits({30, -10, 25, -5})}), 78},
        {"family 20 sends a zero serial", true, 20, 21, [](DEVICE_SETTINGS&) {},
         Join({intervals, WholeLimits({30, -10, 25, -5})}), 78, ""},
        {"DMP_V5 98: whole limits as they are, offsets of +-10", false, 24, 98,
         [](DEVICE_SETTINGS& s) {
             SetLimits(s, {30, 30});
             s.m_chHighF[0] = 99.9f; // the decimal twin is not what this block sends
             // Both ends of the range are allowed; 10.0 goes out as 100 in tenths.
             s.m_chOffset[0] = 10.0;
             s.m_chOffset[1] = -10.0;
         },
         Join({intervals, WholeLimits({30, 30, 25, -5}), Shorts({100, -100, 0, 0})}), 86},
        {"DMP_V5 64: -0.35 rounds away from zero", false, 24, 64,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[0] = -0.35; },
         Join({intervals, WholeLimits({30, -10, 25, -5}), Shorts({-4, -13, 0, 0})}), 86},
        {"DMP_V5 56: no offsets", false, 24, 56, [](DEVICE_SETTINGS&) {},
         Join({intervals, WholeLimits({30, -10, 25, -5})}), 78},
        {"DMP_V5 133", false, 24, 133,
         [](DEVICE_SETTINGS& s) {
             // Just CH1 changes. Its limits are both negative and still in order, and CH2 keeps 25
             // and -5 from Logger, sent as 250 and -50.
             SetLimits(s, {-40.6f, -50});
         },
         Join({{{1, 1}, {20, 1}, {600, 4}, {300, 4}, {1, 1}, {1, 1}, {0, 1}, {80, 1}},
               {{-4060, 4}, {-5000, 4}},
               Shorts({250, -50, 0, 0}),
               Shorts({5, -13, 0})}),
         89},
        {"DMP_V5 98 after a reply in hundredths", false, 24, 98,
         [](DEVICE_SETTINGS& s) {
             // A scale set in the settings replaces the tenths seen in the other DMP_V5 cases,
             // where it is zero: 0.05 goes out as 5, and Logger's -1.25 as -125 instead of -13.
             for (int ch = 0; ch < 4; ++ch)
                 s.m_chOffsetScale[ch] = 100;
             s.m_chOffset[0] = 0.05;
         },
         Join({intervals, WholeLimits({30, -10, 25, -5}), Shorts({5, -125, 0, 0})}), 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE_SETTINGS s = Logger(c.family, c.code);
        c.change(s);
        const ConfigWrite w = Prepare(c.gas, s);
        // The front() after the check is evaluated only when the check fails, so it never runs on
        // an empty list. A failed ASSERT also leaves the whole test, and later cases do not run.
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        ASSERT_TRUE(w.stop.isEmpty()) << w.stop.toStdString();
        const Bytes frame = RequestFrame(w.op, c.family, kSerial);
        EXPECT_EQ(Hex(frame), Hex(wire::Frame('U', c.serial, Params(s, c.fields))));
        // The length is counted by hand, apart from Params and the field lists, so a field left
        // out of both the writer and the expectation would still be noticed.
        EXPECT_EQ(frame.size(), c.length);
        EXPECT_EQ(w.op.wait.timerId, TIMER_REPLY);
        EXPECT_EQ(w.op.wait.timeoutMs, 2600);
        EXPECT_EQ(w.op.wait.retries, 2);
        // Zero is a real reply code to wait for, which differs from an optional without a value.
        EXPECT_EQ(w.op.wait.expectedReply, std::optional<uint8_t>(0));
    }
}

TEST_F(ConfigWriterGasTest, ViolationsListedInTheirOwnFormats) {
    const QString head = "Configuration is invalid.";
    // The texts keep their own spacing. This one starts with a space and shows as "1. Sampling",
    // while the next has none and shows as "1.The".
    const QString range = " Sampling interval is invalid, and it must be between 1 and 240.";
    // Expected from the GAS writer only: DMP_V5 takes a sampling interval of 5, and at 241 lists
    // the range text without this one.
    const QString ten = "The sampling interval cannot be less than 10, please reset it!";
    // Listed ahead of the log range text when both apply, as with logging 1. A logging interval of
    // -1 gives the range text alone, although it is below the sampling interval.
    const QString order =
        "Invalid configuration. The Log interval must be more than that of Sampling interval.";
    const QString logRange = " Log interval must be between 2 and 86400.";
    const QString deviation = " The deviation value range should be between -3276 and 3276. Please reset it.";
    struct Case {
        const char* what;
        bool gas;
        int code;
        std::function<void(DEVICE_SETTINGS&)> change;
        QString shown; // empty: passes
    } cases[] = {
        {"sampling 5", true, 98, [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 5; }, head + "\r\n1." + ten},
        {"sampling 0", true, 98, [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 0; },
         head + "\r\n1." + range + "\r\n2." + ten},
        {"logging equal to sampling", true, 98,
         [](DEVICE_SETTINGS& s) {
             // Equal intervals count as wrong order. Sampling 10 is itself just high enough, so
             // the order text stands alone.
             s.m_sampleInterval = 10;
             s.m_logInterval = 10;
         },
         head + "\r\n1." + order},
        {"logging 10, sampling 9", true, 98,
         [](DEVICE_SETTINGS& s) {
             s.m_sampleInterval = 9;
             s.m_logInterval = 10;
         },
         head + "\r\n1." + ten},
        {"negative logging", true, 98, [](DEVICE_SETTINGS& s) { s.m_logInterval = -1; },
         head + "\r\n1." + logRange},
        {"logging 1", true, 98, [](DEVICE_SETTINGS& s) { s.m_logInterval = 1; },
         head + "\r\n1." + order + "\r\n2." + logRange},
        {"offset 3276.0 passes", true, 98, [](DEVICE_SETTINGS& s) { s.m_chOffset[2] = 3276.0; }, {}},
        {"offsets 3276.1 and -3276.5", true, 98,
         [](DEVICE_SETTINGS& s) {
             // One entry for each bad channel, with the same text twice, since the text names no
             // channel. Exactly 3276.0 still passes.
             s.m_chOffset[0] = 3276.1;
             s.m_chOffset[2] = -3276.5;
         },
         head + "\r\n1." + deviation + "\r\n2." + deviation},
        {"the fourth offset is not checked",
         true,
         98,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[3] = 3000; },
         {}},
        {"offsets a code does not send are not checked",
         true,
         21,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[0] = 5000; },
         {}},
        {"a delay the block does not carry never blocks",
         true,
         98,
         [](DEVICE_SETTINGS& s) { s.m_delayTime = 50000; },
         {}},
        {"DMP_V5 takes sampling 5", false, 98, [](DEVICE_SETTINGS& s) { s.m_sampleInterval = 5; }, {}},
        {"DMP_V5 sampling 241, logging 0", false, 98,
         [](DEVICE_SETTINGS& s) {
             s.m_sampleInterval = 241;
             s.m_logInterval = 0;
         },
         head + "\r\n1." + range + "\r\n2." + order + "\r\n3." + logRange},
        {"DMP_V5 stale delay", false, 98, [](DEVICE_SETTINGS& s) { s.m_delayTime = -1; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE_SETTINGS s = Logger(c.gas ? 19 : 24, c.code);
        c.change(s);
        const ConfigWrite w = Prepare(c.gas, s);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(w.violations.empty()) << ViolationListText(Writer(c.gas), w.violations).toStdString();
            // A passing case must also have built a request; an empty list alone would not show
            // that.
            EXPECT_FALSE(w.op.request.params.empty());
            continue;
        }
        EXPECT_EQ(ViolationListText(Writer(c.gas), w.violations), c.shown);
        EXPECT_TRUE(w.op.request.params.empty());
    }
}

// These checks end in a single text in stop, not in the numbered list. High or low at 0 skips the
// comparison: high 0 with low 5 is sent.
TEST_F(ConfigWriterGasTest, OrderAndRangeBoxesStopTheWrite) {
    const QString order =
        "The upper limit must be greater than the lower limit. Please check the configuration and reset it!";
    const QString range = "The deviation ranges from -10 to 10. Set the value again!";
    struct Case {
        const char* what;
        bool gas;
        int code;
        std::vector<float> limits;
        double offset;
        QString stop; // empty: sent
    } cases[] = {
        {"GAS 98, CH1 30/30", true, 98, {30, 30}, 0, order},
        {"GAS 98, CH3 low above high", true, 98, {30, -10, 25, -5, 5, 6}, 0, order},
        {"GAS 98, low 0", true, 98, {30, 0}, 0, {}},
        {"GAS 98, high 0", true, 98, {0, 5}, 0, {}},
        {"GAS 98, CH4 is not compared", true, 98, {30, -10, 25, -5, 0, 0, 1, 2}, 0, {}},
        {"GAS 70 is not compared", true, 70, {30, 30}, 0, {}},
        {"GAS 133 is not compared", true, 133, {30, 30}, 0, {}},
        {"DMP_V5 98, equal limits", false, 98, {30, 30}, 0, {}},
        {"DMP_V5 98, offset 10.0", false, 98, {30, -10}, 10.0, {}},
        {"DMP_V5 98, offset 10.01", false, 98, {30, -10}, 10.01, range},
        {"DMP_V5 57, offset -10.5", false, 57, {30, -10}, -10.5, range},
        {"DMP_V5 64 has no range", false, 64, {30, -10}, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE_SETTINGS s = Logger(c.gas ? 19 : 24, c.code);
        SetLimits(s, c.limits);
        // CH4 is used because the GAS deviation check leaves it out, so a value here reaches the
        // later checks. It also shows that the DMP_V5 range covers the last channel.
        s.m_chOffset[3] = c.offset;
        const ConfigWrite w = Prepare(c.gas, s);
        EXPECT_TRUE(w.violations.empty());
        EXPECT_EQ(w.stop, c.stop);
        // Either there is a text to show or there are parameters to send, not both and not
        // neither.
        EXPECT_EQ(w.op.request.params.empty(), !c.stop.isEmpty());
    }
    // The list comes first: with a violation listed, no box.
    DEVICE_SETTINGS s = Logger(19, 98);
    // Two faults at once: equal limits, which alone would fill stop, and a sampling interval of 5,
    // which gives the one listed violation.
    SetLimits(s, {30, 30});
    s.m_sampleInterval = 5;
    const ConfigWrite w = Prepare(true, s);
    EXPECT_EQ(w.violations.size(), 1u);
    EXPECT_TRUE(w.stop.isEmpty());
}

// A value is refused when its scaled form does not fit the int16 field, yet the message shows it
// unscaled: 40 on CH3 of code 70 is 40000 in thousandths, and 3300 on CH4 is 33000 in tenths, both
// above 32767. Refusals arrive in violations, not in stop.
TEST_F(ConfigWriterGasTest, ValuesTheBlockCannotCarryAreRefusedByName) {
    struct Case {
        bool gas;
        int code;
        std::function<void(DEVICE_SETTINGS&)> change;
        std::vector<QString> refused;
    } cases[] = {
        {true,
         70,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[2] = 40.0; },
         {" G.Offset CH3: the value 40 cannot be sent to the logger."}},
        {true,
         98,
         [](DEVICE_SETTINGS& s) {
             SetLimits(s, {30, -10, 40000, -5});
         },
         {" CH2 High: the value 40000 cannot be sent to the logger."}},
        {true,
         64,
         [](DEVICE_SETTINGS& s) { s.m_chOffset[3] = 3300; },
         {" E.Offset CH4: the value 3300 cannot be sent to the logger."}},
        {false,
         133,
         [](DEVICE_SETTINGS& s) {
             // 4000 would fit as it stands; sent in tenths it is 40000 and does not.
             SetLimits(s, {30, -10, 4000, -5});
         },
         {" CH2 High: the value 4000 cannot be sent to the logger."}},
    };
    for (const Case& c : cases) {
        DEVICE_SETTINGS s = Logger(c.gas ? 19 : 24, c.code);
        c.change(s);
        const ConfigWrite w = Prepare(c.gas, s);
        EXPECT_EQ(w.violations, c.refused);
    }
}

// A property reply read and written straight back gives the logger what it
// had: the offsets keep the unit the reply used.
TEST_F(ConfigWriterGasTest, OffsetsGoBackInTheRepliesUnits) {
    struct Case {
        bool gas;
        int family, code;
        void (*parse)(const ReplyView&, DEVICE_SETTINGS&, PropertyParseContext&);
        int offsetsAt; // in the reply
        int sentAt;    // in the request
    } cases[] = {
        {false, 24, 98, ParseConfigReply_GAS_100, 87, 73}, {false, 24, 57, ParseConfigReply_GAS_100, 87, 73},
        {true, 19, 98, ParseConfigReply_GAS_100, 87, 73},  {true, 19, 102, ParseConfigReply_GAS_100, 88, 74},
        {true, 19, 56, ParseConfigReply_GAS, 88, 73},      {true, 19, 114, ParseConfigReply_GAS_T, 89, 75},
    };
    // Small odd numbers with both signs, because a wrong unit or a lost sign changes them. Read as
    // hundredths and sent as tenths, 5 would be 0.05 and come out as 1.
    const int16_t raw[4] = {5, -37, 99, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The ParseConfigReply_GAS_T reply is one byte longer, and its offsets start at 89.
        Bytes reply(size_t(c.parse == ParseConfigReply_GAS_T ? 102 : 101), 0);
        reply[40] = uint8_t(c.code);
        reply[54] = 20;
        reply[55] = 0x58, reply[56] = 0x02; // 600
        for (int i = 0; i < 4; ++i) {
            reply[size_t(c.offsetsAt + 2 * i)] = uint8_t(raw[i]);
            reply[size_t(c.offsetsAt + 2 * i + 1)] = uint8_t(uint16_t(raw[i]) >> 8);
        }
        DEVICE_SETTINGS s = Logger(c.family, c.code);
        PropertyParseContext ctx;
        c.parse(ReplyView(reply.data(), int(reply.size())), s, ctx);
        // Set again after parsing, so that the interval checks pass whatever the parser took from
        // this mostly empty reply.
        s.m_sampleInterval = 20;
        s.m_logInterval = 600;
        const ConfigWrite w = Prepare(c.gas, s);
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        ASSERT_TRUE(w.stop.isEmpty());
        const Bytes frame = RequestFrame(w.op, c.family, kSerial);
        // Joins the two bytes low first, and the cast to int16_t restores the sign: FF FF is -1
        // again, not 65535.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(int16_t(frame[size_t(c.sentAt + 2 * i)] | frame[size_t(c.sentAt + 2 * i + 1)] << 8),
                      raw[i]);
    }
}
