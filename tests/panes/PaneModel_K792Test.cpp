// The K792 pane table on the pane model: which limits and offsets show for
// a channel count and device code, the unit and alarm-delay items, the
// device-type choice with its channel kinds, offsets shown in whole units,
// and read-only items the write would not carry.
#include "base/ChannelKinds.h"
#include "base/TextLookup.h"
#include "panes/PaneTable_K792.h"
#include "setup/ConfigWriter_K792.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Runs the K792 table against the global gInfo, which serves both as the logger being shown and as
// the target of edits. Show puts a device code and channel count into gInfo and refreshes the
// model, after which the tests read rows or call SetValue. Because gInfo outlives each test and
// SetUp resets only the variant index and the name, a test has to set any other field it depends
// on. Changes made directly to gInfo need another Show before the rows are read.
constexpr int kDeviceType = 32913, kTempUnit = 165, kAlarmDelay = 248;
const int kLimitRows[4][2] = {{126, 127}, {129, 130}, {148, 147}, {149, 150}};
// Ids in channel order; they jump from 154 to 169 at channel 5, so a position here cannot be
// computed from an id.
const int kOffsets[8] = {151, 152, 153, 154, 169, 170, 171, 172};

class K792PaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearLanguageFile();
        gInfo.m_nK792DeviceIndex = 0;
        // Clears the whole buffer first, so no tail of a longer name from an earlier test is left
        // behind the new one.
        std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
        std::strcpy(gInfo.m_deviceName, "Freezer");
        model.Build();
    }
    // The channel count is passed twice, in gInfo and in the context, and the two must agree. The
    // variant index is left alone, so a choice made earlier still applies.
    void Show(uint16_t code, uint32_t chnum) {
        gInfo.PROP_PANE_TYPE = LOGGER_K792;
        gInfo.m_deviceType = code;
        gInfo.CHNUM = chnum;
        model.Refresh(gInfo, {LOGGER_K792, chnum, false});
    }
    bool Hidden(int id) { return model.Find(id)->hidden; }
    bool ReadOnly(int id) { return model.Find(id)->readOnly; }
    // "1" for each channel whose limits (or offsets) show, "0" otherwise.
    std::string LimitsShown() {
        std::string out;
        for (const auto& row : kLimitRows) {
            // Only the first row of a pair goes into the result, so this check is what proves the
            // second row agrees with it.
            EXPECT_EQ(Hidden(row[0]), Hidden(row[1]));
            out += Hidden(row[0]) ? '0' : '1';
        }
        return out;
    }
    std::string OffsetsShown() {
        std::string out;
        for (int id : kOffsets)
            out += Hidden(id) ? '0' : '1';
        return out;
    }

    PropertyModel model{PaneTable_K792()};
};

} // namespace

TEST_F(K792PaneTest, LimitsAndOffsetsShowByChannelsAndDeviceCode) {
    struct Case {
        uint16_t code;
        uint32_t chnum;
        const char* limits;
        const char* offsets;
    } cases[] = {
        {146, 1, "1000", "10000000"},
        {79, 2, "1100", "11000000"},
        {66, 3, "1110", "11100000"},
        // The three offsets of code 8 are written, so they show.
        {8, 3, "1110", "11100000"},
        {69, 4, "1111", "11110000"},
        {97, 8, "1100", "11111111"},
        {1, 3, "1100", "11001111"},
        {69, 2, "1100", "11000000"},
    };
    // Limits and offsets follow separate rules. Code 97 with eight channels shows limits for two
    // but offsets for all eight, and code 1 shows offsets for channels 1, 2 and 5 to 8, skipping 3
    // and 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " channels " << c.chnum);
        Show(c.code, c.chnum);
        EXPECT_EQ(LimitsShown(), c.limits);
        EXPECT_EQ(OffsetsShown(), c.offsets);
    }
}

TEST_F(K792PaneTest, WhatTheWriteWouldNotCarryIsReadOnly) {
    Show(1, 3); // CH5 to CH8 show, but this layout sends two offsets
    EXPECT_FALSE(ReadOnly(151));
    EXPECT_FALSE(ReadOnly(152));
    // 153 and 154 are hidden for this code and are still marked read-only; the two states are
    // independent.
    for (int id : {153, 154, 169, 170, 171, 172})
        EXPECT_TRUE(ReadOnly(id)) << id;
    Show(97, 8); // the eight-offset layout
    for (int id : kOffsets)
        EXPECT_FALSE(ReadOnly(id)) << id;
    gInfo.m_nK792DeviceIndex = 7; // read as a plain four-channel logger: two offsets
    Show(97, 8);
    EXPECT_TRUE(ReadOnly(153));
    EXPECT_TRUE(ReadOnly(109)); // the serial travels in no layout
}

TEST_F(K792PaneTest, UnitAndAlarmDelayItemsByDeviceCode) {
    for (uint16_t code : {107, 144, 145, 146, 147}) {
        Show(code, 1);
        EXPECT_FALSE(Hidden(kTempUnit)) << code;
    }
    Show(1, 3);
    EXPECT_TRUE(Hidden(kTempUnit));
    EXPECT_TRUE(Hidden(kAlarmDelay));
    gInfo.m_alarmDelay = 30;
    gInfo.m_tempUnit = 2;
    Show(76, 2);
    EXPECT_FALSE(Hidden(kAlarmDelay));
    EXPECT_EQ(model.Find(kAlarmDelay)->value, "30");
    // The unit is stored as 1 for C and 0 for F, so picking F below has to turn this 1 into 0.
    gInfo.m_tempUnit = 1;
    Show(107, 2);
    EXPECT_EQ(model.Find(kTempUnit)->value, "C");
    EXPECT_TRUE(model.SetValue(kTempUnit, "F", gInfo).taken);
    EXPECT_EQ(gInfo.m_tempUnit, 0);
}

TEST_F(K792PaneTest, DeviceTypeChoiceSetsIndexAndChannelKinds) {
    // A picked text stores its leading number as the index. The text "xx" matches no variant and
    // falls back on the channel count: 1 gives 1, 2 gives 3, 3 gives 4, 4 gives 6, and 8 gives 3
    // as well.
    struct Case {
        const char* picked;
        uint32_t chnum;
        int index;
        std::vector<uint8_t> kinds;
    } cases[] = {
        {"1.K792-ET-T", 1, 1, {0}},
        {"2.K792-DT-TT", 2, 2, {0, 0}},
        {"3.K792-EX-TH", 2, 3, {0, 1}},
        {"4.K792-EX-THD", 3, 4, {0, 1, 0}}, // temperature, not dew point
        {"5.K792-ET-TTT", 3, 5, {0, 0, 0}},
        {"6.K792-ET4-THTH", 4, 6, {0, 1, 0, 1}},
        {"7.K792-ET4-TTTT", 4, 7, {0, 0, 0, 0}},
        {"xx", 1, 1, {0}},
        {"xx", 2, 3, {0, 1}},
        {"xx", 3, 4, {0, 1, 0}},
        {"xx", 4, 6, {0, 1, 0, 1}},
        {"xx", 8, 3, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picked << " " << c.chnum);
        Show(69, c.chnum);
        // 9 is none of the expected kinds, so a kind the edit failed to write cannot pass on a
        // value left by the previous case.
        for (int i = 0; i < 8; ++i)
            gInfo.CHTYPES[i] = 9;
        EXPECT_TRUE(model.SetValue(kDeviceType, c.picked, gInfo).taken);
        EXPECT_EQ(gInfo.m_nK792DeviceIndex, c.index);
        for (size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(gInfo.CHTYPES[i], c.kinds[i]) << i;
        EXPECT_EQ(gInfo.CHNUM, c.chnum); // the count stays
        EXPECT_EQ(gInfo.CHUNIT[0], ChannelTextsForType(0).unit);
    }
    // The picked variant stays shown across refreshes.
    model.SetValue(kDeviceType, "6.K792-ET4-THTH", gInfo);
    // Show does not touch the stored index, so the refresh has to find the text again from the 6
    // kept in gInfo.
    Show(69, 4);
    EXPECT_EQ(model.Find(kDeviceType)->value, "6.K792-ET4-THTH");
}

TEST_F(K792PaneTest, OffsetsInWholeUnitsHeldInTenths) {
    gInfo.m_chOffset[0] = -25;
    gInfo.m_chOffset[1] = 5;
    Show(79, 2);
    EXPECT_EQ(model.Find(151)->value, "-2.5");
    EXPECT_EQ(model.Find(152)->value, "0.5");
    EXPECT_TRUE(model.SetValue(152, "-1.25", gInfo).taken);
    // Halves round away from zero, so -1.25 becomes -1.3 and not -1.2.
    EXPECT_EQ(gInfo.m_chOffset[1], -13.0); // shown and sent as -1.3
    EXPECT_EQ(model.Find(152)->value, "-1.3");
    EXPECT_FALSE(model.SetValue(152, "abc", gInfo).taken);
    EXPECT_EQ(gInfo.m_chOffset[1], -13.0);
}

// Neither the code nor the index decides alone: code 97 gets the general writer with index 6 and
// the Dev97 writer with index 1. The choice is made from the settings passed in, so no refresh is
// needed.
TEST_F(K792PaneTest, WriteRunsTheWriterOfDeviceCodeAndChoice) {
    struct Case {
        uint16_t code;
        int index;
        const ConfigWriter* writer;
    } cases[] = {
        {97, 6, &kConfigWriter_K792}, {97, 1, &kConfigWriter_K792_Dev97}, {69, 0, &kConfigWriter_K792_Dev97},
        {69, 2, &kConfigWriter_K792}, {1, 1, &kConfigWriter_K792},
    };
    for (const Case& c : cases) {
        gInfo.m_nK792DeviceIndex = c.index;
        gInfo.m_deviceType = c.code;
        EXPECT_EQ(PaneTable_K792().writer(gInfo), c.writer) << c.code << " " << c.index;
    }
    // Both functions must return the same object, not merely equal tables.
    EXPECT_EQ(&PaneTable_K586(), &PaneTable_K792());
}
