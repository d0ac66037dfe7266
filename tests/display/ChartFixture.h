#pragma once
// Fills the shared record table with small chart fixtures. Statistics and
// axes are set directly, so the drawing is checked on its own.

#include <QString>

#include <cstdint>
#include <functional>

struct FixtureChannel {
    uint8_t type;
    QString unit;
    QString title;
    int decimals;
};

// Slow swings, noise, steps and spikes, as loggers record them.
float Wavy(uint32_t r, int c);

// Records every `stepSeconds` from 2024-03-01 10:00:00 (a gap of
// `gapSeconds` after record `gapAfter` when given); value(r, c).
void FillRecords(int channels, uint32_t records, int stepSeconds,
                 const std::function<float(uint32_t, int)>& value, uint32_t gapAfter = UINT32_MAX,
                 int gapSeconds = 0);
void SetChannel(int c, const FixtureChannel& channel);
// Maximum, minimum and average of every channel from the table.
void SetChannelStats();
// Identity: name "TH Logger", serial "ABCDEFGHIJ", device type 1.
void SetIdentity();

// The three-temperature fixture (layout 3, axis 10 to 30, 100 records).
void MakeThreeChannelChart();
