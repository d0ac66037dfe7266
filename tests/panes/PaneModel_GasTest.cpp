// The GAS and DMP_V5 pane tables on the pane model: the items of each group
// of device codes, hidden and read-only states by channel count, the texts
// shown, and edits taken as the writer sends them.
#include "base/TextLookup.h"
#include "panes/PaneTables.h"
#include "panes/PendingEdits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// The limit and offset ids as sets, handed to Pane::Shown to pick out the rows that depend on the
// channel count.
const std::set<int> kLimits = {126, 127, 129, 130, 148, 147, 149, 150};
const std::set<int> kOffsets = {151, 152, 153, 154};

// Settings for a gas logger of the given family and code. Flags, limits and offsets are left at
// zero, which the tests use as the starting state; the model text has eleven characters so that
// the pane's cut shows.
DEVICE_SETTINGS Logger(int family, int code) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(code);
    std::strcpy(s.m_deviceName, "CO2 room");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "GAS-2000XYZ", 11);
    std::memcpy(s.m_firmware, "V2.01", 5);
    s.m_sampleInterval = 20;
    s.m_logInterval = 600;
    s.m_logCount = 12;
    s.m_logCapacity = 32000;
    return s;
}

// A pane's model built for the logger, as the pane builds it.
struct Pane {
    PropertyModel m;
    DEVICE_SETTINGS s;
    // Picks family 19 for GAS and 24 for DMP_V5, asks the table for the variant that fits the
    // device code, and builds the items from it before the first Refresh. The variant must not be
    // null, as it is dereferenced at once.
    Pane(bool gas, int code, uint32_t chnum = 4, int n39 = 0)
        : m(gas ? PaneTable_GAS() : PaneTable_DMP_V5()), s(Logger(gas ? 19 : 24, code)) {
        m.Rebuild(*m.Table().variant(s));
        Refresh(chnum, n39);
    }
    // Reads the settings into the items again; a test that writes to s directly must call this
    // before it looks at a value. The gate is false throughout, so what these tests can edit is
    // open without it.
    void Refresh(uint32_t chnum = 4, int n39 = 0) { m.Refresh(s, {s.PROP_PANE_TYPE, chnum, false, n39}); }
    QString Value(int id) const { return m.Find(id)->value; }
    std::vector<QString> Categories() const {
        std::vector<QString> c;
        for (const auto& cat : m.Categories())
            c.push_back(cat.caption);
        return c;
    }
    // Ids in build order, with hidden items included, so the channel count has no effect on this
    // list.
    std::vector<int> Items() const {
        std::vector<int> ids;
        for (const auto& cat : m.Categories())
            for (const auto& item : cat.items)
                ids.push_back(item.spec->id);
        return ids;
    }
    // The ids from the given set that are in view. An id the built table does not have is simply
    // missing from the result, just like a hidden one.
    std::set<int> Shown(const std::set<int>& among) const {
        std::set<int> ids;
        for (const auto& cat : m.Categories())
            for (const auto& item : cat.items)
                if (!item.hidden && among.count(item.spec->id)) ids.insert(item.spec->id);
        return ids;
    }
    // Collects read-only items whether they are hidden or not, so a case has to name each of them.
    std::set<int> ReadOnly() const {
        std::set<int> ids;
        for (const auto& cat : m.Categories())
            for (const auto& item : cat.items)
                if (item.readOnly) ids.insert(item.spec->id);
        return ids;
    }
};

// Clears the language file before each test, so that captions such as "CH2 Low" are compared in
// their built-in form.
class PaneModelGasTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

TEST_F(PaneModelGasTest, ItemsByDeviceCode) {
    using V = std::vector<QString>;
    // The three categories that open the pane for all codes tested here; a case adds just those
    // that follow.
    const V common = {"A.System", "B.Sampling", "C.Storage"};
    auto with = [&](V more) {
        V all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<int> head = {106, 107, 108, 109, 110};
    const std::vector<int> limits = {126, 127, 129, 130, 148, 147, 149, 150};
    // Joins the parts in the order given, so a case can be read as head, sampling and storage
    // rows, limits, then offsets.
    auto ids = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Codes 98 and 56 get the basic items. Code 64 has limits of its own under GAS, without 149
    // and 150, but falls back to the basic items under DMP_V5. The list of 133 under GAS is the
    // same as that of 134 under DMP_V5.
    struct Case {
        bool gas;
        int code;
        V categories;
        std::vector<int> items;
    } cases[] = {
        {true, 98, with({"G.Offset"}), ids({head, {113, 114, 121, 122, 151, 152, 153, 154}})},
        {true, 56, with({"G.Offset"}), ids({head, {113, 114, 121, 122, 151, 152, 153, 154}})},
        {true, 133, with({"D.Startup", "F.Alarm Threashold", "G.Offset"}),
         ids({head, {165, 113, 114, 272, 121, 122, 119, 123, 270, 274}, limits, {151, 152, 153, 154}})},
        {true, 102, with({"D.Alarm", "E.Startup", "F.Alarm Threashold", "G.Offset"}),
         ids({head, {113, 114, 121, 122, 119, 123, 269, 270}, limits, {151, 152, 153, 154}})},
        {true, 115, with({"D.Alarm", "F.Alarm Threashold", "G.Offset"}),
         ids({head, {165, 113, 114, 121, 122, 123}, limits, {151, 152, 153, 154}})},
        {true, 129, with({"F.Alarm Threashold", "G.Offset"}),
         ids({head, {113, 114, 121, 122}, limits, {151, 152, 153, 154}})},
        {true, 64, with({"D.Alarm Threashold", "E.Offset"}),
         ids({head, {113, 114, 121, 122, 126, 127, 129, 130, 148, 147, 151, 152, 153, 154}})},
        {false, 98, with({"G.Offset"}), ids({head, {113, 114, 121, 122, 151, 152, 153, 154}})},
        {false, 64, with({"G.Offset"}), ids({head, {113, 114, 121, 122, 151, 152, 153, 154}})},
        {false, 134, with({"D.Startup", "F.Alarm Threashold", "G.Offset"}),
         ids({head, {165, 113, 114, 272, 121, 122, 119, 123, 270, 274}, limits, {151, 152, 153, 154}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gas ? "GAS " : "DMP_V5 ") << c.code);
        const Pane p(c.gas, c.code);
        EXPECT_EQ(p.Categories(), c.categories);
        EXPECT_EQ(p.Items(), c.items);
        // Item 113 keeps its id in both tables and differs in caption, so an item has to be found
        // by id and not by its text.
        EXPECT_EQ(p.m.Find(113)->caption, c.gas ? "Sampling Interval(s)" : "Uploading Interval(s)");
        EXPECT_EQ(p.m.Find(113)->spec->help, std::string(" 1-240"));
    }
}

TEST_F(PaneModelGasTest, ChannelCountHidesLimitsAndOffsets) {
    // The count of rows does not always follow the channel count. Code 98 with 0 channels shows
    // two offsets, code 129 stops at two channels out of four, and code 114 shows one channel
    // fewer than it has, but at least one. With n39 at 1, code 57 is held to two offsets under GAS
    // and keeps four under DMP_V5.
    struct Case {
        bool gas;
        int code;
        uint32_t chnum;
        int n39;
        std::set<int> limits, offsets; // shown
    } cases[] = {
        {true, 98, 1, 0, {}, {151}},
        {true, 98, 2, 0, {}, {151, 152}},
        {true, 98, 3, 0, {}, {151, 152, 153}},
        {true, 98, 4, 0, {}, kOffsets},
        {true, 98, 0, 0, {}, {151, 152}},
        {true, 57, 4, 1, {}, {151, 152}},
        {true, 57, 4, 0, {}, kOffsets},
        {false, 57, 4, 1, {}, kOffsets},
        {true, 133, 1, 0, {126, 127}, {151}},
        {true, 133, 2, 0, {126, 127, 129, 130}, {151, 152}},
        {true, 133, 4, 0, kLimits, kOffsets},
        {true, 102, 1, 0, {126, 127}, {151}},
        {true, 102, 2, 0, {126, 127, 129, 130}, {151, 152}},
        {true, 102, 4, 0, kLimits, kOffsets},
        {true, 129, 4, 0, {126, 127, 129, 130}, {151, 152}},
        {true, 129, 1, 0, {126, 127}, {151}},
        {true, 114, 3, 0, {126, 127, 129, 130}, {151, 152}},
        {true, 114, 2, 0, {126, 127}, {151}},
        {true, 114, 1, 0, {126, 127}, {151}},
        {true, 116, 4, 0, kLimits, kOffsets},
        {true, 64, 4, 0, {126, 127, 129, 130, 148, 147}, kOffsets},
        {false, 98, 4, 0, {}, kOffsets},
        {false, 98, 2, 0, {}, {151, 152}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gas ? "GAS " : "DMP_V5 ") << c.code << " CHNUM " << c.chnum);
        // Built for one channel first, so most limit and offset rows start out hidden and the
        // Refresh below has to bring back those the case expects.
        Pane p(c.gas, c.code, 1);
        p.Refresh(c.chnum, c.n39); // states start afresh at each refresh
        EXPECT_EQ(p.Shown(kLimits), c.limits);
        EXPECT_EQ(p.Shown(kOffsets), c.offsets);
    }
}

// Only what the writer sends can be edited; the serial never.
TEST_F(PaneModelGasTest, WhatTheBlockDoesNotCarryIsReadOnly) {
    // These panes are built with the default four channels. Codes 21 and 104 under GAS and 56
    // under DMP_V5 lock all four offsets, while 133 locks only the fourth channel: its limits 149
    // and 150 and its offset 154.
    struct Case {
        bool gas;
        int code;
        std::set<int> readOnly;
    } cases[] = {
        {true, 98, {107, 108, 109, 110, 121, 122}},
        {true, 21, {107, 108, 109, 110, 121, 122, 151, 152, 153, 154}},
        {true, 104, {107, 108, 109, 110, 121, 122, 151, 152, 153, 154}},
        {true, 133, {107, 108, 109, 110, 121, 122, 149, 150, 154}},
        {false, 56, {107, 108, 109, 110, 121, 122, 151, 152, 153, 154}},
        {false, 98, {107, 108, 109, 110, 121, 122}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Pane(c.gas, c.code).ReadOnly(), c.readOnly);
    }
}

TEST_F(PaneModelGasTest, TextsShown) {
    // The first values come from Logger() alone, with the flags at zero; the second round sets the
    // fields and refreshes to see the other texts.
    Pane p(true, 102);
    EXPECT_EQ(p.Value(106), "CO2 room");
    EXPECT_EQ(p.Value(107), "Data Logger");
    // Nine of the eleven characters of "GAS-2000XYZ" are shown.
    EXPECT_EQ(p.Value(108), "GAS-2000X");
    EXPECT_EQ(p.Value(109), "AB12345678");
    EXPECT_EQ(p.Value(110), "V2.01");
    EXPECT_EQ(p.Value(113), "20");
    EXPECT_EQ(p.Value(121), "12");
    EXPECT_EQ(p.Value(122), "32000");
    // Flags: a startup mode of 0 is switched on; as the reply masks them,
    // any nonzero value counts.
    EXPECT_EQ(p.Value(269), "On");
    EXPECT_EQ(p.Value(270), "Off");
    EXPECT_EQ(p.Value(119), "FIFO");
    EXPECT_EQ(p.Value(123), "Off");
    // 2, 4 and 8 are nonzero without being 1, so a comparison with 1 in the bindings would fail
    // these checks. Item 269 runs the other way round: a nonzero m_startupMode reads as "Off".
    p.s.m_startupMode = 2;
    p.s.m_lcdMode = 4;
    p.s.m_stopMode = 8;
    p.s.m_soundAlarm = 1;
    p.s.m_chHigh[0] = -12;
    p.Refresh();
    EXPECT_EQ(p.Value(269), "Off");
    EXPECT_EQ(p.Value(270), "On");
    EXPECT_EQ(p.Value(119), "Stop when full");
    EXPECT_EQ(p.Value(123), "On");
    EXPECT_EQ(p.Value(126), "-12");

    // Code 133 shows its limits from the float fields with one decimal, where code 102 above
    // showed the whole number in m_chHigh. The unit is still 0 here and reads as F.
    Pane t(true, 133);
    t.s.m_chHighF[0] = 30.5f;
    // Index 2 is the third channel, whose low limit is item 147.
    t.s.m_chLowF[2] = -5;
    t.s.m_uploadInterval = 300;
    t.s.m_chargeThreshold = 80;
    t.Refresh();
    EXPECT_EQ(t.Value(165), "F");
    EXPECT_EQ(t.Value(126), "30.5");
    EXPECT_EQ(t.Value(147), "-5.0");
    EXPECT_EQ(t.Value(272), "300");
    EXPECT_EQ(t.Value(274), "80");
    t.s.m_tempUnit = 1;
    t.Refresh();
    EXPECT_EQ(t.Value(165), "C");

    // Code 64 reads its limits from the float fields too, so 7 is shown as "7.0".
    Pane g(true, 64);
    g.s.m_chHighF[1] = 7;
    g.Refresh();
    EXPECT_EQ(g.Value(129), "7.0");
}

// Offsets show the decimals they are sent with: the unit of the logger's
// last reply, else the writer's own.
TEST_F(PaneModelGasTest, OffsetDecimalsFollowTheWireUnit) {
    // With no divisor in the reply the decimals depend on the code and can differ by channel: 65
    // and 66 give the first offset two and three decimals and the others one. A replied divisor of
    // 100 gives two decimals and 10 gives one.
    struct Case {
        bool gas;
        int code;
        double replied; // the reply's divisor, 0: none
        std::vector<QString> shown;
    } cases[] = {
        {true, 98, 0, {"1.2", "-0.1", "0.0", "2.0"}},
        {true, 65, 0, {"1.23", "-0.1", "0.0", "2.0"}},
        {true, 66, 0, {"1.234", "-0.1", "0.0", "2.0"}},
        {true, 104, 0, {"1.234", "-0.126", "0.000", "2.000"}},
        {false, 98, 100, {"1.23", "-0.13", "0.00", "2.00"}},
        {false, 57, 10, {"1.2", "-0.1", "0.0", "2.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Pane p(c.gas, c.code);
        // Each precision gives 1.234 and -0.126 a different text: -0.126 reads as -0.1, -0.13 or
        // -0.126 with one, two or three decimals.
        const double values[4] = {1.234, -0.126, 0, 2};
        for (int ch = 0; ch < 4; ++ch) {
            p.s.m_chOffset[ch] = values[ch];
            p.s.m_chOffsetScale[ch] = c.replied;
        }
        p.Refresh();
        EXPECT_EQ((std::vector<QString>{p.Value(151), p.Value(152), p.Value(153), p.Value(154)}), c.shown);
    }
}

TEST_F(PaneModelGasTest, EditsTakenAsTheWriterSendsThem) {
    Pane p(true, 102);
    // The edits run in order on one pane and the stored fields are checked after the loop.
    // 3000000000 is a valid number but lies beyond a signed 32-bit integer, so it is refused by
    // value and not as "not a number".
    struct Case {
        int id;
        QString text;
        QString refusal; // empty: taken
    } cases[] = {
        {106, "Lab 2", {}},
        {269, "Off", {}},
        {270, "On", {}},
        {119, "Stop when full", {}},
        {123, "Off", {}},
        {126, "12.7", {}},
        {127, "-3.5", {}},
        {130, "abc", "CH2 Low: \"abc\" is not a number."},
        {150, "3000000000", "CH4 Low: the value 3000000000 cannot be sent to the logger."},
        {151, "-1.26", {}},
        {113, "300", "Sampling Interval(s): the value 300 cannot be sent to the logger."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const PropertyModel::Edit e = p.m.SetValue(c.id, c.text, p.s);
        EXPECT_EQ(e.taken, c.refusal.isEmpty());
        EXPECT_EQ(e.refusal, c.refusal);
    }
    EXPECT_STREQ(p.s.m_deviceName, "Lab 2");
    // "Off" stores 1 for the startup mode, because 0 is the state shown as "On".
    EXPECT_EQ(p.s.m_startupMode, 1);
    EXPECT_EQ(p.s.m_lcdMode, 1);
    EXPECT_EQ(p.s.m_stopMode, 1);
    EXPECT_EQ(p.s.m_soundAlarm, 0);
    // Whole limits on this code: both twins take the rounded value.
    EXPECT_EQ(p.s.m_chHigh[0], 13);
    EXPECT_FLOAT_EQ(p.s.m_chHighF[0], 13.0f);
    // -3.5 rounds away from zero to -4, just as 12.7 became 13.
    EXPECT_EQ(p.s.m_chLow[0], -4);
    EXPECT_EQ(p.Value(126), "13");
    EXPECT_DOUBLE_EQ(p.s.m_chOffset[0], -1.3);
    // The refused 300 leaves the interval at the 20 that Logger() had set.
    EXPECT_EQ(p.s.m_sampleInterval, 20);
    // The serial is the logger's address: never edited here.
    EXPECT_FALSE(p.m.SetValue(109, "ZZ12345678", p.s).taken);
    EXPECT_EQ(PendingSerial(), QString());

    // Code 133 keeps tenths, so the twins differ: 12.74 is stored as 12.7 in m_chHighF and as 13
    // in m_chHigh, and the pane shows the float.
    Pane t(true, 133);
    EXPECT_TRUE(t.m.SetValue(126, "12.74", t.s).taken);
    EXPECT_FLOAT_EQ(t.s.m_chHighF[0], 12.7f);
    EXPECT_EQ(t.s.m_chHigh[0], 13);
    EXPECT_EQ(t.Value(126), "12.7");
    EXPECT_TRUE(t.m.SetValue(165, "F", t.s).taken);
    EXPECT_EQ(t.s.m_tempUnit, 0);
    EXPECT_TRUE(t.m.SetValue(165, "C", t.s).taken);
    EXPECT_EQ(t.s.m_tempUnit, 1);
    EXPECT_TRUE(t.m.SetValue(274, "90", t.s).taken);
    EXPECT_EQ(t.s.m_chargeThreshold, 90);
    EXPECT_FALSE(t.m.SetValue(154, "1.0", t.s).taken); // 133 sends three offsets

    Pane d(false, 98);
    EXPECT_TRUE(d.m.SetValue(113, "5", d.s).taken); // the uploading caption edits the sampling interval
    EXPECT_EQ(d.s.m_sampleInterval, 5);
}

// A logger of another device code gets its own items.
TEST_F(PaneModelGasTest, RebuiltForAnotherDeviceCode) {
    Pane p(true, 98);
    p.s.m_deviceType = 133;
    const PaneTable* other = p.m.Table().variant(p.s);
    ASSERT_NE(other, &p.m.Table());
    p.m.Rebuild(*other);
    p.Refresh();
    // Item 274 is not among the rows of code 98, so finding it proves the rebuild. The check ends
    // the test on null, as the next line dereferences the result.
    ASSERT_NE(p.m.Find(274), nullptr);
    EXPECT_EQ(p.m.Find(274)->caption, "Charging Threshold");
    // For code 56 the variant is the base GAS table itself and not a copy, so comparing addresses
    // is enough to see which table applies.
    p.s.m_deviceType = 56;
    EXPECT_EQ(p.m.Table().variant(p.s), &PaneTable_GAS());
}
