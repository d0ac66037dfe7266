#pragma once
// The analog-input configuration of the K468 VA logger (reply 0xA7): per
// channel the unit symbol, input and thermocouple type, and the measuring
// and display ranges in thousandths.

#include "link/ReplyCodes.h"

#include <QString>

#include <cstdint>

// What the lParam of WM_VA_REPLY tells the dialog.
inline constexpr int VA_REPLY_READ = 0xB1;
inline constexpr int VA_REPLY_WRITTEN = 0xB3;

struct VaConfig {
    QString unit[4];
    uint8_t inputType[4] = {};
    uint8_t tcType[4] = {};
    // In units: the thousandths kept whole, so a value read and written
    // back is the value the logger holds.
    double measureLow[4] = {};
    double measureHigh[4] = {};
    double displayLow[4] = {};
    double displayHigh[4] = {};
};

// Fields beyond the reply's data read as zero.
VaConfig ParseVaConfigReply(const uint8_t* frame, int n);

// Into gInfo: the m_va* settings and the units and titles of channels 0 to 3.
void ApplyVaConfig(const VaConfig& config);
