// The statistics of the shared record table: what the computation makes of
// the table reaches the global fields, and what it leaves alone keeps the
// value it had.
#include "RecordsFixtures.h"
#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "records/ChannelStatistics.h"
#include "records/SharedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The columns of a case must be equally long, because the record count is taken from the first
// one. Types and names need an entry for each column. Cases that leave out the last three members
// run with mode 0, the dew point shown and nothing combined.
struct Case {
    const char* what;
    std::vector<std::vector<float>> columns; // one per channel
    std::vector<uint8_t> types;
    std::vector<const char*> names;
    int32_t programMode = 0;
    bool showDewPoint = true;
    bool showTHCombined = false;
};

// Values the computation does not set must survive it.
template <typename T, size_t N> void Fill(T (&a)[N], T v) {
    // T is deduced from the array and from the value, so both must have the same type; that is why
    // byte arrays are filled with uint8_t(9) and not with 9.
    std::fill(std::begin(a), std::end(a), v);
}
// Must give the same values as PresetGlobal, field by field. A field the computation leaves alone
// keeps its preset on both sides, so a difference between the two functions would fail the test
// although the computation is right. The channel count is left out because it is an input, which
// the test sets itself.
void Preset(StatisticsFields& f) {
    f.shownCount = 9;
    Fill(f.max, 7.5f);
    Fill(f.min, -7.5f);
    Fill(f.avg, 1.25f);
    f.diagramMode = 2;
    f.axisMax = 77, f.axisMin = -77, f.axisStep = 0.25f;
    f.axis2Max = 66, f.axis2Min = -66;
    f.rhAxisMax = 55, f.rhAxisMin = -55, f.rhAxisStep = 5;
    Fill(f.chAxisMax, 44);
    Fill(f.chAxisMin, -44);
    Fill(f.chAxisStep, 4);
    f.chartPages = 3;
    // The reference keeps the row an array. Taken by value it would decay to a pointer, and Fill
    // could not deduce its length.
    for (auto& row : f.pages.channels)
        Fill(row, uint8_t(9));
    Fill(f.pages.count, 2);
    Fill(f.pageAxisMax, 33);
    Fill(f.pageAxisMin, -33);
    Fill(f.pageAxisStep, 0.75f);
}
// The counterpart of Preset for the global fields; a value changed in one has to be changed in the
// other.
void PresetGlobal() {
    gInfo.CHSHOWNUM = 9;
    Fill(gInfo.CHMAX, 7.5f);
    Fill(gInfo.CHMIN, -7.5f);
    Fill(gInfo.CHAVG, 1.25f);
    gInfo.DIAGRAMMODE = 2;
    gInfo.AXISMAX = 77, gInfo.AXISMIN = -77, gInfo.AXISSTEP = 0.25f;
    gInfo.AXIS2MAX = 66, gInfo.AXIS2MIN = -66;
    gInfo.RHAXISMAX = 55, gInfo.RHAXISMIN = -55, gInfo.RHAXISSTEP = 5;
    Fill(gInfo.CHAXISMAX, 44);
    Fill(gInfo.CHAXISMIN, -44);
    Fill(gInfo.CHAXISSTEP, 4);
    gInfo.m_nChartPages = 3;
    for (auto& row : gInfo.PAGECHANNELS)
        Fill(row, uint8_t(9));
    Fill(gInfo.PAGECHNUM, 2);
    Fill(gInfo.PAGEAXISMAX, 33);
    Fill(gInfo.PAGEAXISMIN, -33);
    Fill(gInfo.PAGEAXISSTEP, 0.75f);
}

// Both arrays share T and N, so a global field whose type or length differs from its counterpart
// does not compile. Floats are compared exactly, since both sides should hold results of the same
// computation on the same input.
template <typename T, size_t N>
void ExpectSame(const T (&global)[N], const T (&expected)[N], const char* name) {
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(global[i], expected[i]) << name << "[" << i << "]";
}

} // namespace

// Each case runs twice, once through ComputeStatistics with local input and once through
// ComputeChannelStatistics with the same input in gInfo. The results are compared with each other
// and not with fixed numbers, so this test covers the transfer to and from gInfo, not the
// arithmetic.
TEST(SharedStatistics, TheGlobalFieldsGetWhatTheComputationGives) {
    const Case cases[] = {
        {"one temperature", {{21.3f, 24.8f, 22.0f}}, {CHTYPE_TEMP_C}, {"T"}},
        {"strips of mixed kinds",
         {{18.2f, 24.5f}, {35.5f, 62.0f}, {12.3f, 15.0f}},
         {CHTYPE_TEMP_C, CHTYPE_HUMIDITY, CHTYPE_DEW_POINT},
         {"T", "H", "D"}},
        {"dew point dropped",
         {{18.2f, 24.5f}, {35.5f, 62.0f}, {12.3f, 15.0f}},
         {CHTYPE_TEMP_C, CHTYPE_HUMIDITY, CHTYPE_DEW_POINT},
         {"T", "H", "D"},
         0,
         false,
         true},
        {"combined",
         {{18.2f, 24.5f}, {35.5f, 62.0f}, {12.3f, 15.0f}},
         {CHTYPE_TEMP_C, CHTYPE_HUMIDITY, CHTYPE_DEW_POINT},
         {"T", "H", "D"},
         0,
         true,
         true},
        {"pages",
         {{1.0f, 2.0f}, {-7.5f, 3.0f}, {4.0f, 9.2f}},
         {CHTYPE_TEMP_C, CHTYPE_TEMP_C, CHTYPE_TEMP_C},
         {"A", "B", "A"},
         PROGRAM_MODE_PAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t records = uint32_t(c.columns[0].size());
        OwnedTable table(records);
        StatisticsInput in;
        // The local arrays start at zero for each case, while gInfo keeps older entries past the
        // current channel count. The comparison therefore relies on the computation ignoring
        // channels beyond that count.
        uint8_t types[MAX_CHANNELS] = {}, shown[MAX_CHANNELS] = {};
        QString names[MAX_CHANNELS];
        for (size_t ch = 0; ch < c.columns.size(); ++ch) {
            // One assignment fills both tables, so they hold identical floats. The record is the
            // first index and the channel the second, the reverse of columns.
            for (uint32_t r = 0; r < records; ++r)
                table.values[r][ch] = gInfo.LOGDATA[r][ch] = c.columns[ch][r];
            types[ch] = gInfo.CHTYPES[ch] = c.types[ch];
            shown[ch] = gInfo.CHSHOW[ch] = 1;
            names[ch] = gInfo.CHNAME[ch] = QString::fromLatin1(c.names[ch]);
        }
        in = {records, table.values.get(), types,          shown,           names,
              6,       c.programMode,      c.showDewPoint, c.showTHCombined};
        StatisticsFields expected;
        Preset(expected);
        // Has to be set before the computation, which is given the count in this structure and not
        // in the input.
        expected.channelCount = uint32_t(c.columns.size());
        ComputeStatistics(in, expected);

        // Repeated for each case, so that results of the case before cannot pass for values the
        // computation left alone.
        PresetGlobal();
        gInfo.LOGNUM = records;
        gInfo.CHNUM = uint32_t(c.columns.size());
        // Has to match the 6 in the local input above, or the two runs would work for different
        // device types.
        gInfo.m_deviceType = 6;
        gInfo.m_nLoggType = c.programMode;
        gInfo.m_bShowDewPoint = c.showDewPoint;
        gInfo.m_bShowTHCombined = c.showTHCombined;
        // Takes no arguments: all it works on must be in gInfo by now.
        ComputeChannelStatistics();

        EXPECT_EQ(gInfo.CHNUM, expected.channelCount);
        EXPECT_EQ(gInfo.CHSHOWNUM, expected.shownCount);
        ExpectSame(gInfo.CHMAX, expected.max, "max");
        ExpectSame(gInfo.CHMIN, expected.min, "min");
        ExpectSame(gInfo.CHAVG, expected.avg, "avg");
        EXPECT_EQ(gInfo.DIAGRAMMODE, expected.diagramMode);
        EXPECT_EQ(gInfo.AXISMAX, expected.axisMax);
        EXPECT_EQ(gInfo.AXISMIN, expected.axisMin);
        EXPECT_EQ(gInfo.AXISSTEP, expected.axisStep);
        EXPECT_EQ(gInfo.AXIS2MAX, expected.axis2Max);
        EXPECT_EQ(gInfo.AXIS2MIN, expected.axis2Min);
        EXPECT_EQ(gInfo.RHAXISMAX, expected.rhAxisMax);
        EXPECT_EQ(gInfo.RHAXISMIN, expected.rhAxisMin);
        EXPECT_EQ(gInfo.RHAXISSTEP, expected.rhAxisStep);
        ExpectSame(gInfo.CHAXISMAX, expected.chAxisMax, "chAxisMax");
        ExpectSame(gInfo.CHAXISMIN, expected.chAxisMin, "chAxisMin");
        ExpectSame(gInfo.CHAXISSTEP, expected.chAxisStep, "chAxisStep");
        EXPECT_EQ(gInfo.m_nChartPages, expected.chartPages);
        // ExpectSame takes one-dimensional arrays, so the page table is compared row by row.
        // Unused rows count too and must still hold the same values on both sides.
        for (int p = 0; p < MAX_CHANNELS; ++p)
            ExpectSame(gInfo.PAGECHANNELS[p], expected.pages.channels[p], "pages");
        ExpectSame(gInfo.PAGECHNUM, expected.pages.count, "page count");
        ExpectSame(gInfo.PAGEAXISMAX, expected.pageAxisMax, "pageAxisMax");
        ExpectSame(gInfo.PAGEAXISMIN, expected.pageAxisMin, "pageAxisMin");
        ExpectSame(gInfo.PAGEAXISSTEP, expected.pageAxisStep, "pageAxisStep");
    }
}
