#pragma once
// One colour per channel wherever a channel is shown: its curve and legend
// in the chart and its value in the status bar.

#include <QColor>

inline constexpr int CHANNEL_COLOR_COUNT = 16;

// The colour of channel index 0 to 15 (opaque); black beyond.
QColor ChannelColor(int channel);
