// The K375 and K931 pane tables on the pane model: rows shown by channel
// count and device code, what the rows show, and edits stored as the
// writers send them.
#include "base/TextLookup.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks two pane tables by running them through PropertyModel. Each test builds a model once,
// refreshes it with a settings record and a context of family, channel count and gate, then looks
// rows up by id. Edits go through SetValue, which writes into the same settings record the test
// holds, so a test can compare the text a row shows with the field behind it. The K931 round trip
// goes one step further and decodes the bytes prepared for the logger.
const std::vector<int> kLimits = {126, 127, 129, 130, 148, 147, 149, 150};
const std::vector<int> kOffsets = {151, 152, 153, 154};

// Everything not set here is zero from the value initialisation, including all limits and offsets.
// The memcpy calls copy no terminator, so the bytes after a short text such as the firmware are
// the zeros already there.
DEVICE_SETTINGS Logger(int family, int code) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(code);
    std::strcpy(s.m_deviceName, "Line 2 counter");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "K375AB", 6);
    std::memcpy(s.m_firmware, "V2.01", 5);
    s.m_sampleInterval = 2;
    s.m_logInterval = 60;
    return s;
}

// Keeps the order of ids, so the expected lists must use the same order, for example 148 before
// 147. Every id must exist in the table, because Find gives null for an unknown one.
std::vector<int> Shown(const PropertyModel& m, const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
        if (!m.Find(id)->hidden) out.push_back(id);
    return out;
}

class PaneK375K931Test : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

TEST_F(PaneK375K931Test, K375ShowsChannelsByCountAndCode) {
    struct Case {
        uint32_t chnum;
        int code;
        std::vector<int> limits, offsets;
    } cases[] = {
        {1, 66, {126, 127}, {151}},
        {3, 66, {126, 127, 129, 130, 148, 147}, {151, 152, 153}},
        {3, 8, {126, 127, 129, 130, 148, 147}, {151, 152, 153}},
        {3, 21, {126, 127, 129, 130}, {151, 152}},
        {4, 69, kLimits, kOffsets},
        {4, 21, {126, 127, 129, 130}, {151, 152}},
        {2, 69, {126, 127, 129, 130}, {151, 152}},
    };
    PropertyModel m(kPaneTable_K375);
    m.Build();
    // One model serves all cases, so each refresh must also bring back rows hidden by the one
    // before: 129 is hidden for one channel and has to return for three. Code 21 stops at two
    // channels even when the count is 3 or 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chnum << " channels, code " << c.code);
        m.Refresh(Logger(LOGGER_K375, c.code), {LOGGER_K375, c.chnum, false});
        EXPECT_EQ(Shown(m, kLimits), c.limits);
        EXPECT_EQ(Shown(m, kOffsets), c.offsets);
    }
}

TEST_F(PaneK375K931Test, K375ShowsAndStoresAsTheWriterSends) {
    PropertyModel m(kPaneTable_K375);
    m.Build();
    DEVICE_SETTINGS s = Logger(LOGGER_K375, 21);
    s.m_opState = 2;
    s.m_battery = 2;
    s.m_startMode = 1;
    s.m_chOffset[0] = -15.0;
    m.Refresh(s, {LOGGER_K375, 2, false});
    EXPECT_EQ(m.Find(111)->value, "Standby");
    EXPECT_EQ(m.Find(112)->value, "Low");
    EXPECT_EQ(m.Find(118)->value, "Delay to Start");
    EXPECT_EQ(m.Find(151)->value, "-1.5");
    EXPECT_EQ(m.Find(107)->value, "Data Logger");
    EXPECT_EQ(m.Find(109)->value, "AB12345678");
    EXPECT_TRUE(m.Find(109)->readOnly);

    // Offsets are kept in tenths, rounded as shown.
    EXPECT_TRUE(m.SetValue(151, "2.35", s).taken);
    // 2.35 becomes 2.4 at one decimal, and that is held as 24 tenths.
    EXPECT_EQ(s.m_chOffset[0], 24.0);
    EXPECT_EQ(m.Find(151)->value, "2.4");
    // A sampling interval the logger's byte cannot hold is refused, not cut.
    const PropertyModel::Edit wide = m.SetValue(113, "300", s);
    EXPECT_FALSE(wide.taken);
    EXPECT_EQ(wide.refusal, "Sampling Interval(s): the value 300 cannot be sent to the logger.");
    EXPECT_EQ(s.m_sampleInterval, 2);
    EXPECT_TRUE(m.SetValue(115, "Delete after downloading", s).taken);
    EXPECT_EQ(s.m_downMode, 1);
    EXPECT_TRUE(m.SetValue(125, "Power saving", s).taken);
    EXPECT_EQ(s.m_powerMode, 1);
    // List edits are typed as the option's text and stored as its code, and here Off is code 1,
    // not 0.
    EXPECT_TRUE(m.SetValue(124, "Off", s).taken);
    EXPECT_EQ(s.m_displayMode, 1);
    // Compares addresses, so the table must pick this very writer object.
    EXPECT_EQ(kPaneTable_K375.writer(s), &kConfigWriter_K375);
}

TEST_F(PaneK375K931Test, K931ShowsChannelsByCount) {
    struct Case {
        uint32_t chnum;
        std::vector<int> limits, offsets;
    } cases[] = {
        {1, {126, 127}, {151}},
        {2, {126, 127, 129, 130}, {151, 152}},
        {3, {126, 127, 129, 130, 148, 147}, {151, 152, 153}},
    };
    PropertyModel m(kPaneTable_K931);
    m.Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chnum);
        m.Refresh(Logger(LOGGER_K931, 137), {LOGGER_K931, c.chnum, false});
        EXPECT_EQ(Shown(m, kLimits), c.limits);
        EXPECT_EQ(Shown(m, kOffsets), c.offsets);
    }
}

// What a row shows is what the writer sends, and what was read is shown
// unchanged.
TEST_F(PaneK375K931Test, K931EditsRoundTripThroughTheWriter) {
    PropertyModel m(kPaneTable_K931);
    m.Build();
    DEVICE_SETTINGS s = Logger(LOGGER_K931, 137);
    std::strcpy(s.m_deviceName, "Cold room");
    s.m_uploadInterval = 600;
    s.m_chHighF[0] = 1.13f; // read as 113 hundredths
    s.m_chOffset[0] = 1.5;
    m.Refresh(s, {LOGGER_K931, 3, false});
    EXPECT_EQ(m.Find(126)->value, "1.13");
    EXPECT_EQ(m.Find(151)->value, "1.50");
    EXPECT_EQ(m.Find(106)->value, "Cold room"); // shown as the logger holds it

    // Channel 1 rows show two decimals and channel 2 rows show one, so 1.506 becomes 1.51 while
    // -0.56 becomes -0.6.
    struct Edit {
        int id;
        const char* typed;
        const char* shown;
    } edits[] = {
        {126, "25.3", "25.30"}, {130, "-3.2", "-3.2"},  {129, "80.06", "80.1"},
        {151, "1.506", "1.51"}, {152, "-0.56", "-0.6"}, {165, "F", "F"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.typed);
        EXPECT_TRUE(m.SetValue(e.id, e.typed, s).taken);
        EXPECT_EQ(m.Find(e.id)->value, e.shown);
    }
    // The integer limits hold 25.3 and -3.2 without their fractions; the bytes checked below still
    // carry them.
    EXPECT_EQ(s.m_chHigh[0], 25);
    EXPECT_EQ(s.m_chLow[1], -3);
    EXPECT_EQ(s.m_tempUnit, 0);
    const ConfigWrite w =
        PrepareConfigWrite(kConfigWriter_K931, {s, QDateTime::currentDateTime(), QString()});
    // Stops the test here on a violation, before any parameter bytes are indexed.
    ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
    const std::vector<uint8_t>& p = w.op.request.params; // from offset 15
    // Reads a little-endian value, highest byte first, at an offset that counts from 15. The final
    // cast restores the sign: bytes E0 FF give 65504, which as 16 bits is -32.
    auto at = [&](int offset, int size) {
        int64_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | p[size_t(offset - 15 + i)];
        return size == 2 ? int64_t(int16_t(v)) : int64_t(int32_t(v));
    };
    // Channel 1 travels in hundredths, so 25.30 is 2530 and 1.51 is 151. Channel 2 travels in
    // tenths, so 80.1 is 801 and -0.6 is -6.
    EXPECT_EQ(at(61, 4), 2530);
    EXPECT_EQ(at(69, 2), 801);
    EXPECT_EQ(at(71, 2), -32);
    EXPECT_EQ(at(77, 2), 151);
    EXPECT_EQ(at(79, 2), -6);

    // Channel 4 is carried by no layout: its rows take no edit.
    EXPECT_TRUE(m.Find(149)->readOnly);
    EXPECT_FALSE(m.SetValue(154, "1.0", s).taken);
    // 4000 would be 40000 in tenths, more than a signed 16-bit field can hold.
    const PropertyModel::Edit wide = m.SetValue(129, "4000", s);
    EXPECT_EQ(wide.refusal, "CH2 High: the value 4000 cannot be sent to the logger.");
}
