#include "display/ChannelColors.h"

QColor ChannelColor(int channel) {
    // The chart's eight curve colours first, then the status bar's others.
    static const QColor colors[CHANNEL_COLOR_COUNT] = {
        {255, 0, 0},   {0, 0, 255},   {63, 0, 0},    {0, 116, 0},    {255, 127, 0},  {191, 63, 255},
        {0, 255, 255}, {191, 0, 0},   {0, 137, 255}, {63, 191, 191}, {187, 124, 61}, {187, 194, 13},
        {63, 255, 63}, {255, 0, 255}, {255, 191, 0}, {94, 100, 180},
    };
    return channel >= 0 && channel < CHANNEL_COLOR_COUNT ? colors[channel] : QColor(0, 0, 0);
}
