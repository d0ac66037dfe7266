/*
 * Feeds small tables of known values to ComputeStatistics and checks the extremes, averages, axis
 * ranges and chart layout it gives. Columns holds the table, the input and the result fields; a
 * test changes kinds, visibility, names or options on it and then calls Compute. The fields are
 * not cleared between runs here, so a test can also see what a run leaves untouched.
 */
#include "records/ChannelStatistics.h"
#include "RecordsFixtures.h"
#include "base/ChannelKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A table of records from columns of values, one column per channel.
struct Columns {
    // The first column sets the record count, so there must be one, and the others need at least
    // as many values. Channels start shown, with kind 0 and no name.
    explicit Columns(const std::vector<std::vector<float>>& columns)
        : table(uint32_t(columns[0].size())), records(uint32_t(columns[0].size())) {
        for (size_t ch = 0; ch < columns.size(); ++ch)
            for (uint32_t r = 0; r < records; ++r)
                table.values[r][ch] = columns[ch][r];
        fields.channelCount = uint32_t(columns.size());
        std::fill(std::begin(shown), std::end(shown), 1);
    }
    // The input points into this object, so the pointers are set here and not in the constructor:
    // TemperatureHumidityDewPoint returns a Columns by value, and earlier pointers could be left
    // on the object it came from.
    void Compute() {
        in.recordCount = records;
        in.values = table.values.get();
        in.types = types;
        in.shown = shown;
        in.names = names;
        ComputeStatistics(in, fields);
    }
    OwnedTable table;
    uint32_t records;
    uint8_t types[MAX_CHANNELS] = {};
    uint8_t shown[MAX_CHANNELS] = {};
    QString names[MAX_CHANNELS];
    StatisticsInput in;
    StatisticsFields fields;
};

TEST(ChannelStatistics, CommonAxis) {
    struct Case {
        std::vector<float> values;
        int32_t top, bottom;
        float step;
    };
    // The top is rounded up and the bottom down to whole numbers, and the step is a tenth of the
    // span: 21.3 to 24.8 gives 25, 21 and (25 - 21) / 10 = 0.4. Equal values would leave no span,
    // so 20 and 20 get a top of 21.
    const Case cases[] = {
        {{21.3f, 24.8f, 22.0f}, 25, 21, 0.4f},
        {{20.0f, 20.0f}, 21, 20, 0.1f},
        {{-3.5f, -1.0f}, -1, -4, 0.3f},
    };
    for (const Case& c : cases) {
        Columns t({c.values});
        t.Compute();
        EXPECT_EQ(t.fields.diagramMode, DIAGRAM_COMMON_AXIS);
        EXPECT_EQ(t.fields.axisMax, c.top);
        EXPECT_EQ(t.fields.axisMin, c.bottom);
        EXPECT_FLOAT_EQ(t.fields.axisStep, c.step);
        EXPECT_EQ(t.fields.shownCount, 1);
    }
}

TEST(ChannelStatistics, MaximaMinimaAndAveragesInDouble) {
    // Many small values: a float sum would drift visibly.
    std::vector<float> many(100000, 0.1f);
    many[7] = 5.0f;
    many[9] = -2.0f;
    Columns t({many});
    t.Compute();
    EXPECT_FLOAT_EQ(t.fields.max[0], 5.0f);
    EXPECT_FLOAT_EQ(t.fields.min[0], -2.0f);
    // The two changed values add 5 - 2 = 3. 0.1f is widened to double, so the expected sum carries
    // the same rounding of 0.1 as the table.
    EXPECT_FLOAT_EQ(t.fields.avg[0], float((0.1f * 99998.0 + 3.0) / 100000.0));
}

TEST(ChannelStatistics, HiddenChannelKeepsAverageAndStaysOutOfTheRange) {
    Columns t({{10.0f, 12.0f}, {50.0f, 70.0f}});
    t.shown[1] = 0;
    // A mark no average of 50 and 70 could give: the average of a hidden channel is not written,
    // while its maximum is.
    t.fields.avg[1] = -123.0f;
    t.Compute();
    EXPECT_FLOAT_EQ(t.fields.avg[0], 11.0f);
    EXPECT_FLOAT_EQ(t.fields.avg[1], -123.0f);
    EXPECT_FLOAT_EQ(t.fields.max[1], 70.0f);
    EXPECT_EQ(t.fields.axisMax, 12);
    EXPECT_EQ(t.fields.axisMin, 10);

    // No channel shown: the axis stays defined.
    t.shown[0] = 0;
    t.Compute();
    EXPECT_EQ(t.fields.axisMax, 1);
    EXPECT_EQ(t.fields.axisMin, 0);
    EXPECT_FLOAT_EQ(t.fields.axisStep, 0.1f);
}

TEST(ChannelStatistics, StripsForMixedKinds) {
    Columns t({{-3.2f, 12.4f, 0.0f}, {40.0f, 41.0f, 40.5f}});
    t.types[1] = CHTYPE_HUMIDITY;
    t.Compute();
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_STRIPS);
    // Strip axes end on multiples of 5 and step by a fifth of the span: -3.2 to 12.4 gives -5 to
    // 15 and 20 / 5 = 4.
    EXPECT_EQ(t.fields.chAxisMax[0], 15);
    EXPECT_EQ(t.fields.chAxisMin[0], -5);
    EXPECT_EQ(t.fields.chAxisStep[0], 4);
    EXPECT_EQ(t.fields.chAxisMax[1], 45);
    EXPECT_EQ(t.fields.chAxisMin[1], 40);
    EXPECT_EQ(t.fields.chAxisStep[1], 1);
    EXPECT_FLOAT_EQ(t.fields.avg[1], 40.5f);
}

TEST(ChannelStatistics, OffsetAverageOfDeviceTypes32And33) {
    for (uint16_t type : {32, 33, 34}) {
        for (int mixed = 0; mixed < 2; ++mixed) {
            Columns t({{10.0f, 11.0f}, {20.0f, 23.0f}});
            t.types[1] = uint8_t(mixed ? CHTYPE_HUMIDITY : CHTYPE_TEMP_C);
            t.in.deviceType = type;
            t.Compute();
            // Types 32 and 33 report averages 0.05 lower, whether the kinds are mixed or not: 10.5
            // becomes 10.45. Type 34 is the control.
            const float offset = type == 34 ? 0.0f : 0.05f;
            EXPECT_FLOAT_EQ(t.fields.avg[0], 10.5f - offset);
            EXPECT_FLOAT_EQ(t.fields.avg[1], 21.5f - offset);
        }
    }
}

Columns TemperatureHumidityDewPoint() {
    Columns t({{18.2f, 24.5f}, {35.5f, 62.0f}, {12.3f, 15.0f}});
    t.types[1] = CHTYPE_HUMIDITY;
    t.types[2] = CHTYPE_DEW_POINT;
    return t;
}

TEST(ChannelStatistics, DewPointChannelDroppedWhenItsOptionIsOff) {
    Columns t = TemperatureHumidityDewPoint();
    t.in.showDewPoint = false;
    t.in.showTHCombined = true;
    t.Compute();
    EXPECT_EQ(t.fields.channelCount, 2u);
    EXPECT_EQ(t.fields.shownCount, 2);
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_STRIPS);
    EXPECT_FLOAT_EQ(t.fields.max[2], 0.0f); // the dropped channel is not computed
}

TEST(ChannelStatistics, CombinedTemperatureHumidityChart) {
    Columns t = TemperatureHumidityDewPoint();
    t.in.showDewPoint = true;
    t.in.showTHCombined = true;
    t.in.deviceType = 32; // the combined chart shows plain averages
    t.Compute();
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_COMBINED);
    EXPECT_EQ(t.fields.channelCount, 3u);
    // Temperature and dew point share this axis: 24.5 goes up to 25, 12.3 down to 12. A tenth of
    // that span would be 1.3.
    EXPECT_EQ(t.fields.axisMax, 25);
    EXPECT_EQ(t.fields.axisMin, 12);
    EXPECT_FLOAT_EQ(t.fields.axisStep, 2.0f); // whole numbers
    EXPECT_EQ(t.fields.rhAxisMax, 100);
    EXPECT_EQ(t.fields.rhAxisMin, 0);
    EXPECT_EQ(t.fields.rhAxisStep, 20);
    EXPECT_EQ(t.fields.axis2Max, 15);
    EXPECT_EQ(t.fields.axis2Min, 12);
    EXPECT_FLOAT_EQ(t.fields.avg[0], 21.35f);
    EXPECT_FLOAT_EQ(t.fields.avg[1], 48.75f);

    // Without the combined option the three channels get strips.
    Columns s = TemperatureHumidityDewPoint();
    s.in.showDewPoint = true;
    s.Compute();
    EXPECT_EQ(s.fields.diagramMode, DIAGRAM_STRIPS);
    EXPECT_EQ(s.fields.channelCount, 3u);
}

TEST(ChannelStatistics, PagesOfTheSpreadsheetMode) {
    Columns t({{1.0f, 2.0f}, {-7.5f, 3.0f}, {4.0f, 9.2f}});
    t.names[0] = "A";
    t.names[1] = "B";
    t.names[2] = "A";
    t.in.programMode = PROGRAM_MODE_PAGED;
    t.Compute();
    // Channels of the same name share a page, and pages come in the order the names first appear.
    // The page step is a fifth of the span, (10 - 1) / 5 = 1.8.
    EXPECT_EQ(t.fields.chartPages, 2);
    EXPECT_EQ(t.fields.pages.count[0], 2);
    EXPECT_EQ(t.fields.pages.channels[0][0], 0);
    EXPECT_EQ(t.fields.pages.channels[0][1], 2);
    EXPECT_EQ(t.fields.pages.count[1], 1);
    EXPECT_EQ(t.fields.pages.channels[1][0], 1);
    EXPECT_EQ(t.fields.pageAxisMax[0], 10);
    EXPECT_EQ(t.fields.pageAxisMin[0], 1);
    EXPECT_FLOAT_EQ(t.fields.pageAxisStep[0], 1.8f);
    EXPECT_EQ(t.fields.pageAxisMax[1], 3);
    EXPECT_EQ(t.fields.pageAxisMin[1], -8);
    EXPECT_FLOAT_EQ(t.fields.avg[1], -2.25f);
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_COMBINED); // one kind

    t.types[1] = CHTYPE_HUMIDITY;
    t.Compute();
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_STRIPS);
}

TEST(ChannelStatistics, NothingWithoutRecordsOrChannels) {
    Columns t(std::vector<std::vector<float>>{{5.0f}});
    // A mark that must survive: with no records the axis is not written.
    t.fields.axisMax = 77;
    t.records = 0;
    t.Compute();
    EXPECT_EQ(t.fields.axisMax, 77);
    EXPECT_EQ(t.fields.shownCount, 0);
}

// Values from a damaged file must not make the axis conversion undefined.
TEST(ChannelStatistics, NonFiniteValuesGiveDefinedAxes) {
    Columns t({{NAN, 3.0f}, {INFINITY, -INFINITY}});
    t.types[1] = CHTYPE_HUMIDITY;
    t.Compute();
    EXPECT_EQ(t.fields.diagramMode, DIAGRAM_STRIPS);
    EXPECT_LE(t.fields.chAxisMin[1], t.fields.chAxisMax[1]);
}

} // namespace
