#pragma once
// Per-channel maximum, minimum and average of a record table, the chart
// layout mode and the value ranges of the chart's axes.

#include "records/RecordTable.h"

#include <QString>
#include <cstdint>

// Chart layout modes (DIAGRAMMODE).
constexpr int32_t DIAGRAM_COMMON_AXIS = 3;
constexpr int32_t DIAGRAM_STRIPS = 4;
constexpr int32_t DIAGRAM_COMBINED = 5; // also the paged chart in program mode 1500

struct StatisticsInput {
    uint32_t recordCount = 0;
    const RecordValues* values = nullptr;
    const uint8_t* types = nullptr; // MAX_CHANNELS entries
    const uint8_t* shown = nullptr; // MAX_CHANNELS entries
    const QString* names = nullptr; // MAX_CHANNELS entries, for the paged chart
    uint16_t deviceType = 0;
    int32_t programMode = 0;
    bool showDewPoint = false;
    bool showTHCombined = false;
};

// Channel groups of the paged chart (PAGECHANNELS, PAGECHNUM).
struct ChannelPages {
    uint8_t channels[MAX_CHANNELS][MAX_CHANNELS] = {};
    int32_t count[MAX_CHANNELS] = {};
};

// The shared fields the computation reads and writes; fields a case does not
// compute keep their values.
struct StatisticsFields {
    uint32_t channelCount = 0; // CHNUM: a dropped dew-point channel lowers it
    int32_t shownCount = 0;    // CHSHOWNUM
    float max[MAX_CHANNELS] = {};
    float min[MAX_CHANNELS] = {};
    float avg[MAX_CHANNELS] = {};
    int32_t diagramMode = 0;
    int32_t axisMax = 0;
    int32_t axisMin = 0;
    float axisStep = 0;
    int32_t axis2Max = 0;
    int32_t axis2Min = 0;
    int32_t rhAxisMax = 0;
    int32_t rhAxisMin = 0;
    int32_t rhAxisStep = 0;
    int32_t chAxisMax[MAX_CHANNELS] = {};
    int32_t chAxisMin[MAX_CHANNELS] = {};
    int32_t chAxisStep[MAX_CHANNELS] = {};
    int32_t chartPages = 0;
    ChannelPages pages;
    int32_t pageAxisMax[MAX_CHANNELS] = {};
    int32_t pageAxisMin[MAX_CHANNELS] = {};
    float pageAxisStep[MAX_CHANNELS] = {};
};

void ComputeStatistics(const StatisticsInput& in, StatisticsFields& out);

// Groups the first n channels by identical name, in channel order; returns
// the number of groups.
int GroupChannelsByUnit(const QString* names, int n, ChannelPages& pages);

// The same two on the shared model.
void ComputeChannelStatistics();
int GroupChannelsByUnit();
