// The K247, K468T8, VR263 and VR6291 pane tables on the pane model: items
// in build order, hidden and read-only states by sub-code, device code,
// channel count and gate, edits taken or refused, and the writer Write runs.
#include "base/TextLookup.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"
#include "support/PaneStates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Settings for a logger of the given family and code. The model text has ten characters, more than
// these panes show, so a test can see where each one cuts it; m_tempUnit 1 is shown as "C".
DEVICE_SETTINGS Logger(int family, int code) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(code);
    std::strcpy(s.m_deviceName, "Freezer");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "K247ABCDEF", 10);
    std::memcpy(s.m_firmware, "V1.23", 5);
    s.m_sampleInterval = 2;
    s.m_logInterval = 60;
    s.m_tempUnit = 1;
    // Eight different names, N1 to N8, so that a test can tell which channel's name was kept or
    // changed.
    for (int ch = 0; ch < 8; ++ch)
        s.CHNAME[ch] = QStringLiteral("N%1").arg(ch + 1);
    return s;
}

// The text the pane shows for an item. The id must be in the built table, because the result of
// Find is used without a null check.
QString Value(const PropertyModel& m, int id) {
    return m.Find(id)->value;
}

// Starts each test without a language file, so the expected captions and option texts are the
// built-in ones.
class PaneFamiliesTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

// K247 chooses its visible rows and its writer by sub-code, with the device code held at 13. The
// checks after the loop run on the state left by its last case, sub-code 0.
TEST_F(PaneFamiliesTest, K247ItemsStatesAndWriter) {
    PropertyModel m(kPaneTable_K247);
    m.Build();
    EXPECT_EQ(AllIds(m), (std::vector<int>{106, 109, 107, 108, 165, 113, 114, 121, 122, 151, 152}));
    DEVICE_SETTINGS s = Logger(LOGGER_K247, 13);
    s.m_chOffset[0] = 12.34;
    // Sampling stands for item 113 being shown and ch2 for item 152. Sub-codes 10 and 40 show the
    // sampling interval, 30 shares the writer of 20, and 0 gets the plain SyncConfig_K247.
    struct Case {
        int subCode;
        uint32_t chnum;
        bool sampling, ch2;
        const char* writer;
    } cases[] = {
        {20, 2, false, true, "SyncConfig_K247_20"}, {10, 1, true, false, "SyncConfig_K247_10"},
        {40, 2, true, true, "SyncConfig_K247_40"},  {30, 2, false, true, "SyncConfig_K247_20"},
        {50, 2, false, true, "SyncConfig_K247_50"}, {0, 2, false, true, "SyncConfig_K247"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subCode);
        s.m_nK247SubType = c.subCode;
        m.Refresh(s, {LOGGER_K247, c.chnum, false});
        EXPECT_EQ(!m.Find(113)->hidden, c.sampling);
        EXPECT_EQ(!m.Find(152)->hidden, c.ch2);
        // The writer is looked up from the settings, so the sub-code must be set before the call.
        // Comparing the name checks its text and not an address.
        EXPECT_STREQ(kPaneTable_K247.writer(s)->name, c.writer);
    }
    // 12.34 is shown in tenths, and the model below is cut to eight characters.
    EXPECT_EQ(Value(m, 151), "12.3");
    EXPECT_EQ(Value(m, 107), "Data Logger");
    EXPECT_EQ(Value(m, 108), "K247ABCD");
    EXPECT_EQ(Value(m, 165), "C");
    // The serial opens with the management gate.
    EXPECT_TRUE(m.Find(109)->readOnly);
    m.Refresh(s, {LOGGER_K247, 2, true});
    EXPECT_FALSE(m.Find(109)->readOnly);
    // The options stand in the order of their stored numbers: F is 0 and C is 1.
    EXPECT_EQ(PropertyModel::OptionTexts(*m.Find(165)->spec), (QStringList{"F", "C"}));
    // A text that is neither option is taken as well and leaves the unit at 1, which is C.
    for (const auto& [typed, unit] :
         std::vector<std::pair<QString, int>>{{"F", 0}, {"C", 1}, {"", 1}, {"x", 1}}) {
        EXPECT_TRUE(m.SetValue(165, typed, s).taken);
        EXPECT_EQ(s.m_tempUnit, unit) << typed.toStdString();
    }
    EXPECT_TRUE(m.SetValue(152, "-0.25", s).taken);
    EXPECT_DOUBLE_EQ(s.m_chOffset[1], -0.3); // kept as shown, so the logger gets what the user saw
    // The offset is refused under its channel caption, with the typed text quoted.
    const PropertyModel::Edit bad = m.SetValue(151, "warm", s);
    EXPECT_FALSE(bad.taken);
    EXPECT_EQ(bad.refusal, "CH1: \"warm\" is not a number.");
}

TEST_F(PaneFamiliesTest, K468T8ItemsStatesAndWriter) {
    PropertyModel m(kPaneTable_K468T8);
    m.Build();
    // AllIds is checked before any Refresh, so this is the full build order; the cases below show
    // which of these rows a given logger hides.
    EXPECT_EQ(AllIds(m), (std::vector<int>{106, 109, 107, 108, 110, 165, 113, 114, 121, 122, 151, 152, 153,
                                           154, 169, 170, 171, 172, 176, 177, 178, 179, 180, 181, 182, 183}));
    EXPECT_EQ(m.Find(176)->caption, "Name1");
    EXPECT_EQ(m.Find(183)->caption, "Name8");
    // Two channels leave two offsets and two names, as code 112 shows with the writer of code 80.
    // Code 81 also shows the unit row 165, and code 50 has no name rows even with eight channels.
    struct Case {
        int code;
        uint32_t chnum;
        bool gate;
        std::vector<int> shown;
        const char* writer;
    } cases[] = {
        {112,
         2,
         false,
         {106, 109, 107, 108, 110, 113, 114, 121, 122, 151, 152, 176, 177},
         "SyncConfig_K468T8_Dev80"},
        {80,
         8,
         true,
         {106, 109, 107, 108, 110, 113, 114, 121, 122, 151, 152, 153, 154,
          169, 170, 171, 172, 176, 177, 178, 179, 180, 181, 182, 183},
         "SyncConfig_K468T8_Dev80"},
        {81,
         8,
         false,
         {106, 109, 107, 108, 110, 165, 113, 114, 121, 122, 151, 152, 153,
          154, 169, 170, 171, 172, 176, 177, 178, 179, 180, 181, 182, 183},
         "SyncConfig_K468T8_Dev81"},
        {50,
         8,
         false,
         {106, 109, 107, 108, 110, 113, 114, 121, 122, 151, 152, 153, 154, 169, 170, 171, 172},
         "SyncConfig_K468T8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The settings are new for each case but the model is shared, so rows hidden for one code
        // have to come back when the next one shows them.
        DEVICE_SETTINGS s = Logger(LOGGER_K468T8, c.code);
        m.Refresh(s, {LOGGER_K468T8, c.chnum, c.gate});
        const PaneStates st = StatesOf(m);
        EXPECT_EQ(st.shown, c.shown);
        // The offsets open only through the gate; an empty typed password never opens it.
        EXPECT_EQ(st.editable.count(151) == 1, c.gate);
        EXPECT_STREQ(kPaneTable_K468T8.writer(s)->name, c.writer);
    }
    DEVICE_SETTINGS s = Logger(LOGGER_K468T8, 80);
    // The gate must be open here, or the offset edit at the end of the test would be refused.
    m.Refresh(s, {LOGGER_K468T8, 8, true});
    EXPECT_EQ(Value(m, 107), "data logger");
    // Blanks are taken out of a channel name before it is stored, so the length limit applies to
    // what is left.
    EXPECT_TRUE(m.SetValue(176, "Cold Room 1", s).taken);
    EXPECT_EQ(s.CHNAME[0], "ColdRoom1");
    EXPECT_TRUE(m.SetValue(177, "ABCDEFGH IJKLMNOP", s).taken); // 16 bytes once the blank is gone
    // Seventeen letters without a blank are one byte over the limit. The refused name leaves the
    // N3 that Logger() had put there.
    const PropertyModel::Edit tooLong = m.SetValue(178, "ABCDEFGHIJKLMNOPQ", s);
    EXPECT_FALSE(tooLong.taken);
    EXPECT_EQ(tooLong.refusal, "Name3: the text is too long, the logger takes at most 16 bytes.");
    EXPECT_EQ(s.CHNAME[2], "N3");
    // A whole number is taken and shown with the one decimal this pane uses.
    EXPECT_TRUE(m.SetValue(151, "2", s).taken);
    EXPECT_EQ(Value(m, 151), "2.0");
}

TEST_F(PaneFamiliesTest, VR263ItemsAndWholeUnitOffset) {
    PropertyModel m(kPaneTable_VR263);
    m.Build();
    EXPECT_EQ(AllIds(m), (std::vector<int>{106, 109, 107, 108, 113, 114, 121, 122, 151}));
    DEVICE_SETTINGS s = Logger(LOGGER_VR263, 22);
    s.m_chOffset[0] = 1.6;
    m.Refresh(s, {LOGGER_VR263, 1, false});
    // VR263 shows its offset in whole units, so 1.6 reads as 2. The text is trimmed because the
    // check is on the number alone.
    EXPECT_EQ(Value(m, 151).trimmed(), "2");
    EXPECT_EQ(Value(m, 113), ""); // only family 6 reports it
    EXPECT_EQ(Value(m, 108), "K247AB");
    // The serial is editable by anyone here, without the gate.
    EXPECT_EQ(StatesOf(m).editable, (std::set<int>{106, 109, 114, 151}));
    EXPECT_TRUE(m.SetValue(151, "-1", s).taken);
    EXPECT_DOUBLE_EQ(s.m_chOffset[0], -1.0);
    // The same built model now serves another family: after a Refresh the sampling interval has a
    // value and the model shows eight characters where it showed six.
    s.PROP_PANE_TYPE = LOGGER_K247_B;
    m.Refresh(s, {LOGGER_K247_B, 1, false});
    EXPECT_EQ(Value(m, 113), "2");
    EXPECT_EQ(Value(m, 108), "K247ABCD");
    EXPECT_STREQ(kPaneTable_VR263.writer(s)->name, "SyncConfig_VR263");
}

// The start rows are two items, 118 for the option and 120 for its value. Option 118 offers fewer
// choices than m_startOption has numbers, so the test follows what is stored for a choice as well
// as what is shown.
TEST_F(PaneFamiliesTest, VR6291StartRowsEditWhatTheWriterSends) {
    PropertyModel m(kPaneTable_VR6291);
    m.Build();
    EXPECT_EQ(AllIds(m),
              (std::vector<int>{106, 107, 108, 109, 110, 113, 114, 118, 120, 121, 122, 165, 174, 151}));
    DEVICE_SETTINGS s = Logger(LOGGER_VR6291, 23);
    // A unit of 2 also reads as C on this pane; choosing F further down stores 0.
    s.m_tempUnit = 2;
    s.m_startOption = 2;
    s.m_startValue = 120;
    s.m_fireRate = 44;
    m.Refresh(s, {LOGGER_VR6291, 1, false});
    EXPECT_EQ(Value(m, 165), "C");
    EXPECT_EQ(Value(m, 118), "Delay to Start");
    EXPECT_EQ(Value(m, 120), "120");
    EXPECT_EQ(Value(m, 107), "IR Logger");
    EXPECT_EQ(m.Find(174)->caption, "Firerate");
    // Picking the option already shown keeps the logger's own start type.
    EXPECT_TRUE(m.SetValue(118, "Delay to Start", s).taken);
    EXPECT_EQ(s.m_startOption, 2);
    // Going to "No delay" and back does not restore the logger's 2: the first choice stores 0 and
    // the second stores 1. The earlier number is kept only while the shown option does not change.
    EXPECT_TRUE(m.SetValue(118, "No delay", s).taken);
    EXPECT_EQ(s.m_startOption, 0);
    EXPECT_TRUE(m.SetValue(118, "Delay to Start", s).taken);
    EXPECT_EQ(s.m_startOption, 1);
    // The start value takes 300, while the same number is refused for the fire rate below, so the
    // range belongs to the item.
    EXPECT_TRUE(m.SetValue(120, "300", s).taken);
    EXPECT_EQ(s.m_startValue, 300);
    const PropertyModel::Edit fire = m.SetValue(174, "300", s);
    EXPECT_FALSE(fire.taken); // never wrapped to 44
    EXPECT_EQ(fire.refusal, "Firerate: the value 300 cannot be sent to the logger.");
    EXPECT_EQ(s.m_fireRate, 44);
    EXPECT_TRUE(m.SetValue(165, "F", s).taken);
    EXPECT_EQ(s.m_tempUnit, 0);
    EXPECT_STREQ(kPaneTable_VR6291.writer(s)->name, "SetNewConfig_VR6291");
}
