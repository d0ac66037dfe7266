// The gas writers' requests against the logger simulator's own table of the
// block: every device code's write is taken, and the logger then holds the
// limits and offsets in its own units, the same units its replies use.
#include "PropertyLayouts.h"
#include "SimFamilies.h"
#include "base/TextLookup.h"
#include "families/GasConfig.h"
#include "replies/PropertyDispatch.h"
#include "setup/ConfigWriter_GAS.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The number of offsets also sets how many are compared; an empty list leaves them unchecked for
// that device code.
struct Case {
    int family, code;
    std::vector<int> high, low, offsets; // as the logger keeps them
};

class GasWritesSimTest : public ::testing::Test {
  protected:
    // The language file is shared state, so it is cleared before each test to keep the texts
    // independent of what ran earlier.
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

TEST_F(GasWritesSimTest, EveryDeviceCodesWriteIsTaken) {
    // The same settings are written for each row, and only the logger's units differ: a high limit
    // of 30 is kept as 30, as 300 in tenths or as 3000 in hundredths. Units can differ between
    // channels: code 133 keeps 3000 for the first but 250, tenths of 25, for the second. The
    // offset -1.25 is -12.5 tenths and rounds away from zero to -13; in the last row the first
    // offset is kept in thousandths, 500, and the second in tenths.
    const Case cases[] = {
        {19, 56, {30, 25, 0, 0}, {-10, -5, 0, 0}, {5, -13, 0, 0}},
        {19, 57, {30, 25, 0, 0}, {-10, -5, 0, 0}, {5, -13, 0, 0}},
        {19, 70, {300, 250, 0, 0}, {-100, -50, 0, 0}, {5, -13, 0, 0, 0}},
        {19, 71, {300, 250, 0, 0}, {-100, -50, 0, 0}, {5, -13, 0, 0, 0}},
        {19, 72, {300, 250, 0, 0}, {-100, -50, 0, 0}, {5, -13, 0, 0, 0}},
        {19, 102, {30, 25, 0, 0}, {-10, -5, 0, 0}, {5, -13, 0, 0}},
        {19, 114, {30, 25, 0, 0}, {-10, -5, 0, 0}, {5, -13, 0, 0}},
        {19, 133, {3000, 250, 0, 0}, {-1000, -50, 0, 0}, {5, -13, 0}},
        {19, 104, {30, 25, 0, 0}, {-10, -5, 0, 0}, {}},
        {24, 98, {30, 25, 0, 0}, {-10, -5, 0, 0}, {5, -13, 0, 0}},
        {24, 56, {30, 25, 0, 0}, {-10, -5, 0, 0}, {}},
        {24, 66, {30, 25, 0, 0}, {-10, -5, 0, 0}, {500, -13, 0, 0}},
    };
    const QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 58));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << "/" << c.code);
        sim::SimProfile p = sim::DefaultProfile(c.family);
        p.deviceCode = c.code;
        // Zeroed first, so the two channels not set below must arrive as 0.
        DEVICE_SETTINGS s{};
        std::strcpy(s.m_deviceName, "Kiln");
        std::memcpy(s.m_deviceSN, p.serial.data(), 10);
        s.PROP_PANE_TYPE = c.family;
        s.m_deviceType = uint16_t(c.code);
        s.m_sampleInterval = 30;
        s.m_logInterval = 900;
        // The limits are held both as whole numbers and as floats; both are filled alike, so the
        // result does not depend on which of them a writer reads.
        s.m_chHighF[0] = float(s.m_chHigh[0] = 30);
        s.m_chLowF[0] = float(s.m_chLow[0] = -10);
        s.m_chHighF[1] = float(s.m_chHigh[1] = 25);
        s.m_chLowF[1] = float(s.m_chLow[1] = -5);
        s.m_chOffset[0] = 0.5;
        s.m_chOffset[1] = -1.25;
        const ConfigWriter& w = c.family == 24 ? kConfigWriter_DMP_V5 : kConfigWriter_GAS;
        const ConfigWrite write = PrepareConfigWrite(w, {s, now, QString()});
        ASSERT_TRUE(write.violations.empty() && write.stop.isEmpty());

        // The simulator stores an accepted write in the profile passed to it, so the checks below
        // read the result from p.
        const sim::SimReply reply = sim::Respond(p, RequestFrame(write.op, c.family, p.serial));
        ASSERT_EQ(reply.blocks.size(), 1u);
        EXPECT_EQ(reply.blocks[0][14], 'V');
        EXPECT_EQ(reply.blocks[0][15], 1);
        EXPECT_EQ(p.configWrites, 1);
        EXPECT_EQ(p.deviceName, "Kiln");
        EXPECT_EQ(p.sampleInterval, 30);
        EXPECT_EQ(p.logInterval, 900u);
        EXPECT_EQ(std::vector<int>(p.chHigh, p.chHigh + 4), c.high);
        EXPECT_EQ(std::vector<int>(p.chLow, p.chLow + 4), c.low);
        EXPECT_EQ(std::vector<int>(p.offsets, p.offsets + c.offsets.size()), c.offsets);

        // A block of another length is refused.
        std::vector<uint8_t> shorter = RequestFrame(write.op, c.family, p.serial);
        // Taking out one byte after the frame is built leaves the rest as it was. The simulator
        // may answer with a refusal or stay silent; either passes as long as the write count
        // remains 1.
        shorter.erase(shorter.begin() + 50);
        const sim::SimReply refused = sim::Respond(p, shorter);
        if (!refused.blocks.empty()) {
            EXPECT_EQ(refused.blocks[0][15], 0);
        }
        EXPECT_EQ(p.configWrites, 1);
    }
}

// A logger's limits and offsets, read from its property reply, go back
// unchanged in a write of the values as read; `limits` channels and
// `offsets` offsets are the ones both the reply and the write carry.
TEST_F(GasWritesSimTest, WhatIsReadIsWrittenBackUnchanged) {
    // The settings start with the code in held, and the reply then brings in code. Where the two
    // differ, the logger is another model than the one last known.
    struct RoundTrip {
        int family, held, code;
        int limits, offsets;
    };
    const RoundTrip cases[] = {
        {19, 56, 56, 4, 4},   {19, 52, 52, 4, 2},  {19, 57, 57, 4, 4},   {19, 64, 64, 4, 4},
        {19, 65, 65, 4, 4},   {19, 66, 66, 4, 4},  {19, 129, 129, 4, 4}, {19, 70, 70, 2, 2},
        {19, 71, 71, 2, 2},   {19, 72, 72, 2, 2},  {19, 102, 102, 4, 4}, {19, 114, 114, 4, 4},
        {19, 116, 116, 4, 4}, {19, 56, 133, 3, 0}, {19, 56, 134, 3, 0},  {24, 98, 98, 4, 4},
        {24, 98, 57, 4, 4},   {24, 98, 102, 4, 3}, {24, 98, 64, 4, 4},   {24, 98, 66, 4, 4},
        {24, 98, 133, 3, 3},  {24, 98, 114, 4, 4},
    };
    const QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 58));
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << "/" << c.held << "/" << c.code);
        sim::SimProfile p = sim::DefaultProfile(c.family);
        p.deviceCode = c.code;
        p.sampleInterval = 30;
        p.logInterval = 900;
        // The values differ by channel, so swapped channels show, and many do not end in 0, so a
        // lost digit shows too: 2537 tenths rounded to whole units would come back as 2540.
        const int highs[4] = {2537, 855, 1001, 40}, lows[4] = {-4061, -55, -3, -40};
        const int offsets[4] = {7, -13, 21, -4};
        std::copy(highs, highs + 4, p.chHigh);
        std::copy(lows, lows + 4, p.chLow);
        std::copy(offsets, offsets + 4, p.offsets);
        p.areas[sim::kGasSettingsArea] = {};
        const sim::Bytes reply = sim::PropertyLayoutReply(p);

        DEVICE_SETTINGS s{};
        s.PROP_PANE_TYPE = c.family;
        s.m_deviceType = uint16_t(c.held);
        ASSERT_EQ(DispatchPropertyReply(reply.data(), int(reply.size()), s, {22, 0, 4}).outcome,
                  PropertyOutcome::Parsed);
        // The reply's code has to replace the held one before the write is prepared: in the row
        // 24, 98, 57 the settings start at 98 and must now say 57.
        ASSERT_EQ(s.m_deviceType, c.code);
        const ConfigWriter& w = c.family == 24 ? kConfigWriter_DMP_V5 : kConfigWriter_GAS;
        const ConfigWrite write = PrepareConfigWrite(w, {s, now, QString()});
        ASSERT_TRUE(write.violations.empty()) << write.violations.front().toStdString();
        ASSERT_TRUE(write.stop.isEmpty()) << write.stop.toStdString();

        // The copy already holds the expected limits and offsets, so the comparisons alone would
        // also pass if the write were ignored. The write count is what proves that it was taken,
        // which is why it is asserted first.
        sim::SimProfile written = p;
        sim::Respond(written, RequestFrame(write.op, c.family, p.serial));
        ASSERT_EQ(written.configWrites, 1);
        // Just the leading channels carried both ways are compared.
        EXPECT_EQ(std::vector<int>(written.chHigh, written.chHigh + c.limits),
                  std::vector<int>(highs, highs + c.limits));
        EXPECT_EQ(std::vector<int>(written.chLow, written.chLow + c.limits),
                  std::vector<int>(lows, lows + c.limits));
        EXPECT_EQ(std::vector<int>(written.offsets, written.offsets + c.offsets),
                  std::vector<int>(offsets, offsets + c.offsets));
    }
}
