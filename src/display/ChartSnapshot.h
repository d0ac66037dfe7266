#pragma once
// What a chart drawing reads, taken from the shared block in one go. The
// descriptors and statistics are copies; the record table is viewed in
// place (drawing runs on the UI thread, which alone changes it). Repairs
// that the drawing makes to channel texts stay in the copy.

#include "base/GlobalInfo.h"

#include <QString>

#include <cstdint>

struct ChartSnapshot {
    uint32_t logCount = 0;
    int chNum = 0; // 0 to 17
    const char (*logTime)[14] = nullptr;
    const float (*logData)[MAX_CHANNELS] = nullptr;

    uint8_t chTypes[MAX_CHANNELS] = {};
    uint8_t chShow[MAX_CHANNELS] = {};
    int chShowNum = 0; // 0 to 17
    QString chName[MAX_CHANNELS];
    QString chTitle[MAX_CHANNELS];
    QString chUnit[MAX_CHANNELS];
    int chDecimal[MAX_CHANNELS] = {};
    float chMax[MAX_CHANNELS] = {};
    float chMin[MAX_CHANNELS] = {};
    float chAvg[MAX_CHANNELS] = {};

    int diagramMode = 0;
    double axisMax = 0, axisMin = 0, axisStep = 0;
    double axis2Max = 0, axis2Min = 0;
    double rhAxisMax = 0, rhAxisMin = 0, rhAxisStep = 0;
    double chAxisMax[MAX_CHANNELS] = {};
    double chAxisMin[MAX_CHANNELS] = {};
    double chAxisStep[MAX_CHANNELS] = {};

    // Captions, looked up when the snapshot is taken.
    struct Captions {
        QString logsGraph, channels, logs, begin, end, sensor, maximum, minimum, average, time;
        QString temperatureDP, humidity; // humidity with a single percent sign
        bool operator==(const Captions&) const = default;
    } text;

    QString deviceName; // an erased name (0xFF bytes) shows empty
    QString serial;     // at most 10 characters
    int deviceType = 0;

    // Every field takes part: a drawing kept for equal snapshots (and an
    // unchanged table) is reused as it is.
    bool operator==(const ChartSnapshot&) const = default;
};

// Copies the chart's inputs from gInfo. An empty channel title is filled
// from the channel's type; when that leaves it empty with five or more
// rows, unit and title are taken from slot 7 (in the copy only).
ChartSnapshot TakeChartSnapshot();
