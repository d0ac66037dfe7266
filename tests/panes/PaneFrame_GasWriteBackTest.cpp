// The GAS and DMP_V5 panes against simulated loggers of each device code:
// values typed into the grid are written, the logger keeps them in its own
// units, and a read shows the same values again.
#include "replies/FrameFixture.h"

#include "app/ResourceIds.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertyGridView.h"
#include "support/GridTyping.h"

#include "families/GasConfig.h"

#include <QToolButton>

#include <cstdlib>
#include <cstring>

namespace {

// Ties one grid row to the text put into it and the text expected from it. The expected text is
// given again after the read back, and differs from the typed one where the pane reformats: "3.5"
// becomes "3.50" on the DMP_V5 pane.
struct Edit {
    int id;
    QString typed;
    QString shown;
};

// Cases() fills this by position, so a new or moved field shifts the initialisers there. Fields
// with a default stay last so that most rows can leave them out.
struct WriteBackCase {
    const char* name;
    int family, code;
    std::vector<Edit> edits;
    // What the logger keeps afterwards, in its own integers.
    int sample, log;
    // Element i belongs to channel i + 1. An empty list checks nothing. The limit loop runs over
    // highs and indexes lows with it, so both need the same length.
    std::vector<int> offsets, highs, lows;
    // A code the logger's property reply reports instead of the one it
    // identified with (0: none).
    int reported = 0;
    // What the logger holds before the run.
    void (*held)(sim::SimProfile&) = nullptr;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const WriteBackCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kName = QStringLiteral("Cold room 7");

std::vector<Edit> Common(const QString& sample, const QString& log) {
    return {{106, kName, kName}, {113, sample, sample}, {114, log, log}};
}

// Takes the first list by value, so the shared lists in Cases() can be extended for one case
// without changing the others.
std::vector<Edit> With(std::vector<Edit> edits, const std::vector<Edit>& more) {
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// Limits in tenths that the pane does not show: a write keeps them.
void TenthsHeld(sim::SimProfile& p) {
    // 25.5 and -10.5 in tenths. The expected limits of the paged cases repeat these four numbers.
    p.chHigh[0] = 255;
    p.chLow[0] = -105;
    p.chHigh[1] = 305;
    p.chLow[1] = -15;
    p.areas[sim::kGasSettingsArea] = {};
}

std::vector<WriteBackCase> Cases() {
    // Offsets in tenths on 56 and 57; tenths, then thousandths on 70 to 72
    // (whose reply holds the first two); hundredths on the DMP_V5 logger.
    const std::vector<Edit> tenths = {{151, "0.5", "0.5"}, {152, "-1.3", "-1.3"}};
    // Each list extends the one before it: two channels, then three, then four. The expected
    // integers follow in tenths, so "-1.3" is -13 and "2.1" is 21.
    const std::vector<Edit> three = With(tenths, {{153, "2.1", "2.1"}});
    const std::vector<Edit> four = With(three, {{154, "-0.4", "-0.4"}});
    // Builds the cases for codes 70 to 72, which differ in name, code and intervals alone. The
    // expected intervals come from the typed strings through atoi, so the two cannot drift apart.
    const auto paged = [&](const char* name, int code, const char* sample, const char* log) {
        // The limits expected here are the ones TenthsHeld puts in beforehand, since no limit is
        // typed. The 0 for the reported code must be spelled out to reach the last field.
        return WriteBackCase{name,         19,        code,      With(Common(sample, log), tenths),
                             atoi(sample), atoi(log), {5, -13},  {255, 305},
                             {-105, -15},  0,         TenthsHeld};
    };
    // Two decimals on the pane, hundredths in the logger: "-9.99" is kept as -999, and "-10" is
    // shown as "-10.00" and kept as -1000.
    const std::vector<Edit> dmp = {
        {151, "0.25", "0.25"}, {152, "-9.99", "-9.99"}, {153, "3.5", "3.50"}, {154, "-10", "-10.00"}};
    return {
        {"Gas56", 19, 56, With(Common("15", "900"), three), 15, 900, {5, -13, 21}, {}, {}},
        {"Gas57", 19, 57, With(Common("30", "120"), four), 30, 120, {5, -13, 21, -4}, {}, {}},
        paged("Gas70", 70, "10", "60"),
        paged("Gas71", 71, "12", "3600"),
        paged("Gas72", 72, "20", "86400"),
        {"DmpV5", 24, 98, With(Common("5", "300"), dmp), 5, 300, {25, -999, 350, -1000}, {}, {}},
        // One channel; flags and integer limits.
        {"Gas102",
         19,
         102,
         With(Common("10", "60"), {{123, "Off", "Off"},
                                   {269, "Off", "Off"},
                                   {270, "Off", "Off"},
                                   {119, "Stop when full", "Stop when full"},
                                   {126, "45", "45"},
                                   {127, "-12", "-12"},
                                   {151, "1.5", "1.5"}}),
         10,
         60,
         {15},
         {45},
         {-12}},
        {"Gas114",
         19,
         114,
         With(Common("11", "61"), {{165, "F", "F"},
                                   {123, "Off", "Off"},
                                   {126, "38", "38"},
                                   {127, "-4", "-4"},
                                   {151, "0.7", "0.7"}}),
         11,
         61,
         {7},
         {38},
         {-4}},
        // A gas logger that reports code 133: limits in hundredths (CH1)
        // and tenths (CH2, CH3).
        {"Gas133",
         19,
         56,
         With(Common("10", "600"),
              {{126, "25.3", "25.3"}, {127, "-40.6", "-40.6"}, {129, "85.5", "85.5"}, {130, "-5.5", "-5.5"}}),
         10,
         600,
         {},
         {2530, 855},
         {-4060, -55},
         133},
    };
}

class GasWriteBack : public LoggerFrameTest, public ::testing::WithParamInterface<WriteBackCase> {
  protected:
    // Gives null when the id has no window or one of another class, so callers assert the result
    // before using it.
    CPropertiesPane* Pane(int id) { return qobject_cast<CPropertiesPane*>(frame->PaneManager().Window(id)); }
    static QString Shown(CPropertiesPane* pane, int id) { return pane->Grid()->Row(id)->text(1); }
};

} // namespace

// Runs one case in three stages: type and write, compare the simulator's own integers, then wipe
// pane and settings and read again. The middle stage catches a scaling error that a write and a
// read would cancel out between them.
TEST_P(GasWriteBack, TypedValuesAreWrittenAndReadBack) {
    const WriteBackCase& c = GetParam();
    sim::SimProfile profile = sim::DefaultProfile(c.family);
    profile.deviceCode = c.code;
    // Runs after the family defaults and the code are set, so it can override them, and before
    // Connect, so the first identification already meets these values.
    if (c.held) c.held(profile);
    ASSERT_TRUE(Connect(profile));
    const int paneId = c.family == LOGGER_DMP_V5 ? IDP_SETUP_DMP_V5 : IDP_SETUP_GAS;
    CPropertiesPane* pane = Pane(paneId);
    ASSERT_NE(pane, nullptr);
    // The logger identifies with c.code first; a Read then brings the other code. For Gas133 the
    // device type goes from 56 to 133 before anything is typed, so the limits are scaled for 133.
    if (c.reported) {
        logger->UpdateProfile([&](sim::SimProfile& p) { p.deviceCode = c.reported; });
        pane->ReadButton()->click();
        ASSERT_TRUE(RunUntil([&] { return gInfo.m_deviceType == c.reported; }, 5000));
        ASSERT_TRUE(Settled());
        // Looked up again because the device type has changed since the first lookup; the edits go
        // to the window now held under this id.
        pane = Pane(paneId);
    }

    for (const Edit& e : c.edits)
        TypeIntoGrid(pane->Grid(), e.id, e.typed, e.shown);
    // Moves the mark past anything prompted so far, so that the wait below counts new events and
    // shown[0] is the question.
    prompts.Take();
    prompts.okAnswers = 1;
    pane->WriteButton()->click();
    // Two events are due: the question, answered with OK, and the message about the outcome.
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() >= prompts.mark + 2; }, 5000));
    ASSERT_TRUE(Settled());
    const std::vector<QString> shown = prompts.Take();
    EXPECT_EQ(shown[0], "D:\r\nAre you sure to synchronize the configuration to the logger?");
    EXPECT_EQ(shown[1], "A:Synchronization set successfully");

    const sim::SimProfile& kept = logger->Profile();
    EXPECT_EQ(kept.configWrites, 1);
    EXPECT_EQ(kept.deviceName, kName.toStdString());
    EXPECT_EQ(kept.sampleInterval, c.sample);
    EXPECT_EQ(kept.logInterval, uint32_t(c.log));
    for (size_t i = 0; i < c.offsets.size(); ++i)
        EXPECT_EQ(kept.offsets[i], c.offsets[i]) << "offset " << i + 1;
    // Gas133 shows why the scale is per channel: 25.3 is kept as 2530 in hundredths on the first,
    // 85.5 as 855 in tenths on the second.
    for (size_t i = 0; i < c.highs.size(); ++i) {
        EXPECT_EQ(kept.chHigh[i], c.highs[i]) << "high " << i + 1;
        EXPECT_EQ(kept.chLow[i], c.lows[i]) << "low " << i + 1;
    }

    // The pane and the settings are filled from the logger's reply alone.
    const DEVICE_SETTINGS written = gInfo;
    // Blanking the rows also makes the wait after the Read meaningful: row 106 can fill again from
    // the reply, but cannot pass on its old text.
    for (const Edit& e : c.edits)
        pane->Grid()->Row(e.id)->setText(1, QString());
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    gInfo.m_sampleInterval = 0;
    gInfo.m_logInterval = 0;
    // 99 is no offset or limit expected by any case, so a field the reply fails to fill is noticed
    // in the comparison.
    for (int ch = 0; ch < 4; ++ch) {
        gInfo.m_chOffset[ch] = 99;
        gInfo.m_chHighF[ch] = gInfo.m_chLowF[ch] = 99;
    }
    pane->ReadButton()->click();
    ASSERT_TRUE(RunUntil([&] { return !Shown(pane, 106).isEmpty(); }, 5000));
    ASSERT_TRUE(Settled());
    for (const Edit& e : c.edits)
        EXPECT_EQ(Shown(pane, e.id), e.shown) << e.id;
    EXPECT_STREQ(gInfo.m_deviceName, written.m_deviceName);
    EXPECT_EQ(gInfo.m_sampleInterval, written.m_sampleInterval);
    EXPECT_EQ(gInfo.m_logInterval, written.m_logInterval);
    for (size_t i = 0; i < c.offsets.size(); ++i)
        EXPECT_DOUBLE_EQ(gInfo.m_chOffset[i], written.m_chOffset[i]) << "offset " << i + 1;
    for (size_t i = 0; i < c.highs.size(); ++i) {
        EXPECT_FLOAT_EQ(gInfo.m_chHighF[i], written.m_chHighF[i]) << "high " << i + 1;
        EXPECT_FLOAT_EQ(gInfo.m_chLowF[i], written.m_chLowF[i]) << "low " << i + 1;
    }
}

// The name becomes part of the test name, so each must be unique and hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(DeviceCodes, GasWriteBack, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WriteBackCase>& info) { return info.param.name; });
